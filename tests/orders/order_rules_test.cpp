/*
 * Calls the order and item rules directly, without a form, and checks what they return and what
 * they leave in the database. The rules answer in several ways: a clash of numbers comes back as a
 * value with the next number, a row deleted meanwhile as an empty or false result, and a broken
 * rule as a thrown Failure or Refusal. Saves take the row as loaded together with the row as
 * edited, and many tests change the stored row between the two to stand for another desk.
 */
#include "orders/rules/delivery.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "support/common/workstation.h"
#include "support/orders/order_book.h"
#include "support/variations/let_contract.h"
#include "tables/project.h"
#include "tables/suppliers.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::orders {
namespace {

using test::add;
using test::change;
using test::erase;
using test::number;

// Each test starts with the usual order types and no orders, so the first number of a type is 1
// and counts of rows start from nothing.
struct OrderRules : ::testing::Test {
    OrderRules() { test::addUsualOrderTypes(pc.db()); }

    test::Workstation pc;
    Database& db = pc.db();
};

TEST_F(OrderRules, NumbersRunPerTypeAndPassOverCodesThatAreNoNumbers)
{
    EXPECT_EQ(proposeOrderCode(db, "M"), number(1));
    test::addOrder(db, "M", 1);
    test::addOrder(db, "M", 9);
    test::addOrder(db, "P", 40);
    // Gives type M a code that is no number. Right-justified it would sort after 9, so taking the
    // last row as it stands would fail. The proposal passes over it and gives 9 + 1 = 10, while P
    // runs on its own from 40 to 41 and W starts at 1.
    auto typed = test::addOrder(db, "M", 0);
    test::change(db, typed, [](Order& order) { order.code = Text<10>::rightJustified("A12"); });
    EXPECT_EQ(proposeOrderCode(db, "M"), number(10));
    EXPECT_EQ(proposeOrderCode(db, "P"), number(41));
    EXPECT_EQ(proposeOrderCode(db, "W"), number(1));
}

TEST_F(OrderRules, FullReferencesNameTheJobAndTheCostCodeOfTypesThatHaveOne)
{
    struct Case {
        const char* type;
        int job;
        const char* costCode;
        QString reference;
    };
    // P, PL and S leave the cost code out even when one is given. M and MAT keep its slash when
    // the code is blank, and a blank job leaves two slashes together, as in M with ELE.
    for (const Case& c : {Case{"P", 1001, "ELE", "P/         7/1001"}, Case{"PL", 0, "ELE", "PL/         7/"},
                          Case{"S", 1001, "", "S/         7/1001"}, Case{"M", 0, "ELE", "M/         7//ELE"},
                          Case{"MAT", 1001, "", "MAT/         7/1001/"}}) {
        // A job of 0 in the table stands for no job at all, which is a blank field and not the
        // number 0.
        const Text<10> job = c.job ? number(c.job) : Text<10>();
        EXPECT_EQ(fullReference(c.type, number(7), job, c.costCode), c.reference) << c.type;
    }
    // Type and slash take 4 characters, the number 10, the next slash 1 and the job 9, which makes
    // 24. The cost code with its slash would bring it to 28, so it is cut off to fit the field.
    EXPECT_EQ(fullReference("MAT", Text<10>("ABCDEFGHIJ"), number(123456789), "ELE").str().size(), 24);
}

TEST_F(OrderRules, AClashProposesTheNextNumberAndTheReferenceFollowsTheNumberStored)
{
    Order order = newOrder(db, "M", pc.context.today());
    EXPECT_EQ(order.suppAddr.str(), "");
    order.code = proposeOrderCode(db, "M");
    order.costCode = "ELE";
    order.projectNo = "1001";
    // Takes number 1 after it was proposed and before it is stored, which is the moment the clash
    // is about.
    test::addOrder(db, "M", 1); // someone else was quicker

    // std::get throws if the variant holds the other outcome, so this also asserts that the order
    // was not stored.
    const auto clash = std::get<NumberTaken>(addOrder(db, order, OrderAct::save));
    EXPECT_THAT(clash.text.toStdString(), ::testing::StartsWith("The Current Order No. [         1] now exists"));
    EXPECT_EQ(clash.next, number(2));
    // The caller has to put in the new number itself. The reference was never set here: addOrder
    // builds it from the number it stores, so it reads 2 and not the 1 first proposed.
    order.code = clash.next;
    const auto stored = std::get<Stored<Order>>(addOrder(db, order, OrderAct::reserve));
    EXPECT_EQ(stored.orderNo, "M/         2/1001/ELE");
    EXPECT_EQ(stored.status, "R");
    EXPECT_EQ(db[BVTORDR].by(tags::BVTORDR4).find(Text<3>("M"), number(2))->orderNo, stored.orderNo);
}

TEST_F(OrderRules, AnOrderNeverNamesAVendorRenamedOrDeletedSinceSaveWasPressed)
{
    const auto stored = test::addOrder(db, "M", 1);
    Order edited = stored;
    edited.supplier = "GONE";
    // No such vendor exists, so the save throws and the stored row keeps the vendor it had.
    EXPECT_THAT(
        [&] {
            saveOrder(db, {stored, edited});
        },
        testing::ThrowsMessage<Failure>("The 'Supplier' has been deleted"));
    EXPECT_EQ(db.reread(stored)->supplier, "BUILDBASE");

    Order order = stored;
    order.code = number(2);
    erase(db, db[BVTVEND].by(tags::BVTVEND1).find(Text<10>("BUILDBASE")).value());
    EXPECT_THAT([&] { addOrder(db, order, OrderAct::save); },
                testing::ThrowsMessage<Failure>("The 'Supplier' has been deleted"));
    EXPECT_EQ(db[BVTORDR].count(), 1U);
    // The order's vendor is gone by now, yet this edit is saved because it leaves the vendor
    // alone. Checking an unchanged vendor as well would lock old orders against any edit once
    // their vendor is deleted.
    edited = stored;
    edited.descrip = "Still reaches its row";
    EXPECT_TRUE(saveOrder(db, {stored, edited}));
}

// The vendor details check runs in the form when the vendor is entered; the rule decides again on the vendor's row
// as it is at the save, since another desk may have barred or red-carded him meanwhile.
TEST_F(OrderRules, NoOrderIsPlacedWithAVendorWhoIsBarredAsHisRowIsNow)
{
    const auto first = test::addOrder(db, "M", 1);
    Order order = first;
    order.code = number(2);
    // A second opening of the same database file plays the other desk; the rules still run on db
    // and must see what it has written.
    Database elsewhere = test::openDatabase(db.path());
    const auto vendor = elsewhere[BVTVEND].by(tags::BVTVEND1).find(Text<10>("BUILDBASE")).value();
    change(elsewhere, vendor, [](Vendor& row) { row.nrb = true; });
    // Reserving asks for less than saving, but a barred vendor stops both.
    for (const OrderAct act : {OrderAct::save, OrderAct::reserve}) {
        EXPECT_THAT([&] { addOrder(db, order, act); },
                    testing::ThrowsMessage<Failure>(testing::HasSubstr("This Vendor Has Been Blocked")));
    }
    // The bar is lifted before the red card is added, so the next refusal can come from the card
    // alone.
    change(elsewhere, vendor, [](Vendor& row) { row.nrb = false; });
    const auto card = add(elsewhere, BVTNARR,
                          {.nType = "V", .raisedDt = Date(2026, 6, 1), .supplier = "BUILDBASE", .nStatus = "VBAD"});
    EXPECT_THAT([&] { addOrder(db, order, OrderAct::save); },
                testing::ThrowsMessage<Failure>("The vendor BUILDBASE has a red card, so no order can be placed "
                                                "with them."));
    // Three attempts were refused and none left a row. With the card erased the very same order
    // goes through.
    EXPECT_EQ(db[BVTORDR].count(), 1U);
    erase(elsewhere, card);
    EXPECT_TRUE(std::holds_alternative<Stored<Order>>(addOrder(db, order, OrderAct::save)));
}

TEST_F(OrderRules, APlantOrderStoresNoCostCodeAndANonHireOrderNoReturnDate)
{
    Order plant = newOrder(db, "P", pc.context.today());
    plant.code = number(1);
    plant.costCode = "ELE";
    plant.reqdUntil = Date(2026, 7, 1);
    // The cost code is dropped from the stored row, while plant itself still has it. The copy made
    // next relies on that.
    EXPECT_TRUE(std::get<Stored<Order>>(addOrder(db, plant, OrderAct::save)).costCode.isBlank());
    // Number 1 is free for this order too, since numbers run per type. Here it is the other way
    // round: the cost code stays and the return date is dropped.
    Order material = plant;
    material.oType = "M";
    const auto stored = std::get<Stored<Order>>(addOrder(db, material, OrderAct::save));
    EXPECT_TRUE(stored.reqdUntil.isEmpty());
    EXPECT_EQ(stored.costCode, "ELE");
}

TEST_F(OrderRules, OnlyASiteAddressIsGivenToAJobThatHasNone)
{
    test::Companions companions(db);
    companions.withUsualJobs();
    change(db, db[BVTPJ].first().value(), [](ProjectRecord& project) { project.address = "Orbeckle House\r\nBath"; });
    // Reads the job afresh at each call, so it shows what the last write left. The delivery
    // address is kept in a companion database and not in db.
    const auto addressOf = [&](int job) {
        return companions.quennick[QRVJOBS].by(tags::QRVJOBS1).find(number(job))->delAddr.str();
    };

    // Neither the collection text nor a text that begins with the project's own address counts as
    // a site address, so the job stays without one. The first real site address is then taken, and
    // a later one does not replace it.
    writeBackDeliveryAddress(db, number(1001), collectionBlock());
    writeBackDeliveryAddress(db, number(1001), "Orbeckle House\r\nBath\r\nGoods In");
    EXPECT_EQ(addressOf(1001), "");
    writeBackDeliveryAddress(db, number(1001), "Gate 3, Quay Road");
    writeBackDeliveryAddress(db, number(1001), "Gate 4, Quay Road");
    EXPECT_EQ(addressOf(1001), "Gate 3, Quay Road");
}

TEST_F(OrderRules, AnEditWritesOnlyWhatItChangedAndTheDerivedFields)
{
    const auto loaded = test::addOrder(db, "M", 5);
    test::change(db, loaded, [](Order& order) { order.contact = "BOB ON SITE"; }); // another workstation
    // Only the cost code differs from the loaded row, so just that is written and the contact from
    // the other desk stays. The reference is derived and is rebuilt with PLU at its end.
    Order edited = loaded;
    edited.costCode = "PLU";
    const auto saved = saveOrder(db, {loaded, edited}).value();
    EXPECT_EQ(saved.contact, "BOB ON SITE");
    EXPECT_EQ(saved.orderNo, "M/         5/1001/PLU");

    // A plant order stored with a cost code by an older version loses it at its next save.
    const auto plant = change(db, test::addOrder(db, "P", 6), [](Order& order) { order.costCode = "OLD"; });
    // Loaded and edited are the same row, so there is no change to write, but the derived fields
    // are still put right at a save.
    EXPECT_TRUE(saveOrder(db, {plant, plant})->costCode.isBlank());

    // With the row gone the save gives back nothing. It must not bring the deleted order to life
    // again.
    erase(db, saved);
    EXPECT_FALSE(saveOrder(db, {saved, edited}));
}

TEST_F(OrderRules, OnlyAUserWhoMayAsHisRowIsNowDeletesAnOrder)
{
    const auto order = test::addOrder(db, "M", 1);
    // These are the rights as they stood at login. deleteOrder is handed them but decides on the
    // user's stored row, so the tests below change the row and leave these two alone.
    const User clerk{.nameRef = "CLERK"}, buyer{.nameRef = "BUYER", .buySign = true};
    pc.logIn(clerk);
    pc.logIn(buyer);
    const QString refusal = "Only a signatory, a buyer or a superuser can delete an order.";
    EXPECT_EQ(test::refusalOf([&] { deleteOrder(db, order, clerk); }), refusal);
    // The login still says he may; his row, changed at another desk, says he may not.
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(buyer.nameRef), [](UserRecord& row) { row.buySign = false; });
    EXPECT_EQ(test::refusalOf([&] { deleteOrder(db, order, buyer); }), refusal);
    EXPECT_TRUE(db[BVTORDR].by(tags::BVTORDR4).find(order.oType, order.code));
    // And the other way: a right given at another desk counts before he logs in again.
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(clerk.nameRef), [](UserRecord& row) { row.signatory = true; });
    // clerk still says he has no right; the row now makes him a signatory, and that is enough.
    EXPECT_TRUE(deleteOrder(db, order, clerk));
}

