/*
 * Drives the two tenderer forms, the one that chooses suppliers for an enquiry and the one that
 * edits a single tenderer, and checks both what they show and what they leave in the tables. The
 * fixture stocks a database with one trade, its suppliers and one enquiry; a test adds its own
 * tenderer rows, opens a form through a Driver, works it by clicks and keys, and then reads the
 * rows back. Some tests change the table while a form is open, because a save must keep what
 * others have written meanwhile.
 */
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/choose_tenderers.h"
#include "tenders/forms/tenderer_details.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tenderers.h"

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;

struct TendererForms : ::testing::Test {
    TendererForms()
    {
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        // All four share trade 101 and are preferred, which is what candidatesFor is asked for, so
        // a test starts with exactly these on offer. They are listed in code order, the order the
        // grids are expected to show.
        for (const char* code : {"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"})
            add(db, BVTSUPP,
                {.code = code,
                 .desc = QString(code) + " Ltd",
                 .contact = "Jo",
                 .tfNo = "0117",
                 .costCode = "101",
                 .prefTend = true});
        enquiry = add(db, BVTTENQ,
                      {.code = number(1),
                       .type = onJob,
                       .projectNo = number(1001),
                       .tenderNo = tenderNoOf(number(1), onJob, number(1001)),
                       .costCode = "101"});
    }

    std::unique_ptr<Driver> choose()
    {
        // The candidates are looked up when the lambda runs, so suppliers a test needs must be
        // added before choose() is called. The lambda holds the fixture's pointer, so the Driver
        // must not outlive the test.
        return std::make_unique<Driver>([this] {
            chooseTenderers(pc.context, enquiry, candidatesFor(db, "101", Candidates::preferredOfTrade), true);
        });
    }

    // Reads the table and not the form, so a test can tell a choice on the screen from one that is
    // stored.
    QStringList saved() const
    {
        QStringList codes;
        for (const Tenderer& row : tenderersOf(db, number(1)))
            codes << row.supplier.trimmed();
        return codes;
    }

    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    // Bound to the database inside pc, so it must stay declared after pc: members are initialised
    // in the order of their declaration.
    Database& db = pc.db();
    Stored<TenderEnquiry> enquiry;
};

TEST_F(TendererForms, TheChoiceIsWrittenOnlyAtSaveAndNeverTakesASentTendererOff)
{
    // The sent date is what holds SLATERS in the list. TILERS below has status S but no sent date,
    // and can be taken off.
    add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "SLATERS", .sentDt = Date(2026, 6, 2), .bidPrice = 900});
    const auto kept = add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "TILERS", .status = "S", .bidPrice = 500});
    // Its trade is 202, so it is not on offer and can only come in through the Other Suppliers
    // box.
    add(db, BVTSUPP, {.code = "ELSEWHERE", .desc = "Elsewhere Ltd", .costCode = "202"});

    auto user = choose();
    user->expectForm("Add Tenderers");
    test::expectFitsSmallScreen(*user);
    GridSteps offered(*user, "Available Suppliers");
    GridSteps selected(*user, "Selected Suppliers");
    EXPECT_EQ(offered.column("Ref."), QStringList({"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"}));
    EXPECT_EQ(selected.column("Ref."), QStringList({"SLATERS", "TILERS"}));

    // Two requests to add make the list grow by ANYROOF alone, since a supplier already chosen is
    // not added again.
    user->click(">");
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_Right)); // each arrow has its key
    EXPECT_EQ(selected.column("Ref."), QStringList({"ANYROOF", "SLATERS", "TILERS"})) << "never twice";
    selected.select("SLATERS");
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_Left));
    user->expectMessage("Sorry Cannot Remove Once Tender Sent");
    // With Shift the key acts on the whole list. Removing all skips the sent tenderer silently,
    // where removing it singly gave a message.
    user->press(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Left));
    EXPECT_EQ(selected.column("Ref."), QStringList({"SLATERS"})) << "the sent one stays, without a word";
    user->press(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Right));
    EXPECT_EQ(selected.column("Ref."), QStringList({"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"}));
    // Taking WRIGHTS off again leaves it unchosen here, which sets up the row added behind the
    // form's back below.
    selected.select("WRIGHTS");
    user->click("<");
    EXPECT_EQ(selected.cell("Ref."), "TILERS") << "the row before";
    // NOBODY is no supplier in the table, so adding it leaves the list as it was.
    user->fill("Other Suppliers", "NOBODY");
    user->click("Add");
    user->fill("Other Suppliers", "ELSEWHERE");
    user->click("Add");
    EXPECT_EQ(selected.column("Ref."), QStringList({"ANYROOF", "ELSEWHERE", "SLATERS", "TILERS"}));
    EXPECT_EQ(saved(), QStringList({"SLATERS", "TILERS"})) << "nothing written before saving";

    // Meanwhile another workstation adds a tenderer, which this choice did not know and must leave.
    addTenderer(db, number(1), "WRIGHTS");
    // The save must take off only rows the form knew when it opened. Deleting every stored row
    // that is not selected would lose the new WRIGHTS.
    user->click("Save Selected Tenderers");
    user->expectFinished();
    EXPECT_EQ(saved(), QStringList({"ANYROOF", "ELSEWHERE", "SLATERS", "TILERS", "WRIGHTS"}));
    const Tenderer added = findTenderer(db, number(1), "ANYROOF").value();
    EXPECT_EQ(added.contact.trimmed(), "Jo");
    EXPECT_TRUE(added.status.isBlank());
    EXPECT_TRUE(added.sentDt.isEmpty());
    // TILERS left the list with Remove All and returned with Select All. A save that deleted and
    // inserted it again would lose its bid of 500.
    EXPECT_EQ(db.reread(kept).value().bidPrice, kept.bidPrice) << "taken off and put back: the row as it was";
}

