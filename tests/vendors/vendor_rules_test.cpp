/*
 * Tests the vendor rules directly on a test database, without forms: adding, editing, barring and
 * renaming, the findings shown before an order, the order values per period and the vendors listed
 * for a material. Writes go through the rule functions, and the checks look at the returned row or
 * read the table again. A write that is not allowed shows itself as a thrown Refusal, while an
 * edit of a vanished row returns an empty result.
 */
#include "common/colours.h"
#include "support/tables/test_database.h"
#include "support/users/user_rows.h"
#include "support/vendors/vendors.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/users.h"
#include "vendors/rules/vendor_findings.h"
#include "vendors/rules/vendor_lists.h"
#include "vendors/rules/vendor_values.h"
#include "vendors/rules/vendor_writes.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace vendors;

// These are users as they logged in. The rules on authority look at the stored user row, so tests
// that need a right also add the user to the database.
const User signatory{.nameRef = "ANN", .signatory = true};
const User clerk{.nameRef = "BEN"};

Stored<Vendor> stored(const TableFolder& db, const QString& code)
{
    return db[BVTVEND].by(&Vendor::code).find(Text<10>(code)).value();
}

TEST(VendorWrites, AddingRefusesATakenCodeButNotOneThatOnlyBeginsSo)
{
    TestDatabase db;
    addUserRows(db, {signatory, clerk});
    // AB1 begins with AB, so a search by prefix would wrongly find the new code taken.
    add(db, BVTVEND, reviewedVendor("AB1"));
    Vendor typed = reviewedVendor("ab");
    // The clerk asks for marks he may not give and for a cost code; the vendor is added all the
    // same, with these fields cleared.
    typed.preferred = typed.nrb = typed.prefVend = true;
    typed.costCode = " 42";
    const auto added = addVendor(db, clerk, typed);
    EXPECT_EQ(added.code, "AB");
    // Only those with authority make a vendor preferred; the register's marks start clear.
    EXPECT_FALSE(added.preferred || added.nrb || added.prefVend);
    EXPECT_TRUE(added.costCode.isBlank());
    EXPECT_TRUE(addVendor(db, signatory, reviewedVendor("AC")).preferred == false);
    Vendor preferred = reviewedVendor("AD");
    preferred.preferred = true;
    EXPECT_TRUE(addVendor(db, signatory, preferred).preferred);
    // Caught by hand, as the wording is checked too; FAIL covers the case where nothing is thrown.
    try {
        addVendor(db, signatory, reviewedVendor("AB"));
        FAIL();
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "Company Ref. Already Exists");
    }
}

TEST(VendorWrites, AnEditWritesOnlyWhatTheFormChangedAndKeepsTheMarks)
{
    TestDatabase db;
    Vendor vendor = reviewedVendor("JEWSON");
    vendor.preferred = true;
    add(db, BVTVEND, vendor);
    // This copy stands for what the form loaded, and it goes stale with the change below.
    const auto loaded = stored(db, "JEWSON");
    // Meanwhile another workstation bars the vendor and changes its contact.
    change(db, loaded, [](Vendor& row) {
        row.nrb = true;
        row.contact = "Jo Other";
    });

    Vendor edited = loaded;
    edited.tfNo = "0117 000 0000";
    edited.preferred = false;
    edited.prefVend = true;
    // Both copies are passed so that the edit can tell what the user changed. The contact is the
    // same in both, so the other desk's "Jo Other" stays; the telephone number differs and is
    // written.
    const auto saved = editVendor(db, clerk, {loaded, edited});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tfNo, "0117 000 0000");
    EXPECT_EQ(saved->contact, "Jo Other");
    EXPECT_TRUE(saved->nrb);
    EXPECT_TRUE(saved->preferred) << "a user without authority cannot take the preference away";
    // prefVend differs between the copies too, but it is a mark of the register and an edit does
    // not carry it over.
    EXPECT_FALSE(saved->prefVend);

    erase(db, stored(db, "JEWSON"));
    EXPECT_FALSE(editVendor(db, signatory, {loaded, edited}));
}

TEST(VendorWrites, TheDoNotUseMarkNeedsAuthorityAndFollowsTheRowAsShown)
{
    TestDatabase db;
    addUserRows(db, {signatory, clerk, User{.nameRef = "CAT", .buySign = true}});
    add(db, BVTVEND, reviewedVendor("JEWSON"));
    // The row as the screen shows it, not yet barred. The mark is turned from what this copy says
    // and not from the table, so reusing it below asks for the same result twice.
    const auto shown = stored(db, "JEWSON");
    EXPECT_THROW(setDoNotUse(db, clerk, shown), Refusal);
    EXPECT_FALSE(stored(db, "JEWSON").nrb);
    EXPECT_EQ(setDoNotUse(db, signatory, shown), DoNotUse::set);
    // A second press from the same stale screen does not lift it again.
    EXPECT_EQ(setDoNotUse(db, signatory, shown), DoNotUse::set);
    EXPECT_TRUE(stored(db, "JEWSON").nrb);
    // The row is read afresh and shows the bar, so the same call now lifts it. CAT's authority
    // comes from buySign alone.
    EXPECT_EQ(setDoNotUse(db, User{.nameRef = "CAT", .buySign = true}, stored(db, "JEWSON")), DoNotUse::lifted);
    EXPECT_FALSE(stored(db, "JEWSON").nrb);
    // The rights are his row's as it is now: one given at another desk counts before he logs in again.
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(clerk.nameRef), [](UserRecord& row) { row.buySign = true; });
    // The clerk object passed in is unchanged and still lacks the right; only his stored row has
    // it.
    EXPECT_EQ(setDoNotUse(db, clerk, stored(db, "JEWSON")), DoNotUse::set);
}