TEST_F(OrderRules, AnOrderOrAnItemWithAnythingAgainstItIsNotDeleted)
{
    const User buyer{.nameRef = "BUYER", .buySign = true};
    pc.logIn(buyer);
    const auto withNothing = test::addOrder(db, "M", 1);
    test::addItem(db, withNothing, "001", 1, 10);
    // Deleting takes the items along. A second try finds no row and returns false, where a refusal
    // would throw.
    EXPECT_TRUE(deleteOrder(db, withNothing, buyer));
    EXPECT_TRUE(db[BVTODET].isEmpty());
    EXPECT_FALSE(deleteOrder(db, withNothing, buyer));

    const auto order = test::addOrder(db, "M", 2);
    const auto item = test::addItem(db, order, "001", 1, 10);
    // hang adds the one thing that blocks the deletion; the two texts are the refusals expected
    // for the order and for its item.
    struct Case {
        std::function<void()> hang;
        const char* orderRefusal;
        const char* itemRefusal;
    };
    const std::vector<Case> cases{
        {[&] { test::addReceipt(db, order, "1", Date(2026, 6, 2), "001", 1); },
         "Sorry - unable to delete, some receipts have been made", "Unable to delete - Receipts or Returns Exist"},
        {[&] { add(db, BVTODEX, {.orderNo = order.code, .oType = "M", .itemNo = "001", .exchNo = "001"}); },
         "Sorry - unable to delete, some exchanges have been made against it", "Unable to delete - Exchanges Exist"},
        {[&] { add(db, BVTOINV, {.orderNo = order.code, .oType = "M", .orderItem = "001", .invoiceNo = "INV1"}); },
         "Sorry - unable to delete, some invoices have been entered against it", "Unable to delete - Invoices Exist"},
    };
    for (const Case& c : cases) {
        c.hang();
        EXPECT_EQ(whyNotDeleteOrder(db, order), c.orderRefusal);
        EXPECT_EQ(whyNotDeleteItem(db, item), c.itemRefusal);
        // Asking why not gives a text, while deleting outright throws, so a caller that skips the
        // question is still stopped.
        EXPECT_THROW(deleteOrder(db, order, buyer), Failure);
        EXPECT_THROW(deleteItem(db, item), Failure);
        // Clears away what the case added, so that the next refusal can come only from its own
        // cause. toVector gathers the rows first, so erasing does not disturb the walk.
        for (auto& row : db[BVTRECP].toVector())
            erase(db, row);
        for (auto& row : db[BVTRDET].toVector())
            erase(db, row);
        for (auto& row : db[BVTODEX].toVector())
            erase(db, row);
        for (auto& row : db[BVTOINV].toVector())
            erase(db, row);
    }
    // The same item goes once nothing hangs on it, which shows that the refusals came from those
    // rows.
    EXPECT_TRUE(deleteItem(db, item));
}

