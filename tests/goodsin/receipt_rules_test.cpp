/*
 * Runs the receipt rules directly against a database, with no forms in between. Notes in BVTRECP
 * own lines in BVTRDET, and what a line receives less what it returns is counted in the received
 * quantity of an order item in BVTODET. Tests therefore change a note or line through a rule and
 * then read both the lines and that running total back. Others cover the proposing of numbers, the
 * refusals, and a second workstation that alters the same rows between two steps of the first.
 */
#include "goodsin/rules/receipts.h"
#include "platform/store/transaction.h"
#include "support/common/workstation.h"
#include "support/orders/order_book.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::goodsin {
namespace {

using test::number;

// The order types go in before anything else, because the orders here are of types M and P and
// isReturnNote answers from the database and the type.
struct ReceiptRules : ::testing::Test {
    ReceiptRules() { test::addUsualOrderTypes(db); }

    // Stores the row directly instead of through addReceipt, so a test can have a note of a given
    // number without that rule's checks.
    Stored<Receipt> note(const Order& order, int code)
    {
        return test::add(db, BVTRECP,
                         {.code = number(code),
                          .orderNo = order.code,
                          .raisedBy = "ANN",
                          .date = Date(2026, 6, 15),
                          .supplier = "BUILDBASE",
                          .status = "I",
                          .oType = order.oType});
    }

    // Stores every number from the first to the last inclusive, in one transaction. No order 99 is
    // added, so these notes serve only to occupy numbers.
    static void notes(Database& db, int from, int to)
    {
        Transaction transaction(db, BVTRECP);
        for (int code = from; code <= to; ++code)
            transaction.append(BVTRECP, {.code = number(code), .orderNo = number(99), .oType = "M"});
        transaction.commit();
    }

    // Reads the row again by its number, since the item a test holds is a copy from before the
    // rule ran.
    Decimal received(const Stored<OrderItem>& item) const { return db[BVTODET].at(item.rowNumber)->received; }

    std::vector<std::pair<QString, Decimal>> lines(const Receipt& of) const
    {
        std::vector<std::pair<QString, Decimal>> found;
        for (const ReceiptLine& line : linesOf(db, of.code))
            found.emplace_back(line.itemNo.str() + "/" + line.orderItem.str(), line.qty);
        return found;
    }

