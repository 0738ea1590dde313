#include "contracts/forms/contract_form.h"
#include "contracts/rules/editing.h"
#include "contracts/rules/signing.h"
#include "platform/os/watched_file_system.h"
#include "support/forms/grid_steps.h"
#include "support/variations/contract_desk.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

// The figures used below follow from a let value of 10,000 and a sell cost of 12,500, which give a
// margin of 2,500 before variations. Tests that need an incomplete or signed contract change the
// row first and then call open().
class EditContract : public ContractDesk {
protected:
    EditContract()
    {
        add(pc.db(), BVTCCOD, {.code = "DRN", .descrip = "Drainage"});
        contract = change(pc.db(), contract, [](Contract& row) {
            row.descrip = "DRAINAGE";
            row.date = {2026, 6, 1};
            row.signatory = "BOB";
            row.costCode = "DRN";
            row.endDt = {2026, 9, 30};
            row.retPeriod = 12;
            row.labour = row.citbLevy = true;
        });
    }

    std::unique_ptr<Driver> open(Workstation& at, const Stored<Contract>& shown)
    {
        at.context.destinations.set(contracts::to::supplierDetails, [](Context&, const auto&) { return true; });
        // Stands in for the supplier register: it notes how the register was asked to open and
        // answers ACME at once, so a test can check the request without driving a second form.
        at.context.destinations.set(contracts::to::pickAnySupplier,
                                    [this](Context&, const suppliers::SupplierPick& pick) {
                                        picks.push_back(pick);
                                        return std::optional<Text<10>>("ACME");
                                    });
        // shown is copied into the lambda but the workstation is held by reference, so the
        // workstation must outlive the driver. saved is assigned only when editContract returns,
        // so read it after expectFinished().
        return std::make_unique<Driver>([&at, shown, this] { saved = contracts::editContract(at.context, shown); });
    }

    // Stays empty when the form is left without saving.
    std::optional<Stored<Contract>> saved;
    std::vector<suppliers::SupplierPick> picks;
};

TEST_F(EditContract, ANewNumberGoesWithTheVariationsPaymentsAndAppendixButMustBeFree)
{
    // Occupies number 61 so that the first renumbering is refused; 60 is free and the second one
    // goes through.
    add(pc.db(), BVTCONT, {.code = number(61), .cType = "SC"});
    add(pc.db(), BVTVARI,
        {.contract = contract.code,
         .identNo = "0000000001",
         .serialNo = "0000000001",
         .vType = "VO",
         .vStatus = "INI",
         .suppCost = 300});
    add(pc.db(), BVTPAYA, {.contract = contract.code, .identNo = "0000000001", .pStatus = "INI"});
    add(pc.db(), BVTAPPX, {.cType = "SC", .contract = contract.code, .itemNo = "1.1"});
    auto user = open(pc, contract);
    EXPECT_EQ(user->caption(), "Edit Sub-Contract");
    EXPECT_EQ(user->focused(), "Supplier");
    // 12,500 plus the variation's 300 is 12,800; less the let value of 10,000 that leaves the
    // margin of 2,800 expected further down and stored in contingcy.
    EXPECT_EQ(user->value("Estimated Final Value"), "12,800.00"); // the sell cost with the variation's
    user->fill("Order No.", "61");
    user->click("Save  Changes");
    user->expectMessage("The 'Contract/Order No.' already exists");
    EXPECT_EQ(user->focused(), "Order No.");
    user->fill("Order No.", "60");
    EXPECT_EQ(user->value("Ref. No."), "1001/SC/60/DRN");
    EXPECT_EQ(user->value("Estimated Final Value"), "12,800.00"); // the variation is still the contract's
    EXPECT_EQ(user->value("Margin"), "2,800.00");
    user->fill("Supplier", contract.supplier.trimmed()); // not taken for a second order of the same supplier
    user->click("Save  Changes");
    completeReview(*user);
    user->expectFinished();

    EXPECT_EQ(now(contract).code, number(60));
    EXPECT_EQ(now(contract).contractNo, Text<24>("1001/SC/60/DRN"));
    EXPECT_EQ(now(contract).contingcy, Decimal(2800));
    // Nothing may remain under 57 and one row of each kind must be found under 60, which shows
    // that the rows were moved and not copied.
    EXPECT_TRUE(variationsOf57().empty());
    EXPECT_TRUE(paymentsOf57().empty());
    EXPECT_EQ(pc.db()[BVTVARI].by(tags::BVTVARI1).under(number(60)).count(), 1U);
    EXPECT_EQ(pc.db()[BVTPAYA].by(tags::BVTPAYA1).under(number(60)).count(), 1U);
    EXPECT_EQ(pc.db()[BVTAPPX].by(tags::BVTAPPX1).under(Text<3>("SC"), number(60)).count(), 1U);
}

