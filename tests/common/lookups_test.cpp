/*
 * Tests the functions that turn table rows into descriptions, totals, numbers, row colours and
 * picture names. Each test fills an empty-handed fixture with just the rows it needs and calls the
 * lookups directly, with no form involved. Where a date matters the fixture's fixed day is passed
 * in, so the results do not depend on the real calendar. Lookups that serve a whole page at once
 * are compared with what the single ones give.
 */
#include "common/colours.h"
#include "common/lookups.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/users.h"
#include "tables/variations.h"

#include <gmock/gmock.h>

namespace borvantis {
namespace {

using test::add;
using test::number;

class Lookups : public testing::Test {
protected:
    // Five skips are ordered under the rental type P and two have gone back, which leaves three on
    // hire. A further addOffHire(3, 0) brings the balance to nil.
    void addSkipsOnHire()
    {
        add(db, BVTOTYP, {.code = "P", .rental = true});
        add(db, BVTODET, {.orderNo = number(1), .itemNo = "001", .qty = 5, .descrip = "Skip\n8 yard", .oType = "P"});
        addOffHire(2, 0);
    }
    // The second number works against the first: goods in returned are on hire again, so (0, 1)
    // raises the balance by one.
    void addOffHire(int quantity, int rehired)
    {
        add(db, BVTRDET,
            {.orderNo = number(1), .orderItem = "001", .qty = quantity, .returned = rehired, .oType = "P"});
    }
    // Each exchange costs 12.50, which makes the total a count of the exchanges included: two give
    // 25.
    void addExchange(const char* oType, const char* item, const char* exchange)
    {
        add(db, BVTODEX,
            {.orderNo = number(1), .oType = oType, .itemNo = item, .exchNo = exchange, .totalCost = 12.5_d});
    }

