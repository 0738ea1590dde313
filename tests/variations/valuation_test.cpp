/*
 * Runs the note rules of a payment over tables of typed notes and checks the amounts they leave
 * behind. The rules change the Payment handed to them, so a test fills its fields, applies the
 * rules in order and then reads the same object. The value rule also brings the discount up to
 * date, while the retention stands until its own rule runs.
 */
#include "support/values/printing.h"
#include "tables/payments.h"
#include "variations/rules/valuation.h"

namespace borvantis::variations {
namespace {

TEST(ValuationNote, SetsOrAddsToTheGrossValue)
{
    // A percentage replaces the gross value, even with a plus in front: 55% of the 10,000 passed
    // in gives 5,500, and 33.33335% gives 3,333.335, rounded to 3,333.34. A leading plus without a
    // percentage adds to the 700 already there, so +250 gives 950. Percentages below 0 or above
    // 100 leave the 700 alone.
    const struct {
        const char* note;
        Decimal gross;
        // Null means that the note must stay as typed. Dropping the plus from an added amount is
        // what makes a second pass harmless.
        const char* noteAfter = nullptr;
    } cases[] = {
        {"55%", 5'500},
        {" 12.5 % ", 1'250},
        {"55% as notice of 3 March", 5'500},
        {"33.33335%", 3'333.34_d},
        {"100%", 10'000},
        {"0%", 0},
        {"about 55%", 0},
        {"+10%", 1'000},
        {"100.01%", 700},
        {"-5%", 700},
        {"+250", 950, "250"},
        {"+-200.50 overpaid", 499.50_d, "-200.50 overpaid"},
        {"+extras", 700, "extras"},
        {" +250", 700},
        {"250", 700},
        {"", 700},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.note);
        Payment payment{.grossVal = 700, .notesVal = each.note, .prevVal = 100};
        applyValuationNote(payment, 10'000);
        applyValuationNote(payment, 10'000); // Passing through the note again must not add again.
        EXPECT_EQ(payment.grossVal, each.gross);
        EXPECT_EQ(payment.totalVal, each.gross - 100);
        EXPECT_EQ(payment.notesVal.str(), each.noteAfter ? each.noteAfter : each.note);
    }
}

TEST(DeductionNotes, TakeAPercentageOrLeaveTheTypedAmount)
{
    // Retention is taken on the gross less the discount: 1.5% of 1,234 is 18.51, then 1.5% of
    // 1,215.49 is 18.23. Halves round away from zero, so 5% of 0.10 gives 0.01 and of -0.10 gives
    // -0.01.
    const struct {
        const char* note;
        Decimal gross;
        Decimal discount;
        Decimal retention;
    } cases[] = {
        {"1.5%", 1'234, 18.51_d, 18.23_d},
        {"5%", 10'000, 500, 475},
        {"5%", 0.10_d, 0.01_d, 0},
        {"5%", -0.10_d, -0.01_d, 0},
        {"nil%", 1'000, 0, 0},
        {"100%", 1'000, 7, 9},
        {"-1%", 1'000, 7, 9},
        {"+5", 1'000, 7, 9},
        {"", 1'000, 7, 9},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.note);
        Payment payment{
            .grossVal = each.gross, .notesDis = each.note, .grossDis = 7, .notesRet = each.note, .grossRet = 9};
        // The discount must come first, because the retention is worked out on what it leaves.
        applyDiscountNote(payment);
        applyRetentionNote(payment);
        EXPECT_EQ(payment.grossDis, each.discount);
        EXPECT_EQ(payment.grossRet, each.retention);
    }
}

TEST(DeductionNotes, TheDiscountFollowsTheValueButTheRetentionWaitsForItsNote)
{
    Payment payment{.notesVal = "100%", .notesDis = "1.5%", .notesRet = "5%", .grossRet = 50, .grossSet = 20};
    applyValuationNote(payment, 10'000);
    // The value rule has already turned 1.5% into 150, but the typed retention of 50 still stands.
    EXPECT_EQ(toDate(payment), (Valuation{10'000, 150, 50, 20}));
    applyRetentionNote(payment);
    // 5% of 9,850 is 492.50, and the total is 10,000 less 150, 492.50 and 20.
    EXPECT_EQ(payment.grossRet, 492.50_d);
    EXPECT_EQ(payment.totalVal, 9'337.50_d);
}

} // namespace
} // namespace borvantis::variations