    test::Workstation pc;
    // Bound to the workstation above, which must stay declared first because members are
    // initialised in that order.
    Database& db = pc.db();
};

// The highest gap wins, not the lowest. With 1 to 5 and 700 stored, the answer is 699 and not 6;
// with 1 to 700 there is no gap, so it is one past the highest, 701.
TEST_F(ReceiptRules, TheProposalIsTheHighestFreeNumberOfTheSixHundredBelowTheHighest)
{
    struct Case {
        // Runs of stored numbers, both ends included; no runs at all means an empty table.
        std::vector<std::pair<int, int>> runs;
        int proposed;
    };
    const std::vector<Case> cases{
        {{}, 1},
        {{{1, 1}}, 2},
        {{{1, 10}, {12, 12}}, 11},
        {{{1, 700}}, 701},
        {{{1, 5}, {700, 700}}, 699},
        {{{1, 1}, {3, 603}}, 604}, // 2 lies more than 600 below 603
    };
    for (const Case& given : cases) {
        // Each case needs its own empty database, as notes left from an earlier case would raise
        // the highest number.
        test::Workstation fresh;
        for (const auto& [from, to] : given.runs)
            notes(fresh.db(), from, to);
        EXPECT_EQ(proposeReceiptNo(fresh.db()), number(given.proposed)) << given.proposed;
    }
}

TEST_F(ReceiptRules, ADeletedNotesNumberIsFreeAgainAndATypedCodeWithLettersIsPassedOver)
{
    const auto order = test::addOrder(db, "M", 1);
    note(order, 1);
    const auto second = note(order, 2);
    note(order, 3);
    // Right-justified like a number, and stored directly because addReceipt refuses a code with
    // letters. It must neither count as the highest nor stop the proposal: 1, 2 and 3 still lead
    // to 4.
    test::add(db, BVTRECP, {.code = Text<10>::rightJustified("AB1"), .orderNo = order.code, .oType = "M"});
    EXPECT_EQ(proposeReceiptNo(db), number(4));
    test::erase(db, second);
    EXPECT_EQ(proposeReceiptNo(db), number(2));
}

// The items order 10, 5 and 3 and have received 10, 2 and 0, which leaves 0, 3 and 3 outstanding.
// The full item gets no line, so two lines are added.
TEST_F(ReceiptRules, ANewNoteBooksWhatIsOutstandingAndLinesMoveTheReceivedQuantityByWhatTheyChange)
{
    const auto order = test::addOrder(db, "M", 1);
    const auto all = test::change(db, test::addItem(db, order, "001", 10, 1), [](OrderItem& i) { i.received = 10; });
    const auto part = test::change(db, test::addItem(db, order, "002", 5, 1), [](OrderItem& i) { i.received = 2; });
    const auto none = test::addItem(db, order, "003", 3, 1);
    const auto first = note(order, 1);

    EXPECT_EQ(addOutstandingLines(db, first), 2);
    EXPECT_EQ(lines(first), (std::vector<std::pair<QString, Decimal>>{{"001/002", 3}, {"002/003", 3}}));
    EXPECT_EQ(received(all), Decimal(10));
    EXPECT_EQ(received(part), Decimal(5));
    EXPECT_EQ(received(none), Decimal(3));
    EXPECT_EQ(addOutstandingLines(db, first), 0) << "nothing is outstanding now";

    // Three received, one of them returned: the item counts two.
    const auto line = linesOf(db, first.code).find(number(1), Text<3>("002")).value();
    // The item counts 3 - 1 = 2 afterwards, so one of its three is outstanding again and the next
    // call adds a line for just that one. An order item can thus stand on two lines of the same
    // note.
    changeLine(db, line, {.qty = 3, .returned = 1, .retNo = "R-1"});
    EXPECT_EQ(received(none), Decimal(2));
    EXPECT_EQ(addOutstandingLines(db, first), 1);
    EXPECT_EQ(lines(first).back(), (std::pair<QString, Decimal>{"003/003", 1}));
    EXPECT_EQ(received(none), Decimal(3));

    // Deleting the first line gives its item back to what is outstanding and moves the others up.
    const auto firstLine = linesOf(db, first.code).first().value();
    EXPECT_TRUE(deleteLine(db, firstLine));
    EXPECT_EQ(lines(first), (std::vector<std::pair<QString, Decimal>>{{"001/003", 3}, {"002/003", 1}}));
    EXPECT_EQ(received(part), Decimal(2));
    EXPECT_FALSE(deleteLine(db, firstLine)) << "already gone";
}

// The flag given to lineChecks and asksForNumber says whether the note is a return note. With it,
// returning 2 against a quantity of 0 passes; without it, returning 6 of 5 is refused.
TEST_F(ReceiptRules, AReturnNoteMayHireAgainMoreThanItTakesOffHire)
{
    const auto order = test::addOrder(db, "P", 1);
    const auto item = test::change(db, test::addItem(db, order, "001", 4, 45), [](OrderItem& i) { i.received = 4; });
    // Written with this-> because the new variable's name already hides the method in its own
    // initialiser.
    const auto note = this->note(order, 1);
    const auto line = test::add(
        db, BVTRDET, {.recpNo = note.code, .itemNo = "001", .orderNo = order.code, .orderItem = "001", .oType = "P"});
    ASSERT_TRUE(isReturnNote(db, note.oType));
    EXPECT_FALSE(firstRefusal(lineChecks({.qty = 0, .returned = 2}, true)));
    EXPECT_EQ(firstRefusal(lineChecks({.qty = 5, .returned = 6}, false))->text(),
              "You can't return more items than you received.");
    EXPECT_EQ(firstRefusal(lineChecks({.qty = -1}, true))->text(), "You can't return less than zero items.");
    EXPECT_TRUE(asksForNumber({.qty = 1}, true));
    EXPECT_FALSE(asksForNumber({.qty = 1}, false));
    EXPECT_FALSE(asksForNumber({.qty = 0}, true)) << "a line that takes nothing off hire needs no number";

    // The line counted 0 and now counts 0 - 2 = -2, so the item goes from 4 to 2.
    changeLine(db, line, {.qty = 0, .returned = 2});
    EXPECT_EQ(received(item), Decimal(2)) << "two are on hire again";
}

TEST_F(ReceiptRules, ANoteIsRefusedWithoutItsOrderOrWithANumberThatIsNoNumber)
{
    const auto order = test::addOrder(db, "M", 1);
    Receipt typed{.code = "12", .raisedBy = "ANN", .date = Date(2026, 6, 15), .supplier = "BUILDBASE"};
    const auto added = std::get<Stored<Receipt>>(addReceipt(db, typed, order));
    EXPECT_EQ(added.code, "        12");
    EXPECT_EQ(added.oType, "M");
    EXPECT_EQ(added.status, "I");

    typed.code = "1A";
    EXPECT_THROW(addReceipt(db, typed, order), Refusal);
    // A usable number again, so that the unknown supplier is the one thing left to refuse.
    typed.code = "13";
    typed.supplier = "GONE";
    EXPECT_THROW(addReceipt(db, typed, order), Refusal);
    EXPECT_EQ(db[BVTRECP].count(), 1);

    // A note with lines stays; without, it goes.
    test::addItem(db, order, "001", 1, 1);
    addOutstandingLines(db, added);
    // Lines block the deletion with a Failure, whereas a note that has already gone merely gives
    // false.
    EXPECT_THROW(deleteReceipt(db, added), Failure);
    deleteLine(db, linesOf(db, added.code).first().value());
    EXPECT_TRUE(deleteReceipt(db, added));
    EXPECT_FALSE(deleteReceipt(db, added)) << "already gone";
}

TEST_F(ReceiptRules, TheThousandthLineIsRefusedAndNothingIsWritten)
{
    const auto order = test::addOrder(db, "M", 1);
    const auto note = this->note(order, 1);
    {
        Transaction transaction(db, BVTRDET);
        // Fills the note to its limit directly, for an order item "009" that the order does not
        // have, so no received quantity is involved.
        for (int line = 1; line <= mostLines; ++line)
            transaction.append(BVTRDET, {.recpNo = note.code,
                                         .itemNo = Text<3>(QString::number(line).rightJustified(3, '0')),
                                         .orderNo = order.code,
                                         .orderItem = "009",
                                         .oType = "M"});
        transaction.commit();
    }
    const auto item = test::addItem(db, order, "001", 2, 1);
    EXPECT_THROW(addOutstandingLines(db, note), Failure);
    EXPECT_EQ(linesOf(db, note.code).count(), 999U);
    EXPECT_EQ(received(item), Decimal(0));
}

// Two workstations on one database.
TEST_F(ReceiptRules, TwoWorkstationsNeverStoreOneNumberTwiceNorChangeTheWrongLine)
{
    // Built from the first workstation, so both work on the same database, each through its own
    // db().
    test::Workstation other(pc, {.nameRef = "BEN", .signatory = true});
    const auto order = test::addOrder(db, "M", 1);
    const auto first = test::addItem(db, order, "001", 5, 1);
    const auto second = test::addItem(db, order, "002", 7, 1);

    // Both were proposed the same number.
    const Receipt typed{
        .code = proposeReceiptNo(db), .raisedBy = "ANN", .date = Date(2026, 6, 15), .supplier = "BUILDBASE"};
    const auto mine = std::get<Stored<Receipt>>(addReceipt(db, typed, order));
    const auto theirs = addReceipt(other.db(), typed, order);
    // A taken number comes back as a value and not as an exception, together with the next free
    // number.
    ASSERT_TRUE(std::holds_alternative<orders::NumberTaken>(theirs));
    EXPECT_THAT(std::get<orders::NumberTaken>(theirs).text.toStdString(),
                testing::StartsWith("The Current Receipt No. [         1] now exists"));
    EXPECT_EQ(std::get<orders::NumberTaken>(theirs).next, number(2));

    // I change line 002 as the list showed it; meanwhile the other deletes line 001 and 002 becomes 001.
    addOutstandingLines(db, mine);
    const auto shown = linesOf(db, mine.code).last().value();
    ASSERT_EQ(shown.orderItem, "002");
    EXPECT_TRUE(deleteLine(other.db(), linesOf(other.db(), mine.code).first().value()));
    const auto changed = changeLine(db, shown, {.qty = 6, .returned = 0});
    EXPECT_EQ(changed.itemNo, "001");
    EXPECT_EQ(changed.orderItem, "002");
    EXPECT_EQ(received(first), Decimal(0));
    EXPECT_EQ(received(second), Decimal(6));

    // A change from a stale copy moves RECEIVED by what is stored, not by what the copy showed.
    Stored<ReceiptLine> stale = shown;
    // The stored quantity is 6. Reckoned from it, a change to 7 adds 1 and gives 7; reckoned from
    // this copy's 1 it would add 6 and give 12.
    stale.qty = 1;
    changeLine(db, stale, {.qty = 7, .returned = 0});
    EXPECT_EQ(received(second), Decimal(7));

    // A line that has gone is refused, and nothing moves.
    EXPECT_TRUE(deleteLine(other.db(), changed));
    EXPECT_THROW(changeLine(db, shown, {.qty = 1}), Refusal);
    EXPECT_EQ(received(second), Decimal(0));

    // The order is deleted while a note is being added to it.
    const auto gone = test::addOrder(db, "M", 2);
    EXPECT_TRUE(orders::deleteOrder(other.db(), gone, other.context.user));
    Receipt late = typed;
    late.code = proposeReceiptNo(db);
    // Caught by hand so that the message can be checked too; the ADD_FAILURE reports the case
    // where nothing is thrown.
    try {
        addReceipt(db, late, gone);
        ADD_FAILURE() << "a note was added to an order that has gone";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.text().toStdString(), testing::StartsWith("The 'Order No.' has been deleted"));
    }
    EXPECT_EQ(db[BVTRECP].count(), 1);
}

TEST_F(ReceiptRules, AnOrderMarkedDeliveredGoesBackToInitiatedOnlyFromThatStatus)
{
    // Status A is set back to I, while C is left alone. The variable is assigned again below so
    // that the rule gets the row as last stored.
    auto order = test::change(db, test::addOrder(db, "M", 1), [](Order& row) { row.status = "A"; });
    resetAssumedDelivered(db, order);
    EXPECT_EQ(db[BVTORDR].at(order.rowNumber)->status, "I");
    order = test::change(db, order, [](Order& row) { row.status = "C"; });
    resetAssumedDelivered(db, order);
    EXPECT_EQ(db[BVTORDR].at(order.rowNumber)->status, "C");
}

} // namespace
} // namespace borvantis::goodsin