    test::TestDatabase db;
    const Date today{2026, 5, 10};
};

TEST_F(Lookups, FindWholeKeysOnlyAndReadTheRestAsBlank)
{
    add(db, BVTSUPP, {.code = "BOBBY", .desc = "Bobby's Roofing"});
    add(db, BVTUSER, {.nameRef = "ANN", .forename = "Ann", .surname = "Lee", .position = "Buyer"});
    EXPECT_EQ(getSupplierDesc(db, "BOBBY"), "Bobby's Roofing");
    // "BOB" is the beginning of the stored "BOBBY"; a search that stops at the nearest key would
    // wrongly find that supplier. An unknown supplier gives an empty description and a yellow row.
    EXPECT_EQ(getSupplierDesc(db, "BOB"), "");
    EXPECT_EQ(supplierColorByRef(db, "BOB"), RowColor::yellow);
    EXPECT_FALSE(isRental(db, "P"));
    EXPECT_EQ(getFullUserNameByNameRef(db, "ANN"), "Ann Lee (Buyer)");
    EXPECT_EQ(getFullUserNameByNameRef(db, "ANN", false), "Ann Lee");
}

TEST_F(Lookups, TradesRunFromTheHighestCodeDown)
{
    for (const char* trade : {"100", "300", "200"})
        add(db, BVTSTRA, {.trade = trade, .supplier = "BOB"});
    add(db, BVTCCOD, {.code = "300", .descrip = "Roofing"});
    // The trade passed as the third argument, 200, is left out of the list. Trade 100 has no cost
    // code row and so shows its code alone. simplified() folds the white space, so the layout
    // between entries is not tested.
    EXPECT_EQ(getSuppTrades(db, "BOB", "200").simplified(), "300 Roofing 100");
}

TEST_F(Lookups, TheMarginLeavesOutCancelledVariations)
{
    // The budget of 800 and the live variation of 200 make 1000; less the 900 of finValue, 100
    // remains, which is 10 percent. The cancelled 5000 would change that greatly. A negative
    // budget gives 0 and a contract that does not exist gives -100.
    add(db, BVTCONT, {.code = number(1), .budget = 800, .finValue = 900});
    add(db, BVTCONT, {.code = number(2), .budget = -1});
    add(db, BVTVARI, {.contract = number(1), .vStatus = "INI", .suppCost = 200});
    add(db, BVTVARI, {.contract = number(1), .vStatus = "CAN", .suppCost = 5000});
    EXPECT_EQ(getContMargin(db, number(1)), 10);
    EXPECT_EQ(getContMargin(db, number(2)), 0);
    EXPECT_EQ(getContMargin(db, number(3)), -100);
}

TEST_F(Lookups, TheSellCostOfVariationsLeavesOutEveryStatusThatBeginsWithC)
{
    // 200 + 30 + 1 make the expected 231; CAN and CXL both begin with C and add nothing.
    for (const auto& [status, cost] : {std::pair{"INI", 200}, {"APR", 30}, {"SUB", 1}, {"CAN", 5000}, {"CXL", 700}})
        add(db, BVTVARI, {.contract = number(1), .vStatus = status, .suppCost = cost});
    // Contract 12 starts with the same digit as contract 1. If keys were matched by their
    // beginning, its 9 would turn 231 into 240.
    add(db, BVTVARI, {.contract = number(12), .vStatus = "INI", .suppCost = 9});
    EXPECT_EQ(getContractVariSuppCost(db, number(1)), 231);
    EXPECT_EQ(getContractVariSuppCost(db, number(2)), 0);
}

TEST_F(Lookups, TheSafetyRatingIsTheLatestDatedOne)
{
    // The rows pile up from step to step, so each wanted rating is the answer over all contracts
    // added so far. Any dated rating beats an undated one, a second rating of the same day does
    // not displace the first (B stays when A arrives), and a later day does.
    const std::tuple<const char*, Date, const char*> steps[] = {
        {"", today, ""},
        {"C", {}, "C"},
        {"A", {}, "A"},
        {"B", today, "B"},
        {"A", today, "B"},
        {"C", {}, "B"},
        {"C", today.plusDays(1), "C"},
    };
    int code = 0;
    for (const auto& [rate, date, wanted] : steps) {
        add(db, BVTCONT, {.code = number(++code), .supplier = "BOB", .hsRate = rate, .hsDate = date});
        // A supplier between the two asked for, whose ratings must not reach either.
        add(db, BVTCONT, {.code = number(100 + code), .supplier = "BUZZ", .hsRate = "A", .hsDate = today.plusDays(9)});
        EXPECT_EQ(supplierHsRating(db, "BOB"), wanted) << code;
        // The lookup for several suppliers must agree with the single one, and gives a supplier
        // without ratings an empty entry instead of omitting it.
        EXPECT_EQ(supplierHsRatings(db, {"CY", "BOB"}), (std::map<Text<10>, QString>{{"BOB", wanted}, {"CY", ""}}))
            << code;
    }
    EXPECT_TRUE(supplierHsRatings(db, {}).empty());
}

TEST_F(Lookups, ItemsAreOutstandingUntilTheirBalanceIsNil)
{
    addSkipsOnHire();
    addOffHire(3, 0);
    // With true only outstanding items are listed, and 5 - 2 - 3 leaves none. With false the item
    // appears with the 5 that were ordered, whatever has gone back.
    EXPECT_EQ(getOItemSummary(db, "P", number(1), true), "");
    EXPECT_EQ(getOItemSummary(db, "P", number(1), false), "5.00 x Skip\n8 yard\n");
    EXPECT_EQ(getOItemOnHire(db, "P", number(1), false), "\n\n");
    // One skip is out again: 5 - 5 + 1 = 1, so the item counts as on hire once more.
    addOffHire(0, 1);
    EXPECT_EQ(getOItemOnHire(db, "P", number(1), true), "1 STILL ON HIRE\n\n");
}

TEST_F(Lookups, ExchangesAreNumberedByItemAndNeverWrap)
{
    addExchange("P", "001", "007");
    addExchange("P", "002", "999");
    addExchange("M", "001", "020");
    // The next number follows the highest for the same order type and item: 007 leads to 008, and
    // the 020 under type M has no influence. After 999 there is no result, since starting again
    // would repeat numbers, and an item without exchanges begins at 001.
    EXPECT_EQ(getNextExchNo(db, number(1), "P", "001").value(), "008");
    EXPECT_FALSE(getNextExchNo(db, number(1), "P", "002"));
    EXPECT_EQ(getNextExchNo(db, number(1), "P", "003").value(), "001");
    EXPECT_EQ(valueExchanges(db, number(1), "P"), 25);
    EXPECT_EQ(listExchanges(db, number(1), "P"), "N/A\nE007     12.50\n002 E999     12.50");
}

using Colours = Lookups;

TEST_F(Colours, OverdueHireIsRedUntilEverythingIsBack)
{
    addSkipsOnHire();
    const auto colourOf = [&](const char* status, const char* oType, Date required) {
        return orderColor(db, {.code = number(1), .dateReqd = required, .oType = oType, .status = status}, today);
    };
    const Date past = today.plusDays(-1);
    // Red needs both a required date before today and goods still out. An order due today is not
    // yet late, type M is no rental type here, and status C gives grey even when goods are
    // overdue.
    EXPECT_EQ(colourOf("I", "P", past), RowColor::red);
    EXPECT_EQ(colourOf("I", "P", today), RowColor::white);
    EXPECT_EQ(colourOf("I", "M", past), RowColor::white);
    EXPECT_EQ(colourOf("C", "P", past), RowColor::grey);
    addOffHire(3, 0);
    // With the last three skips back the order turns green although its date has passed.
    EXPECT_EQ(colourOf("I", "P", past), RowColor::green);
}

TEST_F(Colours, CertificatesWarnAWeekAhead)
{
    // An expired certificate outranks a missing one.
    EXPECT_EQ(prnSupplierColor({}, today.plusDays(-1), today), "RED");
    // Six days ahead is inside the warning period and seven is just outside it. A missing date
    // also warns, so green needs both dates to be at least seven days away.
    EXPECT_EQ(prnSupplierColor(today.plusDays(6), today.plusDays(50), today), "YELLOW");
    EXPECT_EQ(prnSupplierColor(today.plusDays(7), {}, today), "YELLOW");
    EXPECT_EQ(prnSupplierColor(today.plusDays(7), today.plusDays(7), today), "GREEN");
}

TEST_F(Colours, PicturesShowWhatIsAwaited)
{
    add(db, BVTCTYP, {.code = "ONE", .approvals = 1});
    // The same single approval gives different pictures for a type that needs one approval and for
    // a type that has no row.
    EXPECT_EQ(contractApprovedImage(db, "ANN", "", "ONE"), "IMAGE1");
    EXPECT_EQ(contractApprovedImage(db, "ANN", "", "???"), "IMAGE2");
    EXPECT_EQ(contractApprovedImage(db, "", "", "ONE"), "IMAGE3");
    EXPECT_EQ(contractApprovedImage(db, "", "BEN", "ONE"), "TEXT1");
    EXPECT_EQ(contractVariationsImage({.letValue = 10, .appValue = 1, .finValue = 12}), "IMAGE2");
    EXPECT_EQ(contractPaymentsImage({.pndPay = 1, .retValue = 1}), "IMAGE3");
    EXPECT_EQ(contractPaymentsImage({.appPay = 1, .retValue = 1}), "IMAGE2");

    add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "A", .sentDt = today});
    // TEXT1 stands only while every tenderer of the enquiry has a sent date; adding one without
    // brings back IMAGE1.
    EXPECT_EQ(tenderEnquiriesSentImage(db, number(1)), "TEXT1");
    add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "B"});
    EXPECT_EQ(tenderEnquiriesSentImage(db, number(1)), "IMAGE1");
}