TEST_F(OrderRules, ItemTotalsRoundHalvesAwayFromZeroAndTooLargeOnesAreRefused)
{
    struct Case {
        Decimal qty, price;
        bool fixed;
        Decimal total;
    };
    // 0.5 at 0.01 is 0.005 and rounds to 0.01, and the negative one to -0.01; 1.5 at 2.33 is 3.495
    // and rounds to 3.50. A fixed price of 35 is the total whatever the quantity.
    for (const Case& c : {Case{12, 35, false, 420}, Case{12, 35, true, 35}, Case{0.5_d, 0.01_d, false, 0.01_d},
                          Case{0.5_d, -0.01_d, false, -0.01_d}, Case{1.5_d, 2.33_d, false, 3.50_d}})
        EXPECT_EQ((PricedLine{c.qty, c.price, c.fixed}.total()), c.total);
    // The limit holds for the total as well as the price: 9,999,999.99 passes once, but two of
    // them make 19,999,999.98 and are refused. A fixed price does not get round it.
    EXPECT_NO_THROW(refuseUnstorable({1, 9999999.99_d}));
    EXPECT_THROW(refuseUnstorable({2, 9999999.99_d}), Refusal);
    EXPECT_THROW(refuseUnstorable({1, 10000000_d, true}), Refusal);
}

