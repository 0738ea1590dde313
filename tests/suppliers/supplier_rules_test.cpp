/*
 * Checks the supplier rules, from the tidying of a typed record to adding, editing, approving,
 * deleting and renaming suppliers. The first two tests work on values in memory. The others go
 * through a fixture whose test database starts with rows for three users, and a second fixture
 * built on it adds a supplier that other tables already name. Rows are put in directly, a rule is
 * called, and the returned row or the tables are then read. A stale screen is imitated by keeping
 * a row object while the database moves on.
 */
#include "common/colours.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_trades.h"
#include "suppliers/rules/supplier_writes.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"
#include "support/users/user_rows.h"
#include "tables/contracts.h"
#include "tables/tenders.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::suppliers {
namespace {

using test::add;
using test::change;
using test::compliantSupplier;

// The flags decide what each may do here: the signatory adds, approves and sets cost codes,
// copying cost codes takes the superuser, and the clerk starts with no right at all.
const User director{.nameRef = "ANN", .signatory = true};
const User clerk{.nameRef = "BEN"};
const User admin{.nameRef = "ADMIN", .superUser = true};

TEST(SupplierRecord, EmailListsArePartedBySingleCommas)
{
    struct Case {
        QString typed, stored;
    };
    // Only "or" and "OR" part addresses; "Or" stays as an entry of its own. A run of separators
    // shrinks to one comma, and blanks at the ends vanish, but a semicolon at either end leaves
    // its comma.
    for (const auto& [typed, stored] : std::vector<Case>{
             {"a@x.uk; b@y.uk", "a@x.uk,b@y.uk"},
             {"a@x.uk or b@y.uk", "a@x.uk,b@y.uk"},
             {"a@x.uk OR b@y.uk", "a@x.uk,b@y.uk"},
             {"a@x.uk/b@y.uk", "a@x.uk,b@y.uk"},
             {"  a@x.uk    b@y.uk  ", "a@x.uk,b@y.uk"},
             {"a@x.uk Or b@y.uk", "a@x.uk,Or,b@y.uk"},
             {";a@x.uk;", ",a@x.uk,"},
             {"a@x.uk,, ,b@y.uk", "a@x.uk,b@y.uk"},
         })
        EXPECT_EQ(normalisedEmail(typed), stored) << typed.toStdString();
}

TEST(SupplierRecord, SavingAsksForTheFirstGapAndTheQualityDetailsOnlyOutsideTenders)
{
    Supplier supplier = compliantSupplier("ACME");
    // Blanks, tabs and line breaks alone count as an empty address. The contact is empty too, yet
    // only the address is asked for, because the first gap in the order of the checks wins.
    supplier.invAddress = " \t\r\n";
    supplier.contact = {};
    EXPECT_EQ(firstRefusal(supplierChecks(supplier, true))->what(),
              std::string("You Must Complete the Accounts / H.O. Address"));

    supplier = compliantSupplier("ACME");
    // With all four gaps open, one message comes out when the second argument is true and none
    // when it is false, so the remaining details of the record are complete.
    supplier.qaStatus = {};
    supplier.qaBy = {};
    supplier.wmRegNo = {};
    supplier.qaRevw = {};
    EXPECT_EQ(firstRefusal(supplierChecks(supplier, true))->what(),
              std::string("You Must Complete the Supplier Review By"));
    EXPECT_FALSE(firstRefusal(supplierChecks(supplier, false)));
}

class SupplierWrites : public testing::Test {
protected:
    // The users need rows of their own, not just the constants above, since approval looks up the
    // rights in the table.
    SupplierWrites() { test::addUserRows(db, {director, clerk, admin}); }

