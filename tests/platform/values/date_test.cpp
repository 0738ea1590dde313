/*
 * Checks the calendar date: how it compares, how it moves by days and months, how its eight stored
 * digits are written and read, and how typed text becomes a date. An empty date is an ordinary
 * value here, so damaged digits yield it instead of an error.
 */
#include "support/values/printing.h"

namespace borvantis {
namespace {

TEST(Date, TheEmptyDateIsEarliestAndStaysEmpty)
{
    EXPECT_LT(Date(), Date(1, 1, 1));
    EXPECT_TRUE(Date().plusDays(3).plusMonths(1).isEmpty());
    EXPECT_EQ(Date().toDigits(), "        ");
    EXPECT_EQ(Date().toText(DateOrder::dayFirst), "");
}

TEST(Date, GoesToAndFromItsStoredForm)
{
    EXPECT_EQ(Date(987, 2, 3).toDigits(), "09870203");
    EXPECT_EQ(Date::fromDigits("19700101").julianDay(), 2'440'588);
    for (const char* damaged : {"20260230", "2026 1 1", "00000000", ""})
        EXPECT_TRUE(Date::fromDigits(damaged).isEmpty()) << damaged;
}

TEST(Date, IsTypedInTheDatabasesOrderWithYearsRollingAtSixty)
{
    // No value means the text was refused, while an empty date is a valid answer: the blank mask
    // gives the second, 31 April the first. Year 59 becomes 2059 and 60 becomes 1960.
    const std::pair<const char*, std::optional<Date>> cases[] = {{"3/4/59", Date(2059, 4, 3)},
                                                                 {"03-04-60", Date(1960, 4, 3)},
                                                                 {"03042026", Date(2026, 4, 3)},
                                                                 {"030426", Date(2026, 4, 3)},
                                                                 {"  /  /    ", Date()},
                                                                 {"31/04/2026", {}},
                                                                 {"3/4/202", {}},
                                                                 {"3/4", {}}};
    for (const auto& [text, date] : cases)
        EXPECT_EQ(Date::parse(text, DateOrder::dayFirst), date) << text;

    EXPECT_EQ(Date::parse("3/4/26", DateOrder::monthFirst), Date(2026, 3, 4));
    EXPECT_EQ(Date(2026, 3, 4).toText(DateOrder::monthFirst), "03/04/2026");
}

} // namespace
} // namespace borvantis