class VendorReference : public testing::Test {
protected:
    // Two orders, a receipt, an order type, a link and a narrative name ABC. The third order names
    // ABCD, a longer code with the same beginning, which a rename by prefix would catch by
    // mistake.
    VendorReference()
    {
        add(db, BVTVEND, reviewedVendor("ABC"));
        add(db, BVTVEND, reviewedVendor("TAKEN"));
        add(db, BVTVMAT, {.material = "  1", .vendor = "ABC"});
        add(db, BVTORDR, {.code = "         1", .oType = "M", .supplier = "ABC"});
        add(db, BVTORDR, {.code = "         2", .oType = "P", .supplier = "ABC"});
        add(db, BVTORDR, {.code = "         3", .oType = "P", .supplier = "ABCD"});
        add(db, BVTRECP, {.code = "         1", .supplier = "ABC"});
        add(db, BVTOTYP, {.code = "M", .supplier = "ABC"});
        addVendorNarrative(db, "ABC", "VBAD", Date(2026, 5, 1));
    }

    // Gives one word for each order, receipt and order type that names the code, then one for its
    // links and one for its red card. Rows naming another code add an empty string, and these are
    // taken out at the end.
    QStringList namedBy(const QString& code) const
    {
        QStringList found;
        for (const auto& order : db[BVTORDR].by(&Order::code))
            found << (order.supplier == code ? "order" : "");
        for (const auto& receipt : db[BVTRECP].by(&Receipt::code))
            found << (receipt.supplier == code ? "receipt" : "");
        for (const auto& type : db[BVTOTYP].by(&OrderType::code))
            found << (type.supplier == code ? "type" : "");
        found << (materialLinks.of(db, Text<10>(code)).isEmpty() ? "" : "link");
        found << (vendorRedCard(db, Text<10>(code)) == Card::red ? "card" : "");
        found.removeAll("");
        return found;
    }

    TestDatabase db;
};

TEST_F(VendorReference, EveryRowThatNamesTheOldCodeFollowsIt)
{
    changeVendorReference(db, "ABC", "abcd1");
    // "order" stands twice, for orders 1 and 2. The new code was typed in small letters and is
    // stored in capitals.
    EXPECT_EQ(namedBy("ABCD1"), QStringList({"order", "order", "receipt", "type", "link", "card"}));
    EXPECT_TRUE(namedBy("ABC").isEmpty());
    EXPECT_EQ(db[BVTORDR].by(&Order::code).find(Text<10>("         3"))->supplier, "ABCD");
}

TEST_F(VendorReference, ATakenCodeOrAVanishedVendorChangesNothing)
{
    // Taken before the attempts, so that a rename stopped half way would show as a difference.
    const auto before = namedBy("ABC");
    try {
        changeVendorReference(db, "ABC", "TAKEN");
        FAIL();
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(), "New Vendor Ref. Already Exists");
    }
    // Here the old code is the one not found, and that is refused as well.
    EXPECT_THROW(changeVendorReference(db, "GONE", "NEW"), Refusal);
    EXPECT_EQ(namedBy("ABC"), before);
    EXPECT_EQ(db[BVTVEND].count(), 2U);
}

TEST(VendorFindings, WhatSpeaksForOrAgainstAVendor)
{
    // The flags and comments go in; the exact text and whether the vendor is blocked come out.
    struct Case {
        bool nrb, hsAssess, preferred, redCard;
        QString comments;
        QString text;
        bool blocks;
    };
    // The third vendor is preferred, yet only its missing assessment is reported. The last has a
    // red card and no bar: its text notes no issues, but it is blocked, so callers must look at
    // blocks and not judge by the text.
    const Case cases[] = {
        {false, true, true, false, "", "PREFERRED Vendor\r\n", false},
        {false, true, false, false, "", "No Issues Noted With This Vendor\r\n", false},
        {false, false, true, false, "", "No H&S Assessment has been completed on this Vendor\r\n", false},
        {true, true, false, true, "30 days net",
         "** This Vendor Has Been Blocked ***\r\nDO NOT PLACE ORDERS OR CONTRACTS WITH THEM\r\n"
         "--- Terms Agreed/Comments ---\r\n30 days net\r\n",
         true},
        {false, true, false, true, "", "No Issues Noted With This Vendor\r\n", true},
    };
    for (const Case& c : cases) {
        Vendor vendor = reviewedVendor("JEWSON");
        vendor.nrb = c.nrb;
        vendor.hsAssess = c.hsAssess;
        vendor.preferred = c.preferred;
        vendor.comments = c.comments;
        const auto found = findingsFor(vendor, c.redCard);
        EXPECT_EQ(found.text, c.text);
        EXPECT_EQ(found.blocks, c.blocks) << found.text.toStdString();
        EXPECT_EQ(found.noHsAssessment, !c.hsAssess);
    }
    // A code that names no vendor only lacks its assessment, and may be accepted.
    const auto none = findingsFor(Vendor{}, false);
    EXPECT_EQ(none.text, "No H&S Assessment has been completed on this Vendor\r\n");
    EXPECT_FALSE(none.blocks);
}