    test::TestDatabase db;
};

TEST_F(SupplierWrites, AddingTakesAFreeCodeInUpperCaseAndLeavesApprovalAndFlagsEmpty)
{
    // The code is typed in lower case, and the sample supplier comes already approved, so the
    // blank approval below shows that adding clears it.
    Supplier supplier = compliantSupplier("acme");
    supplier.prefTend = true;
    const auto added = addSupplier(db, director, supplier, false);
    EXPECT_EQ(added.code, "ACME");
    EXPECT_TRUE(added.taxSeenBy.isBlank());
    EXPECT_FALSE(added.prefTend);
    // The stored code is "ACME" by now, so the upper-case spelling collides with what was typed as
    // "acme". The count shows that the refused call left no second row.
    EXPECT_THROW(addSupplier(db, director, compliantSupplier("ACME"), false), Refusal);
    EXPECT_EQ(db[BVTSUPP].count(), 1U);

    // A code is taken only as long as its row exists; once that is erased, the same code can be
    // added again.
    erase(db, added);
    EXPECT_NO_THROW(addSupplier(db, director, compliantSupplier("ACME"), false));
}

TEST_F(SupplierWrites, WithoutAuthorityOnlyATenderAddsASupplierAndNeverItsCertificates)
{
    // The last argument tells whether the supplier is added from a tender. The refused call leaves
    // no row behind, or the next one would find the code taken.
    EXPECT_THROW(addSupplier(db, clerk, compliantSupplier("ACME"), false), NoAuthority);
    const auto added = addSupplier(db, clerk, compliantSupplier("ACME"), true);
    // The clerk's certificates are dropped without an error: insurance, tax exemption and its
    // expiry come back empty, while the employer's field beside them is kept.
    EXPECT_TRUE(added.insurance.isBlank());
    EXPECT_TRUE(added.taxExmpt.isBlank());
    EXPECT_TRUE(added.taxExp.isEmpty());
    EXPECT_FALSE(added.emplIns.isBlank());
}

TEST_F(SupplierWrites, AnEditWritesOnlyWhatItChangedAndNeverTheApproval)
{
    Supplier stored = compliantSupplier("ACME");
    // Stored untidied on purpose, so that tidying the address list below counts as a change
    // between the loaded and the edited row.
    stored.email = "a@x.uk; b@y.uk";
    const auto loaded = add(db, BVTSUPP, stored);
    // Meanwhile another desk approves afresh and extends the tax certificate.
    test::change(db, loaded, [](Supplier& row) {
        row.taxSeenBy = "CAROL";
        row.taxExp = Date(2028, 4, 5);
    });
    // The edit starts from the row as loaded, before the other desk's change, and so carries the
    // old tax expiry date.
    Supplier edited = loaded;
    edited.contact = "Sam Hill";
    edited.email = normalisedEmail(edited.email.str());
    edited.taxSeenBy = {};
    // The loaded and the edited row go in as a pair, and their differences are what gets written.
    // The expiry date is the same in both, so the other desk's 2028 date survives. The approval
    // does differ, being blanked in the edit, but is passed over and stays "CAROL".
    const auto saved = editSupplier(db, director, {loaded, edited}).value();
    EXPECT_EQ(saved.contact, "Sam Hill");
    EXPECT_EQ(saved.email, "a@x.uk,b@y.uk");
    EXPECT_EQ(saved.taxSeenBy, "CAROL");
    EXPECT_EQ(saved.taxExp, Date(2028, 4, 5));

    // Without authority the edit still succeeds, but the insurance keeps its stored value instead
    // of turning into "None".
    edited.insurance = "None";
    EXPECT_EQ(editSupplier(db, clerk, {loaded, edited}).value().insurance, "Zurich, 10m");
    erase(db, saved);
    // An edit of a row that has been deleted meanwhile gives an empty result, not an exception.
    EXPECT_FALSE(editSupplier(db, director, {loaded, edited}));
}

TEST_F(SupplierWrites, ApprovalNeedsAuthorityAndFollowsTheShownRow)
{
    Supplier supplier = compliantSupplier("ACME");
    supplier.taxSeenBy = {};
    supplier.taxSeenDt = {};
    // This copy stays unapproved whatever happens to the row later, and serves as the stale
    // screen.
    const auto shown = add(db, BVTSUPP, supplier);
    EXPECT_THROW(setApproval(db, clerk, shown, true, Date(2026, 6, 15)), NoAuthority);
    EXPECT_EQ(setApproval(db, director, shown, true, Date(2026, 6, 15)), Approval::approved);
    auto fresh = db[BVTSUPP].by(&Supplier::code).find(Text<10>("ACME")).value();
    EXPECT_EQ(fresh.taxSeenBy, "ANN");
    EXPECT_EQ(fresh.taxSeenDt, Date(2026, 6, 15));
    // A second press on the same stale screen does not undo the approval.
    EXPECT_EQ(setApproval(db, director, shown, true, Date(2026, 6, 16)), Approval::approved);
    // The row read again shows the approval, so this call takes it off, clearing both the name and
    // the date.
    EXPECT_EQ(setApproval(db, director, fresh, false, Date(2026, 6, 16)), Approval::unapproved);
    fresh = db[BVTSUPP].by(&Supplier::code).find(Text<10>("ACME")).value();
    EXPECT_TRUE(fresh.taxSeenBy.isBlank());
    EXPECT_TRUE(fresh.taxSeenDt.isEmpty());

    // The rights are his row's as it is now: one given at another desk counts before he logs in again.
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(clerk.nameRef), [](UserRecord& row) { row.accounts = true; });
    // The constant passed in still lacks the accounts flag, so only the changed row can have let
    // this through.
    EXPECT_EQ(setApproval(db, clerk, fresh, true, Date(2026, 6, 17)), Approval::approved);
}

