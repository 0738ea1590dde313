/*
 * Pins decimal arithmetic that binary fractions could not give: exact sums and products, a single
 * rounding with halves going away from zero, and a Failure when a result does not fit. Text is
 * read two ways, leniently for a leading number and strictly for a whole text.
 */
#include "platform/values/failure.h"
#include "support/values/printing.h"

namespace borvantis {
namespace {

TEST(Decimal, SumsAndProductsAreExact)
{
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(999'999'999.99_d - 0.005_d, 999'999'999.985_d);
    EXPECT_EQ(9'999'999.99_d * 9'999'999.99_d, 99'999'999'800'000.0001_d);
    EXPECT_LT(-1.5_d, -1.49_d);
    EXPECT_EQ(1.50_d, 1.5_d);
}

TEST(Decimal, HalvesRoundAwayFromZero)
{
    EXPECT_EQ((2.675_d).rounded(2), 2.68_d);
    EXPECT_EQ((-2.675_d).rounded(2), -2.68_d);
    EXPECT_EQ((2.67499_d).rounded(2), 2.67_d);
    // 1.5% of 1,233 is 18.495, a half at the third place, so it goes up to 18.50.
    EXPECT_EQ((1'233_d).percent(1.5_d), 18.50_d);
    EXPECT_EQ((1_d).dividedBy(-8, 2), -0.13_d);
    EXPECT_EQ((Number<10, 2>(1.25_d * 0.5_d)), 0.63_d);
}

TEST(Decimal, APercentageIsRoundedOnceHoweverLongItsRate)
{
    EXPECT_EQ((999'999'999.99_d).percent(33.333333333333333_d), 333'333'333.33_d);
    // The exact result is just under 0.005 and rounds to 0.00; rounding the rate to 0.5 first
    // would give 0.01.
    EXPECT_EQ((1_d).percent(0.49999999999999999_d), 0);
}

TEST(Decimal, AnIntermediateBeyondAHundredAndTwentyEightBitsStillGivesTheRoundedResult)
{
    const Decimal large = 99'999'999'999'999'999_d;
    // The product is near 10^34 and five more places take it to 10^39, past the 3.4 x 10^38 or so
    // that 128 bits can hold.
    EXPECT_EQ(large.scaledBy(large, large, 5), large);
    EXPECT_EQ((33'333'333'333'333'333_d).scaledBy(large, 66'666'666'666'666'667_d, 5), 49'999'999'999'999'998.8_d);
    EXPECT_THROW(large.scaledBy(large, 9, 0), Failure);

    const Decimal tiny = 0.123'456'789'012'345'678_d;
    EXPECT_EQ(tiny.scaledBy(tiny, 1'000, 0), 0);
    // The square is about 0.01524; over 0.03 that is 0.508, which rounds to one.
    EXPECT_EQ(tiny.scaledBy(-tiny, 0.03_d, 0), -1);
}

TEST(Decimal, AResultTooLargeIsAFailureNotAWrongFigure)
{
    EXPECT_THROW(999'999'999'999_d * 999'999'999'999_d, Failure);
    EXPECT_THROW((999'999'999'999_d).dividedBy(0.000'000'001_d, 2), Failure);
}

TEST(Decimal, ReadsTheNumberThatATextBeginsWith)
{
    // A number too long is capped at fifteen nines here, whereas parse below refuses one.
    const std::pair<const char*, Decimal> cases[] = {
        {"  55% as notice", 55},
        {"about 55", 0},
        {"-12.5.7", -12.5_d},
        {"+.5", 0.5_d},
        {"1,000", 1},
        {"-", 0},
        {"", 0},
        {"0000000000000000000012", 12},
        {"123456789012345678901234567890123456789012", 999'999'999'999'999}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Decimal::leading(text), number) << text;

    EXPECT_EQ(Decimal::parse(" -0.50 "), -0.5_d);
    for (const char* text : {"", ".", "12a", "1 2", "--1", "99999999999999999999"})
        EXPECT_FALSE(Decimal::parse(text)) << text;
}

TEST(Decimal, IsWrittenWithExactlyItsPlaces)
{
    EXPECT_EQ((-0.5_d).toText(2), "-0.50");
    EXPECT_EQ((-0.004_d).toText(2), "0.00");
    EXPECT_EQ(Decimal().toText(2), "0.00");
    EXPECT_EQ((0.05_d).toText(4), "0.0500");
    EXPECT_EQ((12.500_d).toText(), "12.5");
    EXPECT_EQ((-123'456.7_d).toGrouped(), "-123,456.70");
    EXPECT_EQ((1'234_d).toPicture("999,999.99"), "  1,234.00");
    EXPECT_EQ((1'234_d).toPicture("99"), "1234");
}

TEST(Decimal, AColumnsWidthCountsSignAndPoint)
{
    EXPECT_TRUE((999'999'999.99_d).fits(12, 2));
    // At two places this rounds up to 1000000000.00, which is thirteen characters.
    EXPECT_FALSE((999'999'999.995_d).fits(12, 2));
    EXPECT_FALSE((-100'000'000_d).fits(12, 2));
}

} // namespace
} // namespace borvantis