TEST(VendorFindings, AnOkAfterARedCardLiftsIt)
{
    TestDatabase db;
    addVendorNarrative(db, "JEWSON", "VBAD", Date(2026, 5, 1));
    EXPECT_EQ(vendorRedCard(db, "JEWSON"), Card::red);
    // The OK is dated a day after the card; the earlier narrative stays in the table, and the
    // later one decides.
    addVendorNarrative(db, "JEWSON", "OK", Date(2026, 5, 2));
    EXPECT_EQ(vendorRedCard(db, "JEWSON"), Card::none);
}

TEST(VendorValues, NetTotalsPerVendorAndPeriodCountingCancelledOrders)
{
    TestDatabase db;
    // Adds one order with its amount given as text, which keeps the pence exact.
    const auto order = [&](const char* code, const char* vendor, Date date, const char* net, const char* status) {
        add(db, BVTORDR,
            {.code = code,
             .date = date,
             .oType = "M",
             .supplier = vendor,
             .status = status,
             .netTotal = Decimal::leading(net)});
    };
    const User director{.nameRef = "DIR", .signatory = true};
    add(db, BVTUSER, {.nameRef = director.nameRef, .signatory = true});
    order("1", "JEWSON", Date(2025, 12, 30), "100.10", "O");
    // A cancelled order that still counts: 999999999.99 plus the 0.01 of order 3 makes
    // 1000000000.00, a sum that also shows no digit is lost in the carry.
    order("2", "JEWSON", Date(2026, 1, 2), "999999999.99", "X");
    order("3", "JEWSON", Date(2026, 1, 20), "0.01", "O");
    // JEWSONS begins with JEWSON but must keep a sum of its own.
    order("4", "JEWSONS", Date(2026, 1, 3), "5.00", "O");
    order("5", "ALDER", Date(2026, 1, 3), "7.00", "O");
    const auto sumsOf = [&](const suppliers::PeriodFilter& filter) {
        QStringList rows;
        for (const auto& sum : vendorValues(db, director, filter))
            rows << sum.party.trimmed() + " " + sum.period + " " + sum.sums.at(0).toText(2);
        return rows;
    };
    EXPECT_EQ(sumsOf({}),
              QStringList({"ALDER 2026 7.00", "JEWSON 2025 100.10", "JEWSON 2026 1000000000.00", "JEWSONS 2026 5.00"}));
    // By month, the period becomes 202601. wholeParty asks for the code in full, so JEWSONS stays
    // out, and the year leaves out the order of December 2025.
    EXPECT_EQ(sumsOf({.year = 2026, .party = "JEWSON", .wholeParty = true, .byMonth = true}),
              QStringList({"JEWSON 202601 1000000000.00"}));
    EXPECT_EQ(sumsOf({.year = 2005}), QStringList());
}

TEST(VendorLists, ACategoryListsItsUsableVendorsThroughItsLinks)
{
    TestDatabase db;
    // The names run against the codes, ZED being ALPHA and ALDER being OMEGA, so that the two
    // orders give different lists.
    add(db, BVTVEND, reviewedVendor("ZED", "ALPHA"));
    add(db, BVTVEND, reviewedVendor("ALDER", "OMEGA"));
    Vendor barred = reviewedVendor("BARRED");
    barred.nrb = true;
    add(db, BVTVEND, barred);
    // A link made twice (two workstations setting one slot) lists its vendor once.
    for (const char* vendor : {"ZED", "ALDER", "BARRED", "GONE", "ZED"})
        add(db, BVTVMAT, {.material = " 12", .vendor = vendor});
    // A link to another category, which must not bring ALDER into the list for category 12 a
    // second time.
    add(db, BVTVMAT, {.material = "123", .vendor = "ALDER"});
    const auto codes = [&](VendorOrder order) {
        QStringList found;
        for (const auto& vendor : vendorsOfMaterial(db, " 12", order))
            found << vendor.code.trimmed();
        return found;
    };
    EXPECT_EQ(codes(VendorOrder::byCode), QStringList({"ALDER", "ZED"}));
    EXPECT_EQ(codes(VendorOrder::byName), QStringList({"ZED", "ALDER"}));
    // A category without links gives an empty list, not a refusal; the links of 12 and 123 are not
    // taken for those of 1.
    EXPECT_TRUE(vendorsOfMaterial(db, "  1", VendorOrder::byCode).empty());
}

} // namespace
} // namespace borvantis::test
