/*
 * Follows suppliers through a chain of forms, where what one step stores decides what the next may
 * do. The long test adds a supplier, gives it trades, approves it, puts it under a red card, sees
 * it refused by two pickers and then renames it; its steps build on one another and cannot be
 * reordered. The short one holds the same red card against a caller that allows such a pick and
 * one that does not. The database, the grid and the mails sent are compared along the way.
 */
#include "common/colours.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/supplier_trades.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/suppliers/party_steps.h"
#include "support/suppliers/suppliers.h"
#include "tables/parameters.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using suppliers::pickSupplier;

class SupplierJourney : public testing::Test {
protected:
    SupplierJourney()
    {
        add(pc.db(), BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
        add(pc.db(), BVTCCOD, {.code = " 50", .descrip = "Roofing"});
        // One address to a line; a red card is mailed to them one by one, so two lines make two
        // mails.
        setNotesByRef(pc.db(), parameter::valueAndNarrativeMail, "alerts@firm.example\r\nqs@firm.example");
    }

    // Reads the row afresh at each call, so a check sees what the form has just saved. The code
    // must be in the register, as the found row is unwrapped straight away.
    Stored<Supplier> stored(const QString& code) const
    {
        return pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>(code)).value();
    }

    // Fills in the adding form page by page and ends back on the register. The first attempt stops
    // at the absent default cost code, which shows that the form keeps what was typed, and the
    // addresses come back joined by a bare comma in place of the semicolon and space.
    void addAcme(Driver& user)
    {
        startAddingParty(user, "Adding Supplier Details",
                         {.code = "acme",
                          .name = "Acme Groundworks",
                          .address = "1 Quay Road",
                          .contact = "Jo Bloggs",
                          .telephone = "0117 496 0000",
                          .email = "jo@acme.example; site@acme.example"});
        EXPECT_EQ(user.expectMessage("You Must Complete a 'Default Cost Code'"), "Problem");
        user.click("Address & Contacts");
        EXPECT_EQ(user.value("E-Mail"), "jo@acme.example,site@acme.example");
        user.click("Tax / Insurance Details");
        user.choose("'Default' Cost Code", "42");
        user.type("Insurance (Public Limit)", "Zurich 10m");
        user.type("Expiry#2", "31/03/2027");
        // Exempt needs no date from the user: it stores the word EXEMPT and sets the tax expiry to
        // 31 December 2099.
        user.click("Exempt");
        user.click("ISO / H & S / Competency");
        user.choose("Reviewed by", "ANN");
        user.choose("QA Status", "OT");
        user.type("Date Reviewed", "01/06/2026");
        user.click("N/A");
        user.click("Save");
        user.expectForm("Suppliers");
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(SupplierJourney, AddApproveRedCardRefuseRenameAndTheCardFollows)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    addAcme(user);
    // The code was typed in small letters and is stored in capitals.
    EXPECT_EQ(grid.cell("Ref."), "ACME");
    EXPECT_EQ(grid.colour("Description"), QColor(rgbOf(RowColor::yellow)));
    EXPECT_EQ(stored("ACME").taxExmpt, "EXEMPT");
    // No delivery address was passed in, so the main address has been taken over for it.
    EXPECT_EQ(stored("ACME").delAddress, "1 Quay Road");
    EXPECT_EQ(stored("ACME").email, "jo@acme.example,site@acme.example");
    EXPECT_EQ(stored("ACME").taxExp, Date(2099, 12, 31));

    user.type("Trade 1", "42");
    user.type("Trade 2", "50");
    // Leaving the box is what saves the trade and fills in its description, so the last one typed
    // needs this Tab.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.value("Trade 1 Description"), "Groundworks");
    // Links hold the code with a leading space, so the 50 typed above is looked up as " 50".
    EXPECT_EQ(suppliers::suppliersOfTrade(pc.db(), " 50", suppliers::TradeSearch::linksOnly).size(), 1U);

    user.click("Mark 'Approved By Dir.'");
    user.expectForm("Signatory Password");
    user.type("Password", "SECRET");
    user.click("Ok");
    EXPECT_EQ(user.expectMessage("Approved By Director"), "Approved");
    // The approval is written under the name of the user logged in, and the button turns into its
    // opposite.
    EXPECT_EQ(grid.cell("Stat"), "tick");
    EXPECT_EQ(stored("ACME").taxSeenBy, "ANN");
    EXPECT_TRUE(user.has("Mark 'Unapproved'"));

    user.click("Narratives");
    user.expectForm("Narratives");
    user.click("Add Comment");
    user.expectForm("Add Narrative");
    user.choose("General Status", "'Red Carded'");
    user.type("Narrative", "Walked off site at Quay Road.");
    user.click("Save Comment");
    user.expectNotice("Sending Emails to :\nalerts@firm.example");
    user.expectForm("Narratives");
    ASSERT_EQ(pc.mailer.sent.size(), 2U);
    EXPECT_EQ(pc.mailer.sent[0].mail.recipients, QStringList({"alerts@firm.example"}));
    EXPECT_EQ(pc.mailer.sent[1].mail.recipients, QStringList({"qs@firm.example"}));
    EXPECT_EQ(pc.mailer.sent[0].mail.subject, "Issued Red Card for Supplier : ACME by ANN on 15/06/2026 at 09:00:00");
    EXPECT_THAT(pc.mailer.sent[0].mail.body.toStdString(), testing::HasSubstr("Walked off site"));
    user.click("Close");
    // The register must show the new card at once, without being opened again.
    EXPECT_EQ(grid.cell("Card"), "red_card");
    EXPECT_TRUE(user.has("*Narratives"));
    user.press(Qt::Key_Escape);
    user.expectFinished();

    std::optional<Text<10>> picked;
    // The lambda assigns picked when the picker returns, so it may be read only after
    // expectFinished.
    Driver contractForm([&] { picked = pickSupplier(pc.context, {.startAt = "ACME", .enablePickBad = false}); });
    contractForm.click("Select Supplier");
    contractForm.expectForm("Suppliers");
    contractForm.press(Qt::Key_Escape);
    contractForm.expectFinished();
    EXPECT_FALSE(picked);

    Driver byTrade([&] { picked = suppliers::pickSupplierByTrade(pc.context); });
    GridSteps trades(byTrade);
    trades.select("Roofing");
    byTrade.click("Select Cost Code");
    byTrade.expectForm("Approved Suppliers with Trade/Skill :  50 - Roofing");
    // The list by trade still shows a red carded supplier, with its card, and refuses it at the
    // moment of selection.
    EXPECT_EQ(GridSteps(byTrade).cell("Carded"), "red_card");
    byTrade.click("Select Supplier");
    byTrade.expectForm("SelSupplier");
    byTrade.press(Qt::Key_Escape);
    byTrade.expectFinished();
    EXPECT_FALSE(picked);

    Driver again([&] { suppliers::runSuppliers(pc.context); });
    GridSteps registerGrid(again);
    again.click("Change Supplier Reference");
    again.expectForm("Changing Supplier Reference");
    again.type("New Supplier Ref.", "acmegw");
    // The button on the register and the one that confirms the change have the same caption; this
    // click is the second of the two.
    again.click("Change Supplier Reference");
    again.expectMessage("Change Supplier Ref.", "Yes");
    EXPECT_EQ(again.expectMessage("Supplier Reference Changed"), "Done");
    again.expectForm("Suppliers");
    EXPECT_EQ(registerGrid.cell("Ref."), "ACMEGW");
    // The card comes from the narratives and the trades from their links, so both showing under
    // ACMEGW proves that the rows tied to the old code were moved along.
    EXPECT_EQ(registerGrid.cell("Card"), "red_card");
    EXPECT_EQ(again.value("Trade 2 Description"), "Roofing");
    again.press(Qt::Key_Escape);
    again.expectFinished();
}

TEST_F(SupplierJourney, ARedCardedSupplierCanBePickedOnlyWhereTheCallerAllows)
{
    add(pc.db(), BVTSUPP, compliantSupplier("ACME"));
    add(pc.db(), BVTSUPP, compliantSupplier("BOLT", "BOLT FIXINGS"));
    addNarrative(pc.db(), "ACME", "VBAD", Date(2026, 6, 1));
    std::optional<Text<10>> picked;
    // The refusing caller goes first, so that the pick allowed in the second round is what remains
    // in picked for the check below the loop.
    for (const bool allowed : {false, true}) {
        Driver user([&] { picked = pickSupplier(pc.context, {.startAt = "AC", .enablePickBad = allowed}); });
        GridSteps(user).doubleClick("Ref.");
        // A refused double click leaves the picker open, and it has to be closed by hand before
        // the call can end.
        if (!allowed) {
            user.expectForm("Suppliers");
            user.press(Qt::Key_Escape);
        }
        user.expectFinished();
        EXPECT_EQ(picked.has_value(), allowed);
    }
    EXPECT_EQ(picked, Text<10>("ACME"));

    // A start made of dashes matches no code, and the picker opens on the first row. Picked still
    // holds ACME from the loop, so this also shows that Escape clears the earlier result.
    Driver filler([&] { picked = pickSupplier(pc.context, {.startAt = QString(99, '-')}); });
    EXPECT_EQ(GridSteps(filler).cell("Ref."), "ACME");
    filler.press(Qt::Key_Escape);
    filler.expectFinished();
    EXPECT_FALSE(picked);
}

} // namespace
} // namespace borvantis::test