TEST_F(SupplierWrites, ASupplierThatContractsOrTendersNameIsNotDeleted)
{
    const auto acme = add(db, BVTSUPP, compliantSupplier("ACME"));
    const auto bolt = add(db, BVTSUPP, compliantSupplier("BOLT"));
    const auto cord = add(db, BVTSUPP, compliantSupplier("CORD"));
    // Each supplier is named in one other table: a contract, a tender enquiry and a trade link.
    // The first two block the deletion; the link does not.
    add(db, BVTCONT, {.code = test::number(1), .supplier = "ACME"});
    add(db, BVTTDETL, {.tenqNo = test::number(7), .supplier = "BOLT"});
    add(db, BVTSTRA, {.trade = " 42", .supplier = "CORD"});
    EXPECT_THROW(deleteSupplier(db, acme), Refusal);
    EXPECT_THROW(deleteSupplier(db, bolt), Refusal);
    EXPECT_TRUE(deleteSupplier(db, cord));
    // Deleting a supplier that is already gone gives false rather than a refusal.
    EXPECT_FALSE(deleteSupplier(db, cord));
    EXPECT_EQ(db[BVTSUPP].count(), 2U);
    // The trade link went together with its supplier, so no orphan is left.
    EXPECT_EQ(db[BVTSTRA].count(), 0U);
}

TEST_F(SupplierWrites, LeavingTheTradeSlotsTakesOutOnlyWhatWasShownAndRemoved)
{
    for (const char* trade : {" 10", " 20", " 30", " 40", " 50", " 60"})
        add(db, BVTSTRA, {.trade = trade, .supplier = "ACME"});
    // There are four slots for six trades, so the last two exist in the table without being shown.
    const LinkSlots shown = shownLinks(db, tradeLinks, "ACME");
    EXPECT_EQ(shown, (LinkSlots{" 10", " 20", " 30", " 40"}));

    // Slots left as they were must not touch the links that had no room, hence still six rows.
    setLinks(db, tradeLinks, "ACME", shown, {" 10", " 20", " 30", " 40"});
    EXPECT_EQ(db[BVTSTRA].count(), 6U);

    // Slot two is emptied and slots three and four are both overwritten with the same trade. That
    // takes out 20, 30 and 40 and adds 77 once: 6 - 3 + 1 = 4 links, with the unseen 50 and 60
    // among them.
    setLinks(db, tradeLinks, "ACME", shown, {" 10", "", " 77", " 77"});
    QStringList trades;
    for (const auto& link : tradeLinks.of(db, "ACME"))
        trades << link.trade.str();
    EXPECT_EQ(trades, QStringList({" 10", " 50", " 60", " 77"}));
}