TEST_F(OrderRules, ANewItemTakesTheFirstFreeNumberAndAnEditWritesOnlyItsChanges)
{
    const auto order = test::addOrder(db, "M", 1);
    for (const char* itemNo : {"001", "002", "004"})
        test::addItem(db, order, itemNo, 1, 10);
    EXPECT_EQ(typedItemNo("2"), "002");
    // Blank input becomes 000, and so does the number after 999: the count wraps round and stays
    // at three digits.
    EXPECT_EQ(typedItemNo(""), "000");
    EXPECT_EQ(itemNoAfter("999"), "000");
    EXPECT_EQ(proposeItemNo(db, "M", order.code), "005");

    // Asks for 002, which is taken, so the item is stored as 003, the first free number from
    // there. The total is worked out on storing: 12 at 35 is 420.
    OrderItem item{.orderNo = order.code, .itemNo = typedItemNo("2"), .qty = 12, .unitCost = 35, .oType = "M"};
    const auto stored = addItem(db, item);
    EXPECT_EQ(stored.itemNo, "003");
    EXPECT_EQ(stored.totalCost, Decimal(420));

    test::change(db, stored, [](OrderItem& row) { row.comments = "Checked on site"; });
    OrderItem edited = stored;
    // Ticking the fixed price makes the total 35 again without the total being set here, and the
    // comment written meanwhile stays.
    edited.fixedPrice = true;
    const auto saved = saveItem(db, {stored, edited}).value();
    EXPECT_EQ(saved.totalCost, Decimal(35));
    EXPECT_EQ(saved.comments.str(), "Checked on site");
    erase(db, saved);
    EXPECT_FALSE(saveItem(db, {stored, edited}));
}