TEST_F(TendererForms, TheWholeRegisterIsOneKeyAway)
{
    auto user = choose();
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_L));
    user->expectForm("Suppliers");
    user->press(Qt::Key_Escape);
    user->expectForm("Add Tenderers");
    user->press(Qt::Key_Escape);
    user->expectFinished();
}

TEST_F(TendererForms, ADoubleClickOnACardOpensTheNarrativesWhereOnTheNameItChooses)
{
    // This narrative gives TILERS its card; the other suppliers have none.
    add(db, BVTNARR, {.nType = "S", .raisedDt = Date(2026, 1, 5), .supplier = "TILERS", .nStatus = "VBAD"});
    auto user = choose();
    EXPECT_TRUE(user->sees("Select All"));
    EXPECT_TRUE(user->sees("Remove All"));
    GridSteps offered(*user, "Available Suppliers");
    GridSteps selected(*user, "Selected Suppliers");
    offered.select("ANYROOF");
    offered.doubleClick("Card");
    EXPECT_TRUE(selected.column("Ref.").isEmpty()) << "no card, nothing to look into";
    offered.select("TILERS");
    offered.doubleClick("Card");
    user->expectForm("Narratives");
    user->click("Close");
    user->expectForm("Add Tenderers");
    EXPECT_TRUE(selected.column("Ref.").isEmpty()) << "looked into, not chosen";
    // No row is selected again first, so this also shows that the grid kept its place on TILERS
    // while the narratives were open.
    offered.doubleClick("Ref.");
    EXPECT_EQ(selected.column("Ref."), QStringList({"TILERS"}));
}

TEST_F(TendererForms, RemovingWritesOnlyAtSaveAndClosingDiscardsTheChoice)
{
    // Without a sent date the row can be removed, as the second half of the test needs.
    add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "TILERS"});
    {
        // The inner scope destroys the first Driver before a second one opens the same form.
        auto user = choose();
        user->click(">>");
        user->click("Close");
        user->expectFinished();
    }
    EXPECT_EQ(saved(), QStringList({"TILERS"}));
    auto user = choose();
    user->click("<<");
    user->click("Save Selected Tenderers");
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(TendererForms, ADoubleClickOnACardOpensTheSuppliersNarrativesAndOnAnyOtherCellSelects)
{
    add(db, BVTNARR,
        {.nType = "S", .raisedBy = "ANN", .raisedDt = Date(2026, 6, 1), .supplier = "TILERS", .nStatus = "VBAD"});
    auto user = choose();
    GridSteps offered(*user, "Available Suppliers");
    GridSteps selected(*user, "Selected Suppliers");
    offered.select("ANYROOF");
    offered.doubleClick("Card");
    user->expectForm("Add Tenderers");
    EXPECT_TRUE(selected.column("Ref.").isEmpty()) << "a row without a card has no such action";

    offered.select("TILERS");
    offered.doubleClick("Card");
    user->expectForm("Narratives");
    user->press(Qt::Key_Escape);
    user->expectForm("Add Tenderers");
    EXPECT_TRUE(selected.column("Ref.").isEmpty()) << "reading the card chooses nobody";
    offered.doubleClick("Description");
    EXPECT_EQ(selected.column("Ref."), QStringList({"TILERS"})) << "a red card is shown, not enforced";
}