TEST_F(SupplierWrites, DefaultCostCodesAreCopiedBySuperusersAndSetWithAuthority)
{
    add(db, BVTSUPP, compliantSupplier("ACME"));
    Supplier bolt = compliantSupplier("BOLT");
    bolt.costCode = {};
    add(db, BVTSUPP, bolt);
    add(db, BVTSUPP, compliantSupplier("CORD"));
    add(db, BVTSTRA, {.trade = " 42", .supplier = "CORD"});
    EXPECT_THROW(copyCostCodes(db, director), NoAuthority);
    // ACME gains a link for its default code. BOLT has no code to copy, and CORD already has the
    // link, so one is copied and the table grows from one row to two.
    EXPECT_EQ(copyCostCodes(db, admin), 1);
    EXPECT_EQ(db[BVTSTRA].count(), 2U);

    EXPECT_THROW(saveCostCode(db, clerk, "BOLT", " 50"), NoAuthority);
    EXPECT_TRUE(saveCostCode(db, director, "BOLT", " 50"));
    // An unknown supplier gives false; the authority check is what throws.
    EXPECT_FALSE(saveCostCode(db, director, "GONE", " 50"));
    EXPECT_EQ(db[BVTSUPP].by(&Supplier::code).find(Text<10>("BOLT"))->costCode, " 50");
}

TEST_F(SupplierWrites, ADefaultCostCodeCountsAsATradeOnlyWhereTheSearchSaysSo)
{
    add(db, BVTSUPP, compliantSupplier("ACME", "ZEBRA PAVING"));
    add(db, BVTSUPP, compliantSupplier("BOLT", "BOLT FIXINGS"));
    add(db, BVTSTRA, {.trade = " 42", .supplier = "BOLT"});
    // This link names a supplier that has no row, to see which search leaves it alone and which
    // removes it.
    add(db, BVTSTRA, {.trade = " 42", .supplier = "GONE"});
    const auto codes = [](const std::vector<Stored<Supplier>>& suppliers) {
        QStringList codes;
        for (const auto& supplier : suppliers)
            codes << supplier.code.trimmed();
        return codes;
    };
    EXPECT_EQ(codes(suppliersOfTrade(db, " 42", TradeSearch::linksOnly)), QStringList({"BOLT"}));
    // ACME has no link and is found by its default cost code. The result is in order of code, and
    // BOLT appears once although it could match both ways.
    EXPECT_EQ(codes(suppliersOfTrade(db, " 42", TradeSearch::withDefaultCostCode)), QStringList({"ACME", "BOLT"}));
    EXPECT_EQ(db[BVTSTRA].count(), 2U);
    // This search takes in default cost codes too, but orders by name, so BOLT FIXINGS comes
    // before ZEBRA PAVING. On the way it deletes the link to the missing supplier, leaving one of
    // two.
    EXPECT_EQ(codes(suppliersOfTradePruned(db, " 42")), QStringList({"BOLT", "ACME"}));
    EXPECT_EQ(db[BVTSTRA].count(), 1U);
}

// Gives ACME a row in each table that a change of reference must follow, plus a narrative that
// earns it a red card. The base constructor has added the users by then.
class ReferenceChanges : public SupplierWrites {
protected:
    ReferenceChanges()
    {
        add(db, BVTSUPP, compliantSupplier("ACME"));
        add(db, BVTCONT, {.code = test::number(1), .supplier = "ACME"});
        add(db, BVTSTRA, {.trade = " 42", .supplier = "ACME"});
        add(db, BVTSTRA, {.trade = " 50", .supplier = "ACME"});
        add(db, BVTTDETL, {.tenqNo = test::number(7), .supplier = "ACME"});
        test::addNarrative(db, "ACME", "VBAD", Date(2026, 5, 1));
    }