TEST_F(OrderRules, NoItemIsAddedToAnOrderDeletedMeanwhile)
{
    const auto order = test::addOrder(db, "M", 1);
    erase(db, order);
    const OrderItem item{.orderNo = order.code, .itemNo = "001", .qty = 1, .unitCost = 35, .oType = "M"};
    // The order is looked up again when the item is stored. Without that an item would be left
    // behind belonging to no order.
    EXPECT_THAT([&] { addItem(db, item); }, testing::ThrowsMessage<Failure>("The order M/1 has been deleted"));
    EXPECT_TRUE(db[BVTODET].isEmpty());
}

TEST_F(OrderRules, TheNetTotalIsSummedFromTheStoredItems)
{
    // The three orders share number 1 and their items stay in the table, so a sum that went by
    // number alone would mix them. For P just the fixed 500 counts; for the others 12 at 35 is
    // added, which makes 920.
    for (const char* type : {"M", "P", "X"}) {
        const auto order = test::addOrder(db, type, 1);
        test::addItem(db, order, "001", 1, 500, true);
        test::addItem(db, order, "002", 12, 35);
        const Decimal expected = QString(type) == "P" ? 500 : 920;
        EXPECT_EQ(netTotalOf(db, type, order.code), expected) << type;
        EXPECT_EQ(storeNetTotal(db, order)->netTotal, expected);
    }
}