TEST_F(TendererForms, TheDetailsWriteOnlyWhatTheUserChangedSoAStatusWrittenElsewhereStands)
{
    // The required date, flag and tenderBy are not touched in the form and must survive the save;
    // score and bid are overwritten.
    const auto tenderer = add(db, BVTTDETL,
                              {.tenqNo = number(1),
                               .supplier = "SLATERS",
                               .contact = "Jo",
                               .reqdDt = Date(2026, 6, 9),
                               .score = 70,
                               .flag = true,
                               .bidPrice = 900,
                               .tenderBy = "Portal"});
    Driver user([&] { tendererDetails(pc.context, enquiry, tenderer); });
    user.expectForm("Edit Tenderer Details");
    test::expectFitsSmallScreen(user);
    EXPECT_EQ(user.focused(), "Date Returned");
    EXPECT_EQ(user.value("Tender Enquiry No."), "1/JOB/1001");
    user.click("Today");
    EXPECT_EQ(user.value("Date Returned"), pc.context.dateText(pc.context.today()));
    EXPECT_TRUE(user.value("Date Sent").isEmpty()) << "Today fills only the return";
    user.fill("Total 'Bid price'", "12345.67");
    user.fill("Tech. Eval. Score (%)", "85.5");

    // Meanwhile the portal records the tenderer's status.
    Tenderer portal = db.reread(tenderer).value();
    // The form was opened while the status was blank and still holds that blank when it saves.
    portal.status = "S";
    changeTenderer(db, {tenderer, portal});
    user.click("Save Details");
    user.expectFinished();

    const Tenderer saved = db.reread(tenderer).value();
    EXPECT_EQ(saved.status, "S") << "not wiped by the form's stale blank";
    EXPECT_EQ(saved.retnDt, pc.context.today());
    EXPECT_EQ(saved.bidPrice.toGrouped(), "12,345.67");
    EXPECT_EQ(saved.score, 86) << "to the nearest whole number";
    EXPECT_TRUE(saved.flag);
    EXPECT_EQ(saved.reqdDt, Date(2026, 6, 9));
    EXPECT_EQ(saved.tenderBy.trimmed(), "Portal");
}

TEST_F(TendererForms, AScoreThatRoundsPast999IsRefusedAndNothingIsStored)
{
    const auto tenderer = add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "SLATERS", .score = 50});
    // A stored value of 0 marks a refusal and is never expected in the table. 999.5 would round to
    // 1000, while 999.4 rounds to 999. The refused case comes first, while the score is still the
    // original 50.
    for (const auto& [typed, stored] : std::vector<std::pair<QString, int>>{{"999.5", 0}, {"999.4", 999}}) {
        SCOPED_TRACE(typed.toStdString());
        Driver user([&] { tendererDetails(pc.context, enquiry, db.reread(tenderer).value()); });
        user.fill("Tech. Eval. Score (%)", typed);
        user.click("Save Details");
        // A refusal keeps the form open with the focus on the score, so it has to be closed by
        // hand; an accepted save ends it.
        if (stored == 0) {
            user.expectMessage("Sorry the 'Tech. Eval. Score (%)' must be less than 999.5");
            EXPECT_EQ(user.focused(), "Tech. Eval. Score (%)");
            user.click("Close");
            EXPECT_EQ(db.reread(tenderer).value().score, 50);
        } else {
            EXPECT_EQ(db.reread(tenderer).value().score, stored);
        }
        user.expectFinished();
    }
}

TEST_F(TendererForms, ABidWiderThanItsColumnIsNeverStoredCutShort)
{
    // The sign takes one of the column's places, so the box holds no more than the column can.
    const auto tenderer = add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "SLATERS", .bidPrice = 900});
    Driver user([&] { tendererDetails(pc.context, enquiry, tenderer); });
    // This is 13 characters with sign and point, one more than the 12 of Number<12, 2>.
    user.fill("Total 'Bid price'", "-999999999.99");
    // Read before saving, as the form is gone afterwards. Whatever the box kept of the typing is
    // what must be stored.
    const QString shown = user.value("Total 'Bid price'");
    user.click("Save Details");
    user.expectFinished();
    const Tenderer saved = db.reread(tenderer).value();
    EXPECT_TRUE(saved.bidPrice.fits(Number<12, 2>::width, 2));
    EXPECT_EQ(saved.bidPrice.toGrouped(), shown.trimmed()) << "stored as shown";
}

TEST_F(TendererForms, ATendererThatHasGoneShowsBlankAndSavesNothing)
{
    const auto tenderer = add(db, BVTTDETL, {.tenqNo = number(1), .supplier = "SLATERS", .contact = "Jo"});
    deleteTenderer(db, tenderer);
    // The copy handed over still says Jo, so a blank contact shows that the form goes by the table
    // and not by the copy.
    Driver user([&] { tendererDetails(pc.context, enquiry, tenderer); });
    EXPECT_TRUE(user.value("Supplier Contact").isEmpty());
    // Gives the save a change to write; without one, an empty table would prove nothing.
    user.fill("Supplier Contact", "Someone");
    user.click("Save Details");
    user.expectFinished();
    EXPECT_TRUE(tenderersOf(db, number(1)).isEmpty()) << "not recreated";
}

} // namespace
} // namespace borvantis::tenders
