/*
 * Checks the table that maps a place in the program to the function that opens it. A place carries
 * its signature and perhaps a default; set() puts a function in front of the default, clear()
 * removes it, and reach() calls whichever applies.
 */
#include "common/destinations.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis {
namespace {

const Place<QString(const Text<10>& job, int copies)> planOfJob{
    "the plan of a job", [](Context&, const Text<10>& job, int copies) {
        return "built plan of " + job.trimmed() + " x" + QString::number(copies);
    }};
// This place and the next have no default and share one type, so the table has to tell them apart
// by something other than their signature.
const Place<void(const Text<10>& job)> diaryOfJob{"the diary of a job"};
const Place<void(const Text<10>& job)> photosOfJob{"the photographs of a job"};

/// Whether the table lets `given` be handed to the place: a destination handed the wrong thing must not compile.
template <class Place, class... Given>
concept Reachable = requires(const Destinations& table, const Place& place, Context& context, Given... given)
{
    table.reach(place, context, given...);
};
// These are settled when the file is compiled. A number is no job, and leaving out an argument,
// such as the copies of the plan, is refused too.
static_assert(Reachable<decltype(diaryOfJob), Text<10>>);
static_assert(!Reachable<decltype(diaryOfJob), int>);
static_assert(!Reachable<decltype(diaryOfJob)>);
static_assert(!Reachable<decltype(planOfJob), Text<10>>);

TEST(Destinations, APlaceLeadsWhereTheTableSaysAndElseToItsDefault)
{
    test::Workstation pc;
    Destinations& table = pc.context.destinations;
    EXPECT_EQ(table.reach(planOfJob, pc.context, Text<10>("1001"), 2), "built plan of 1001 x2");

    table.set(planOfJob, [&](Context& context, const Text<10>& job, int copies) {
        // The function gets the caller's own context and not a copy.
        EXPECT_EQ(&context, &pc.context);
        return "fake plan of " + job.trimmed() + " x" + QString::number(copies);
    });
    EXPECT_EQ(table.reach(planOfJob, pc.context, Text<10>("1002"), 3), "fake plan of 1002 x3");

    table.clear(planOfJob);
    EXPECT_EQ(table.reach(planOfJob, pc.context, Text<10>("1003"), 1), "built plan of 1003 x1");
}

TEST(Destinations, PlacesOfOneKindAreKeptApart)
{
    test::Workstation pc;
    QStringList reached;
    pc.context.destinations.set(diaryOfJob,
                                [&](Context&, const Text<10>& job) { reached << "diary " + job.trimmed(); });
    pc.context.destinations.set(photosOfJob,
                                [&](Context&, const Text<10>& job) { reached << "photos " + job.trimmed(); });
    // Reached in the opposite order to the one they were set in, so a mix-up would show in the
    // list.
    pc.context.destinations.reach(photosOfJob, pc.context, Text<10>("7"));
    pc.context.destinations.reach(diaryOfJob, pc.context, Text<10>("8"));
    EXPECT_EQ(reached, QStringList({"photos 7", "diary 8"}));
}

TEST(Destinations, APlaceWithNowhereToGoIsAFaultOfTheProgram)
{
    test::Workstation pc;
    EXPECT_THAT([&] { pc.context.destinations.reach(diaryOfJob, pc.context, Text<10>("1")); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("the diary of a job")));
    // An empty function is refused when it is set, before anyone tries to reach the place.
    EXPECT_THROW(pc.context.destinations.set(diaryOfJob, {}), std::logic_error);
}

} // namespace
} // namespace borvantis