TEST_F(EditContract, ANegativeMarginIsQuestionedAndYesGoesBackToTheSellCost)
{
    auto user = open(pc, contract);
    // 12,500 less 13,000 gives the margin of -500.
    user->fill("Let Value", "13,000");
    EXPECT_EQ(user->value("Margin"), "-500.00");
    user->click("Save  Changes");
    // Yes abandons the save and puts the focus on the sell cost. The figures are left alone, so
    // the next save asks again, and No then accepts the negative margin.
    user->expectMessage("The 'Margin' is now less than Zero - do you want to alter the 'Sell-Cost'?", "Yes");
    EXPECT_EQ(user->focused(), "'Sell Cost'");
    user->click("Save  Changes");
    user->expectMessage("The 'Margin' is now less than Zero", "No");
    completeReview(*user);
    user->expectFinished();
    EXPECT_EQ(now(contract).contingcy, Decimal(-500));
    EXPECT_EQ(now(contract).finValue, Decimal(13'000));
}

TEST_F(EditContract, TheLevyIsDeductedOnlyFromALabourOnlyContract)
{
    // citbLevy is still true from the fixture. The box must show it as off and disabled at once,
    // and saving must clear the stored value as well.
    contract = change(pc.db(), contract, [](Contract& row) { row.labour = false; }); // a levy left by old data
    auto user = open(pc, contract);
    EXPECT_FALSE(user->isTicked("Deduct CITB Levy of 1.5%"));
    EXPECT_FALSE(user->isEnabled("Deduct CITB Levy of 1.5%"));
    user->click("Save  Changes");
    user->expectMessage("Have you considered whether or not this is a 'Labour Only' Sub-contract?", "Yes");
    completeReview(*user);
    user->expectFinished();
    EXPECT_FALSE(now(contract).citbLevy);
}

TEST_F(EditContract, ASignatureGivenWhileTheFormWasOpenWinsOverTheEdit)
{
    auto user = open(pc, contract);
    user->fill("Let Value", "9,000");
    // A second workstation signs the contract after this form has loaded it. The save has to
    // notice that and refuse, so the let value stays at 10,000 instead of the 9,000 typed.
    Workstation& other = elsewhere({.nameRef = "BOB", .signatory = true});
    ASSERT_EQ(contracts::sign(other.db(), contract, other.context.user, other.context.today(),
                              contracts::SupplierCheck::passed),
              contracts::Signing::done);
    user->click("Save  Changes");
    user->expectMessage("This Sub-Contract has been approved by someone else - Unable to Save");
    user->click("Quit");
    user->expectFinished();
    EXPECT_EQ(now(contract).letValue, Decimal(10'000));
    EXPECT_EQ(now(contract).approvedBy, Text<8>("BOB"));
}

TEST_F(EditContract, AChosenSupplierMustBeInsuredAndApprovedByADirector)
{
    // Each of these suppliers fails one check only: NOCOVER has been seen by a director but has no
    // insurance date, UNSEEN is insured but nobody has seen it. The message therefore tells which
    // check refused it.
    add(pc.db(), BVTSUPP, {.code = "NOCOVER", .taxSeenBy = "BOB"});
    add(pc.db(), BVTSUPP, {.code = "UNSEEN", .insurExp = {2027, 1, 1}});
    auto user = open(pc, contract);
    user->fill("Supplier", "nocover");
    user->expectMessage("The 'Supplier' has no insurance details - or they expire within 7 days");
    EXPECT_EQ(user->focused(), "Supplier");
    EXPECT_TRUE(user->isTicked("DEMO CONSTRUCTION LTD Supervision Required (H & Safety)")); // no safety review
    user->fill("Supplier", "unseen");
    user->expectMessage("The 'Supplier' has not been approved by a Director");
    user->fill("Supplier", "acme"); // accepted, it lets the focus go on to its search button and "All"
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Pick a supplier by trade");
    // Meanwhile its insurance is found to have lapsed. A click back from the button into the box, which the form
    // still holds as current, and Tab vet it again.
    const Stored<Supplier> acme = pc.db()[BVTSUPP].by(tags::BVTSUPP).find("ACME").value();
    change(pc.db(), acme, [](Supplier& row) { row.insurExp = {2026, 1, 1}; });
    user->click("Supplier");
    user->press(Qt::Key_Tab);
    user->expectMessage("The 'Supplier' has no insurance details - or they expire within 7 days");
    EXPECT_EQ(user->focused(), "Supplier");
    // acme still holds the row as first read, with the original expiry date, while now(acme)
    // fetches the row as it stands after the change above.
    change(pc.db(), now(acme), [&](Supplier& row) { row.insurExp = acme.insurExp; });
    user->fill("Supplier", "acme");
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Pick a supplier by trade");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "All");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "Description");
    EXPECT_FALSE(user->isTicked("DEMO CONSTRUCTION LTD Supervision Required (H & Safety)"));
    user->click("Quit");
    user->expectFinished();
}

TEST_F(EditContract, FromTheFirstSignatureOnItOnlyShows)
{
    // Only the second approval is set, so this shows that either signature alone is enough to lock
    // the form.
    contract = change(pc.db(), contract, [](Contract& row) { row.approv2dBy = "BOB"; }); // the first withdrew
    auto user = open(pc, contract);
    EXPECT_FALSE(user->has("Save  Changes"));
    EXPECT_FALSE(user->isEnabled("Let Value"));
    EXPECT_FALSE(user->isEnabled("Supplier"));
    EXPECT_EQ(user->focused(), "Description");
    EXPECT_EQ(user->value("2nd Approval"), "BOB");
    // What could not be kept cannot be typed either.
    const QString description = user->value("Description");
    user->typeText("MORE WORK");
    EXPECT_EQ(user->value("Description"), description);
    for (const char* box : {"Description", "Commence Works By", "Retention %", "Dir. Responsible",
                            "'Labour Only' Sub-Contract ?", "Workscope"}) {
        auto* line = qobject_cast<QLineEdit*>(&user->widget(box));
        auto* memo = qobject_cast<QPlainTextEdit*>(&user->widget(box));
        // Line and memo boxes must be read-only; a widget of another kind, such as a tick box, has
        // no such state here and must be disabled instead.
        EXPECT_TRUE(line ? line->isReadOnly() : memo ? memo->isReadOnly() : !user->widget(box).isEnabled()) << box;
    }
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_FALSE(saved);
}

TEST_F(EditContract, ANewNumberTakesTheContractsOwnDocumentRegisterWithIt)
{
    Companions companions(pc.db());
    companions.withUsualJobs();
    const auto document = [&](const QString& type, int code, const QString& drawing) {
        add(companions.quennick, QRVDOCS,
            {.dType = type, .code = number(code), .madeBy = "ARCH", .clientDrg = drawing});
    };
    document("SC", 57, "D-101");
    document("SC", 57, "D-102");
    document("JOB", 1001, "D-101"); // the job's register stays as it is
    document("PO", 57, "P-1");      // another type's order 57
    const auto registerOf = [&](const QString& type, int code) {
        QStringList drawings;
        for (const RegisteredDocument& row :
             companions.quennick[QRVDOCS].by(tags::QRVDOCS1).under(Text<3>(type), number(code)))
            drawings << row.clientDrg.trimmed();
        return drawings;
    };

    add(pc.db(), BVTCONT, {.code = number(61), .cType = "SC"});
    Contract taken = contract;
    taken.code = number(61);
    // 61 already exists, so the save throws. The contract and its register are in different
    // databases, and the register must not have been moved before the refusal.
    EXPECT_THROW(contracts::saveContract(pc.db(), contract, taken, pc.context.user), Refusal);
    EXPECT_EQ(registerOf("SC", 57), (QStringList{"D-101", "D-102"})); // a refused save moves nothing

    Contract renumbered = contract;
    renumbered.code = number(60);
    // The loaded row is passed beside the edited one, which gives the save both the old number to
    // move from and the new one to move to.
    contracts::saveContract(pc.db(), contract, renumbered, pc.context.user);
    EXPECT_TRUE(registerOf("SC", 57).isEmpty());
    EXPECT_EQ(registerOf("SC", 60), (QStringList{"D-101", "D-102"}));
    EXPECT_EQ(registerOf("JOB", 1001), QStringList{"D-101"});
    EXPECT_EQ(registerOf("PO", 57), QStringList{"P-1"});
}

TEST_F(EditContract, ARenumberingCutShortAtAnyCallLeavesTheContractAndItsDocumentsUnderOneNumber)
{
    Companions companions(pc.db());
    companions.withUsualJobs();
    add(companions.quennick, QRVDOCS, {.dType = "SC", .code = number(57), .madeBy = "ARCH", .clientDrg = "D-101"});
    const auto documentsUnder = [&](const Text<10>& code) {
        return companions.quennick[QRVDOCS].by(tags::QRVDOCS1).under(Text<3>("SC"), code).count();
    };
    add(pc.db(), BVTVARI, {.contract = contract.code, .identNo = "0000000001", .vType = "VO", .vStatus = "INI"});

    // Each run moves the contract to the other number, and its calls fail from the one cut on: once only, or from
    // then on, as for a workstation that has died.
    for (const bool dies : {false, true}) {
        // Moves the failure one call further on each run and ends once a run makes fewer calls
        // than cut, meaning that nothing failed. If a save takes 5 calls, cuts 1 to 5 each
        // interrupt it and cut 6 completes and stops the loop.
        for (std::uint64_t cut = 1;; ++cut) {
            SCOPED_TRACE(testing::Message() << (dies ? "died" : "failed") << " at call " << cut);
            const Stored<Contract> loaded = now(contract);
            Contract edited = loaded;
            // Aims at whichever of 57 and 60 the contract does not have now, so a run can start
            // from where the last one ended without resetting the data.
            edited.code = loaded.code == number(57) ? number(60) : number(57);
            os::WatchedFileSystem files(os::unsyncedFileSystem());
            std::uint64_t calls = 0;
            // Local to the run; it hides the fixture's member of the same name.
            bool saved = false;
            {
                Database cutShort(pc.db().path(), {.files = &files, .patience = std::chrono::milliseconds(200)});
                // Set after the database has been opened, so opening is not counted and cut 1 is
                // the first call after it. The block closes cutShort before the results are read
                // through pc.db().
                files.beforeCall = [&](os::FileCall call, const QString& path) {
                    // The count goes up before it is compared. With cut at 3, calls 1 and 2 pass
                    // and call 3 throws; call 4 passes again after a single failure but throws
                    // when the workstation has died. Unlocking is neither counted nor made to
                    // fail.
                    if (call != os::FileCall::unlock && (++calls == cut || (dies && calls > cut)))
                        throw os::FileError(path + " cannot be reached");
                };
                try {
                    contracts::saveContract(cutShort, loaded, edited, pc.context.user);
                    saved = true;
                } catch (const Failure&) {
                }
            }
            const Text<10> found = now(contract).code;
            // After a single failure the number must agree with whether the save returned
            // normally. After a death either number is accepted, but the contract, its document
            // and its variation must still share it.
            if (!dies) {
                EXPECT_EQ(found, saved ? edited.code : loaded.code);
            }
            const Text<10> other = found == number(57) ? number(60) : number(57);
            EXPECT_EQ(documentsUnder(found), 1U);
            EXPECT_EQ(documentsUnder(other), 0U);
            EXPECT_EQ(pc.db()[BVTVARI].by(tags::BVTVARI1).under(found).count(), 1U);
            if (calls < cut || HasFailure())
                break;
        }
    }
}

TEST_F(EditContract, AllOpensTheSupplierRegisterWhereARedCardCannotBePicked)
{
    contract = change(pc.db(), contract, [](Contract& row) { row.supplier = {}; });
    auto user = open(pc, contract);
    user->click("All");
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_EQ(picks[0].startAt, Text<10>(QString(10, '-'))); // no supplier yet: the register starts at its first
    // Unlike the search for an existing contract, choosing a supplier for one must not allow a red
    // card.
    EXPECT_FALSE(picks[0].enablePickBad);
    EXPECT_EQ(user->value("Supplier"), "ACME");
    user->click("Quit");
    user->expectFinished();
}

TEST_F(EditContract, TheSearchByTradeOffersOnlyTheSuppliersLinkedToTheTrade)
{
    // A new contract is also offered the suppliers whose default cost code is the trade; a changed one is not.
    add(pc.db(), BVTSUPP, {.code = "DEFAULTED", .desc = "DEFAULTED DRAINS", .costCode = "DRN"});
    // Each supplier can be reached in one way only: DEFAULTED through its own cost code, LINKED
    // through the BVTSTRA row, since its cost code is a different trade.
    add(pc.db(), BVTSUPP, {.code = "LINKED", .desc = "LINKED DRAINS", .costCode = "BRK"});
    add(pc.db(), BVTSTRA, {.trade = "DRN", .supplier = "LINKED"});
    pc.context.destinations.set(contracts::to::supplierDetails, [](Context&, const auto&) { return true; });
    for (const bool adding : {true, false}) {
        Driver user([&] {
            adding ? contracts::addContract(pc.context, {.code = "SC", .descrip = "Sub-Contract"})
                   : contracts::editContract(pc.context, contract);
        });
        user.clickBeside("Supplier");
        GridSteps(user).select("Drainage");
        user.click("Select Cost Code");
        const QStringList offered = GridSteps(user).column("Ref. Code");
        EXPECT_TRUE(offered.contains("LINKED")) << adding;
        // DEFAULTED must be offered when adding and be absent when editing, so the flag itself is
        // the expected value.
        EXPECT_EQ(offered.contains("DEFAULTED"), adding);
        user.press(Qt::Key_Escape);
        user.click("Quit");
        user.expectFinished();
    }
}

} // namespace
} // namespace borvantis::test