TEST_F(OrderRules, TheHistoryRunsTheBalanceOfEachItemThroughItsNotesInDateOrder)
{
    const auto order = test::addOrder(db, "M", 1);
    test::addItem(db, order, "001", 10, 1);
    // Six received less one makes five, so this note takes the balance from 6 to 1. The notes are
    // added out of order on purpose: the history has to sort them.
    test::addReceipt(db, order, "9", Date(2026, 3, 8), "001", 6, 1);
    test::addReceipt(db, order, "8", Date(2026, 3, 1), "001", 4);
    test::addReceipt(db, order, "7", Date(2026, 3, 1), "002", 2); // an item that has since gone
    const auto history = receiptHistory(db, "M", order.code);
    // Asserted and not merely expected, because the lines below index into the result.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0].line.recpNo, number(8));
    // Note 8 is earlier, so it opens at the 10 ordered and closes at 6. The final balance of the
    // item, 1, stands on its first line, and its later line shows 0.
    EXPECT_EQ((std::vector<Decimal>{history[0].openBal, history[0].closeBal, history[0].finalBal}),
              (std::vector<Decimal>{10, 6, 1}));
    EXPECT_EQ((std::vector<Decimal>{history[1].openBal, history[1].closeBal, history[1].finalBal}),
              (std::vector<Decimal>{6, 1, 0}));
    // Item 002 is not on the order, so it starts from 0 and two received give -2. Its note is
    // dated before note 9 yet comes last: lines go by item first and by date within the item.
    EXPECT_EQ((std::vector<Decimal>{history[2].openBal, history[2].closeBal, history[2].finalBal}),
              (std::vector<Decimal>{0, -2, -2}));
}

TEST_F(OrderRules, ReservingAsksOnlyForTheJobNumberDateAndVendor)
{
    test::Companions companions(db);
    companions.withUsualJobs();
    Order order = newOrder(db, "P", pc.context.today());
    order.code = number(1);
    order.projectNo = number(1002);
    // Job 1002 has no letter of confirmation, and this is refused even for a reservation.
    EXPECT_EQ(firstRefusal(orderChecks(db, order, OrderAct::reserve))->title, "No Letter of Confirmation");
    order.projectNo = number(1001);
    order.supplier = "GONE";
    EXPECT_EQ(firstRefusal(orderChecks(db, order, OrderAct::reserve))->text(), "The 'Supplier' has been deleted");
    order.supplier = "BUILDBASE";
    // The description is still blank here. Reserving lets that pass, while saving the same order
    // asks for it.
    EXPECT_FALSE(firstRefusal(orderChecks(db, order, OrderAct::reserve)));
    EXPECT_EQ(firstRefusal(orderChecks(db, order, OrderAct::save))->text(), "You must complete the 'Description'");
    // It is the act that decides and not the status: editing an order that is already reserved
    // asks for the description just as a save does.
    order.status = "R";
    EXPECT_EQ(firstRefusal(orderChecks(db, order, OrderAct::edit))->text(), "You must complete the 'Description'");
}

} // namespace
} // namespace borvantis::orders