TEST_F(Colours, APageOfEnquiriesReadTogetherShowsWhatEachShowsAlone)
{
    // 2 has gone to everyone, 3 to nobody yet, 4 has no tenderer, and 5, off the page, is not asked.
    for (const auto& [enquiry, supplier, sent] :
         {std::tuple{1, "A", true}, {1, "B", false}, {2, "A", true}, {3, "C", false}, {5, "A", false}, {2, "B", true}})
        add(db, BVTTDETL, {.tenqNo = number(enquiry), .supplier = supplier, .sentDt = sent ? today : Date()});
    const std::vector<Text<10>> page{number(3), number(1), number(4), number(2)};
    const auto images = tenderEnquiriesSentImages(db, page);
    // Enquiry 4 has no tenderers and so gets no entry in the map; a caller has to allow for a
    // missing key. The order of the page does not matter.
    EXPECT_EQ(images,
              (std::map<Text<10>, Text<10>>{{number(1), "IMAGE1"}, {number(2), "TEXT1"}, {number(3), "IMAGE1"}}));
    for (const Text<10>& enquiry : page) {
        const auto image = images.find(enquiry);
        EXPECT_EQ(image == images.end() ? tenderEnquiriesSentImage(db, enquiry) : image->second,
                  tenderEnquiriesSentImage(db, enquiry));
    }

    add(db, BVTCCOD, {.code = "110", .descrip = "Groundworks"});
    add(db, BVTCCOD, {.code = "300", .descrip = "Roofing"});
    add(db, BVTCCOD, {.code = "110", .descrip = "A second row of the code"});
    add(db, BVTCCOD, {.code = "2", .descrip = "Not asked"});
    // A code asked for twice gives one entry, an unknown code gives none, and of two rows with
    // code 110 the first added supplies the description, as in the single lookup.
    EXPECT_EQ(getCostCodeDescs(db, {"300", "110", "999", "110"}),
              (std::map<Text<3>, Text<50>>{{"110", "Groundworks"}, {"300", "Roofing"}}));
    EXPECT_EQ(getCostCodeDesc(db, "110"), "Groundworks");
    EXPECT_TRUE(getCostCodeDescs(db, {}).empty());
    EXPECT_TRUE(tenderEnquiriesSentImages(db, {}).empty());
}

TEST_F(Colours, OnlyTheNewestNarrativeGivesACard)
{
    const auto note = [&](const char* type, Date raised, const char* time, const char* status) {
        add(db, BVTNARR, {.nType = type, .raisedDt = raised, .raisedTm = time, .supplier = "BOB", .nStatus = status});
    };
    note("S", today, "09:00:00", "VBAD");
    note("S", today.plusDays(-1), "17:00:00", "GOOD");
    // The newest note decides, so yesterday's GOOD does not soften today's VBAD, and a red card is
    // still red after 1000 days. Type S does not touch the vendor card.
    EXPECT_EQ(supplierRedCard(db, "BOB", today.plusDays(1000)), Card::red);
    EXPECT_EQ(vendorRedCard(db, "BOB"), Card::none);

    // One second later is enough to be the newest note, so the time counts as well as the date.
    note("S", today, "09:00:01", "POOR");
    note("V", today, "10:00:00", "VBAD");
    // A yellow card lasts 90 days from the note and is gone on day 91. The still later V note
    // affects only the vendor.
    EXPECT_EQ(supplierRedCard(db, "BOB", today.plusDays(90)), Card::yellow);
    EXPECT_EQ(supplierRedCard(db, "BOB", today.plusDays(91)), Card::none);
    EXPECT_EQ(vendorRedCard(db, "BOB"), Card::red);
}

} // namespace
} // namespace borvantis