    // Counts contracts, trade links and tenders under one code; for ACME that is 1 + 2 + 1 = 4.
    // The supplier's own row and its narratives are not included.
    std::size_t rowsNaming(const QString& code) const
    {
        return db[BVTCONT].by(&Contract::supplier, &Contract::code).under(Text<10>(code)).count() +
               tradeLinks.of(db, code).count() +
               db[BVTTDETL].by(&Tenderer::supplier, &Tenderer::tenqNo).under(Text<10>(code)).count();
    }
};

TEST_F(ReferenceChanges, ARenameMovesEverythingAndTheRedCardFollows)
{
    EXPECT_THROW(changeSupplierReference(db, clerk, "ACME", "ZED", false), NoAuthority);
    // The new code is put into upper case, and since no supplier has it, no merge needs to be
    // allowed by the last argument.
    EXPECT_EQ(changeSupplierReference(db, director, "ACME", "acme2", false), ReferenceChanged::renamed);
    EXPECT_EQ(rowsNaming("ACME"), 0U);
    EXPECT_EQ(rowsNaming("ACME2"), 4U);
    // The narrative lies outside the count above, so the card is what proves that it moved as
    // well.
    EXPECT_EQ(supplierRedCard(db, "ACME2", Date(2026, 6, 15)), Card::red);
    // Unlike adding, a rename keeps the approval.
    EXPECT_EQ(db[BVTSUPP].by(&Supplier::code).find(Text<10>("ACME2")).value().taxSeenBy, "ANN");
}

TEST_F(ReferenceChanges, AMergeFoldsTradesAndKeepsTheSurvivorsDetails)
{
    Supplier bolt = compliantSupplier("BOLT", "BOLT LTD");
    // Left unapproved, so that an approval carried over from ACME would show.
    bolt.taxSeenBy = {};
    add(db, BVTSUPP, bolt);
    add(db, BVTSTRA, {.trade = " 42", .supplier = "BOLT"});
    // The newer narrative is just as bad, so the merge would not lift ACME's red card and is not
    // refused for that.
    test::addNarrative(db, "BOLT", "VBAD", Date(2026, 5, 2));
    // The target exists, so the change is refused until the last argument allows a merge.
    EXPECT_THROW(changeSupplierReference(db, director, "ACME", "BOLT", false), Refusal);
    EXPECT_EQ(changeSupplierReference(db, director, "ACME", "BOLT", true), ReferenceChanged::merged);
    // Both suppliers have trade 42, which is folded into one link: one contract, trades 42 and 50
    // and one tender make 4, not 5.
    EXPECT_EQ(rowsNaming("BOLT"), 4U);
    const auto survivor = db[BVTSUPP].by(&Supplier::code).find(Text<10>("BOLT")).value();
    EXPECT_EQ(survivor.desc, "BOLT LTD");
    EXPECT_TRUE(survivor.taxSeenBy.isBlank());
    EXPECT_EQ(db[BVTSUPP].count(), 1U);
}

TEST_F(ReferenceChanges, AMergeIsRefusedWhenBothTenderOrARedCardWouldLift)
{
    add(db, BVTSUPP, compliantSupplier("BOLT"));
    // The good report is later than ACME's bad one of May, so after a merge it would be the latest
    // and the red card would go.
    test::addNarrative(db, "BOLT", "GOOD", Date(2026, 6, 1));
    try {
        changeSupplierReference(db, director, "ACME", "BOLT", true);
        ADD_FAILURE() << "merged";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr("red card"));
    }
    add(db, BVTSUPP, compliantSupplier("CORD"));
    // Both now tender for enquiry 7, which a merged supplier could hold only once. The bad
    // narrative that follows rules out the red card as the reason for the refusal.
    add(db, BVTTDETL, {.tenqNo = test::number(7), .supplier = "CORD"});
    test::addNarrative(db, "CORD", "VBAD", Date(2026, 6, 2));
    try {
        changeSupplierReference(db, director, "ACME", "CORD", true);
        ADD_FAILURE() << "merged";
    } catch (const Refusal& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr("enquiry 7"));
    }
    // Neither refused merge moved any of ACME's rows.
    EXPECT_EQ(rowsNaming("ACME"), 4U);
}

} // namespace
} // namespace borvantis::suppliers
