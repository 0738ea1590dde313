/*
 * Pins down date arithmetic, date texts, double-click timing and the counting of working days. The
 * working-day tests use a test database, where toggle() marks or clears a holiday, and compare a
 * calendar that knows weekends and holidays with one that ignores both.
 */
#include "common/dates.h"
#include "common/working_days.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/parameters.h"
#include "tables/project.h"

#include <gmock/gmock.h>

namespace borvantis {
namespace {

using namespace std::chrono_literals;

Date may(int day)
{
    return {2011, 5, day}; // the 2nd is a Monday
}

TEST(Dates, StepByMonthsAndWeeks)
{
    // Thirteen weeks count as three months: 31 January becomes 31 April and runs on to 1 May,
    // where 91 days would give 2 May. Four weeks are plain days, 1 May to 29 May. A day the month
    // lacks runs over into the next, so six months from 31 August give 3 March.
    const std::pair<Date, Date> cases[] = {
        {firstDay({}), {}},
        {prevMonth(may(31)), may(1)},
        {nextMonth({2011, 1, 31}), {2011, 2, 1}},
        {lastMonth({2011, 1, 1}), {2010, 12, 1}},
        {prevMonday(may(2)), may(2)},
        {lastMonday(may(8)), {2011, 4, 25}},
        {addWeeks({2011, 1, 31}, 13), may(1)},
        {addWeeks(may(5), 26), {2011, 11, 5}},
        {addWeeks({2012, 2, 29}, 208), {2016, 3, 1}},
        {addWeeks(may(1), 4), may(29)},
        {addMonths({2012, 2, 29}, 12), {2013, 3, 1}},
        {addMonths({2010, 8, 31}, 6), {2011, 3, 3}},
        {addMonths(may(1), 1), may(31)},
        {bToD("05/11/2011"), {2011, 11, 5}},
    };
    for (const auto& [got, wanted] : cases)
        EXPECT_EQ(got, wanted);
}

TEST(Dates, RangesIncludeTheirEndsAndEveryEmptyDate)
{
    EXPECT_TRUE(betweenDates(may(2), may(2), may(2)));
    // An empty limit is open on its side.
    EXPECT_TRUE(betweenDates(may(2), {}, {}));
    EXPECT_TRUE(betweenDates({}, may(2), may(3)));
    EXPECT_FALSE(betweenDates(may(1), may(2), {}));
    EXPECT_FALSE(betweenDates(may(4), {}, may(3)));
}

TEST(Dates, ReadAsText)
{
    // Without the weekday the text is padded or cut to 17 characters.
    EXPECT_EQ(dToL(may(5)), "05 May 2011      ");
    EXPECT_EQ(dToL({2011, 9, 1}, {}, true), "Thursday 01 September 2011");
    EXPECT_EQ(dToL({}, "To be agreed on site", true), "To be agreed on s");
    EXPECT_EQ(dToCB(may(31), DateOrder::monthFirst), "05/31/11");
}

TEST(Dates, ADoubleClickIsUnderHalfASecondEvenAtMidnight)
{
    FixedClock clock(may(2), QTime(23, 59, 59, 500));
    ClickTimer clicks(clock);
    EXPECT_FALSE(clicks.dblClick());
    clock.advance(400ms);
    EXPECT_TRUE(clicks.dblClick());
    // This click falls 400 ms after midnight, so the time of day has gone backwards. Exactly 500
    // ms is already too long.
    clock.advance(500ms);
    EXPECT_FALSE(clicks.dblClick());
}

TEST(WorkingDays, PassOverWeekendsAndHolidays)
{
    test::TestDatabase db;
    const WorkingDays usual(db, "SAT,SUN,");
    const WorkingDays withoutHolidays(db, "SAT,SUN,", false);
    EXPECT_EQ(usual.getDate(may(6), 1), may(9));
    // The false turns off weekends as well as holidays: the day after Friday the 6th is Saturday
    // the 7th.
    EXPECT_EQ(withoutHolidays.getDate(may(6), 1), may(7));
    EXPECT_EQ(usual.workDays(may(9), may(6)), 1);
    // Five working days from Monday the 2nd end on Monday the 9th, and the 11th is two working
    // days later.
    EXPECT_EQ(usual.lateDays(5, may(2), {}, may(11)), "  2 Days");
    EXPECT_EQ(usual.lateDays(5, may(2), may(9), may(11)), "");
    EXPECT_EQ(usual.lateDays(5, {}, may(9), may(11)), "  0 Days");
    // With all seven days excluded there is no day to find, so the result is an empty date.
    EXPECT_EQ(WorkingDays(db, "SUN,MON,TUE,WED,THU,FRI,SAT,").getDate(may(2), 1), Date());

    toggle(db, may(3));
    EXPECT_EQ(usual.getDate(may(2), 1), may(4));
    EXPECT_EQ(usual.workDays(may(2), may(4)), 1);
    EXPECT_EQ(withoutHolidays.workDays(may(2), may(4)), 2);
}

TEST(WorkingDays, AHolidayThatIsTakenBackLeavesItsRowForTheNext)
{
    test::TestDatabase db;
    // The 3rd is set, then cleared, and the 4th takes over the row left behind, which is why one
    // row remains.
    for (const int day : {3, 3, 4})
        toggle(db, may(day));
    ASSERT_EQ(db[BVTHOL].count(), 1U);
    EXPECT_EQ(db[BVTHOL].first()->hDate, may(4));
}

TEST(WorkingDays, TheCommandLineOverrulesTheDatabase)
{
    test::TestDatabase db;
    EXPECT_EQ(inhibitDaysOf(db, ""), "SAT,SUN,");
    setDescByRef(db, parameter::daysAndFolders, "NONE");
    EXPECT_EQ(inhibitDaysOf(db, ""), "NONE");
    EXPECT_EQ(inhibitDaysOf(db, "FRI,"), "FRI,");
}

} // namespace
} // namespace borvantis
