/*
 * Works the tender enquiry register, its add, edit and copy forms and the enquiry picker by their
 * button names and field labels, then checks both what is on screen and what is in the database.
 * The places the register leads on to are replaced by recorders that append to one list, which
 * shows where a click led, for which enquiry and which tenderer. Work at another desk is imitated
 * by writing to the database while a form is open. Jobs, enquiries and clients come from companion
 * tables, and some tests drop these to see the forms carry on without them.
 */
#include "common/passwords.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/sel_enquiry.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tender_register.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/tenderers.h"

#include <QFile>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;

// Gives each test the usual companion jobs, one cost code and two suppliers under it. Only SLATERS
// has prefTend set, and the expected offers name SLATERS alone, so ANYROOF is there to show that a
// supplier without the mark is left out.
struct TenderForms : ::testing::Test {
    TenderForms()
    {
        companions.withUsualJobs();
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        add(db, BVTSUPP, {.code = "SLATERS", .desc = "Slaters Ltd", .costCode = "101", .prefTend = true});
        add(db, BVTSUPP, {.code = "ANYROOF", .desc = "Any Roof Ltd", .costCode = "101"});
        fakePlaces();
    }

    /// Each place still to come records what it was handed.
    void fakePlaces()
    {
        // A later set for the same place replaces the recorder, which is how the test of the sent
        // cross puts in its own steps.
        auto& table = pc.context.destinations;
        table.set(to::chooseTenderers, [this](Context&, const Stored<TenderEnquiry>& enquiry,
                                              const std::vector<Stored<Supplier>>& offered, bool registerOpen) {
            QStringList codes;
            for (const Supplier& supplier : offered)
                codes << supplier.code.str();
            reached << "choose " + enquiry.code.trimmed() + " " + codes.join(',') + (registerOpen ? " open" : "");
        });
        table.set(to::tendererDetails,
                  [this](Context&, const Stored<TenderEnquiry>& enquiry, const Stored<Tenderer>& who) {
                      reached << "details " + enquiry.code.trimmed() + " " + who.supplier.str();
                  });
        for (const auto* place : {&to::appendix, &to::documentRegister, &to::schedule}) {
            // The lambda keeps the pointer to the place and not the loop variable, which is gone
            // by the time a button is clicked.
            table.set(*place, [this, place](Context&, const Stored<TenderEnquiry>& enquiry) {
                reached << QString(place->name()) + " " + enquiry.code.trimmed();
            });
        }
        for (const auto* place : {&to::enquiryPrints, &to::portal}) {
            table.set(*place, [this, place](Context&, const Stored<TenderEnquiry>& enquiry,
                                            const std::optional<Stored<Tenderer>>& who) {
                reached << QString(place->name()) + " " + enquiry.code.trimmed() + " " +
                               (who ? who->supplier.str() : QString("none"));
            });
        }
        table.set(to::tenderChart, [this](Context&, const auto&) { reached << "chart"; });
    }

    // Stores an enquiry directly, without the form. Its values differ from the form's defaults on
    // purpose of comparison: time 10:30 against 12:00, and status "L", shown as "Let", against
    // "Pending Issue".
    Stored<TenderEnquiry> enquiry(int code, int job = 1001)
    {
        return add(db, BVTTENQ,
                   {.code = number(code),
                    .type = onJob,
                    .projectNo = number(job),
                    .tenderNo = tenderNoOf(number(code), onJob, number(job)),
                    .raisedBy = "ANN",
                    .signatory = "ANN",
                    .raisedDt = Date(2026, 6, 1),
                    .descrip = "QUAY ROAD, BRISTOL",
                    .costCode = "101",
                    .status = "L",
                    .reqDate = Date(2026, 6, 8),
                    .reqTime = "10:30"});
    }

    Stored<Tenderer> tenderer(int code, const char* supplier)
    {
        return add(db, BVTTDETL, {.tenqNo = number(code), .supplier = supplier, .contact = "Jo"});
    }

    // Reads the row again from the database, so a check sees what was written and not the copy the
    // test was handed when it added the row.
    Tenderer stored(const Stored<Tenderer>& row) const { return db.reread(row).value(); }

    // Handed out by pointer so that a test can end one register with reset and open another on
    // changed tables.
    std::unique_ptr<Driver> open()
    {
        return std::make_unique<Driver>([this] { tenderEnquiries(pc.context); });
    }

    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    test::Companions companions{db};
    QStringList reached;
};

// The required fields are asked for one at a time, the cost code before the director, and each
// refusal leaves the form open with what was typed. Choosing the type and the job rebuilds the
// reference from "1/ENQ" to "1/JOB/1001". The required date is never typed, so the saved one, a
// week after today, is the form's default.
TEST_F(TenderForms, AnEnquiryIsAddedOnACompanionJobAndGoesStraightOnToItsTenderers)
{
    auto user = open();
    test::expectFitsSmallScreen(*user);
    EXPECT_TRUE(GridSteps(*user, "Tender Enquiries").rows().isEmpty());

    user->click("Add Tender Enquiry");
    user->expectForm("Add Tender Enquiry");
    test::expectFitsSmallScreen(*user);
    EXPECT_EQ(user->value("Tender Enquiry No."), "1");
    EXPECT_EQ(user->value("Full Ref. No."), "1/ENQ");
    EXPECT_EQ(user->value("Time"), "12:00");
    EXPECT_EQ(user->value("Status"), "Pending Issue");
    user->choose("Type", "Job/Project");
    user->fill("Project/Job No.", "1001");
    EXPECT_EQ(user->value("Full Ref. No."), "1/JOB/1001");
    EXPECT_EQ(user->value("Description"), "QUAY ROAD, BRISTOL") << "the job's site";
    user->click("Save & Enter Tenderers");
    user->expectMessage("You must complete the 'Cost Code'");
    EXPECT_EQ(user->focused(), "Cost Code");
    user->choose("Cost Code", "101");
    user->fill("Time", "1430");
    EXPECT_EQ(user->value("Time"), "14:30");
    user->click("Save & Enter Tenderers");
    user->expectMessage("You must complete the 'Dir. Responsible'");
    user->choose("Dir. Responsible", "ANN");
    user->click("Save & Enter Tenderers");

    // The trailing "open" is the registerOpen flag handed to the place that chooses tenderers.
    EXPECT_EQ(reached, QStringList({"choose 1 SLATERS open"})) << "the register's candidates, on the new enquiry";
    user->expectForm("Tender Enquiries");
    GridSteps grid(*user, "Tender Enquiries");
    EXPECT_EQ(grid.cell("Tender Ref."), "1/JOB/1001");
    EXPECT_EQ(grid.cell("Cost Code"), "101 : Roofing");
    const auto saved = findEnquiry(db, number(1)).value();
    EXPECT_EQ(saved.reqTime, "14:30");
    EXPECT_EQ(saved.raisedBy, "ANN");
    EXPECT_EQ(saved.reqDate, pc.context.today().plusDays(7));
}

// The save tests the number's digits first, then the job, then whether the number is still free.
// Each refusal below is put right before the next save, so the messages come in that order.
TEST_F(TenderForms, TheNumberIsTestedAtSaveAgainstLettersTheCompanionAndAnotherWorkstation)
{
    auto user = open();
    user->click("Add Tender Enquiry");
    user->choose("Type", "Job/Project");
    user->fill("Project/Job No.", "482"); // an enquiry's number, not a job's
    EXPECT_EQ(user->value("Description"), "");
    user->fill("Description", "Library extension");
    user->choose("Cost Code", "101");
    user->choose("Dir. Responsible", "ANN");
    user->fill("Tender Enquiry No.", "12a");
    user->click("Save & Enter Tenderers");
    user->expectMessage("The 'Tender Enquiry No.' must be a number, of digits only");
    user->fill("Tender Enquiry No.", "1");
    user->click("Save & Enter Tenderers");
    user->expectMessage("The Specified Job Does not exist");
    EXPECT_EQ(user->focused(), "Project/Job No.");
    // 482 is refused as a job but accepted as an enquiry, so changing the type alone clears the
    // refusal, and the reference follows at once.
    user->choose("Type", "Enquiry");
    EXPECT_EQ(user->value("Full Ref. No."), "1/ENQ/482");

    // The form took number 1 when it was opened, and this row uses it up before the save. The form
    // then moves on to number 2 and its reference, but saves nothing until the button is clicked
    // again, so the user sees the new number first.
    enquiry(1); // saved at another desk meanwhile
    user->click("Save & Enter Tenderers");
    user->expectMessage("The Current Tender Enquiry No. [         1] now exists");
    EXPECT_EQ(user->value("Tender Enquiry No."), "2");
    EXPECT_EQ(user->value("Full Ref. No."), "2/ENQ/482");
    EXPECT_TRUE(reached.isEmpty());
    user->click("Save & Enter Tenderers");
    EXPECT_EQ(reached, QStringList({"choose 2 SLATERS open"}));
    EXPECT_EQ(findEnquiry(db, number(2))->descrip, "LIBRARY EXTENSION") << "what was typed is never replaced";
}

// The form opens with a number, a time and a status already filled in. These defaults do not count
// as typing, so the first Quit leaves without a question. "No" keeps the form open, and "Yes"
// leaves without storing a row.
TEST_F(TenderForms, QuittingAnAddAsksOnlyWhenSomethingWasTyped)
{
    auto user = open();
    user->click("Add Tender Enquiry");
    user->click("Quit");
    user->expectForm("Tender Enquiries");
    user->click("Add Tender Enquiry");
    user->fill("Description", "Roof");
    user->click("Quit");
    user->expectMessage("You will lose anything you have typed", "No");
    user->expectForm("Add Tender Enquiry");
    user->click("Quit");
    user->expectMessage("You will lose anything you have typed", "Yes");
    user->expectForm("Tender Enquiries");
    EXPECT_TRUE(db[BVTTENQ].isEmpty());
    EXPECT_TRUE(reached.isEmpty());
}

// The number, type and job make up the tender reference, so they are locked in an edit and the
// reference must come out unchanged. The description is held to the same rules as in an add: it
// may not be empty, and it is stored in capitals.
TEST_F(TenderForms, AnEditFixesTheEnquirysIdentityAndSaysWhenItHasGone)
{
    const auto first = enquiry(1);
    auto user = open();
    user->click("Edit");
    user->expectForm("Edit Tender Enquiry");
    test::expectFitsSmallScreen(*user);
    EXPECT_EQ(user->focused(), "Workscope");
    for (const char* fixed : {"Tender Enquiry No.", "Type", "Project/Job No."})
        EXPECT_FALSE(user->isEnabled(fixed)) << fixed;
    EXPECT_THROW(user->clickBeside("Project/Job No."), test::DriverError) << "no search button";
    user->choose("Status", "Issued");
    user->fill("Description", "");
    user->click("Save Changes");
    user->expectMessage("You must complete the 'Description'");
    user->fill("Description", "Quay Road - Stores");
    user->click("Save Changes");
    user->expectForm("Tender Enquiries");
    const auto saved = findEnquiry(db, number(1)).value();
    EXPECT_EQ(saved.status, "I");
    EXPECT_EQ(saved.descrip, "QUAY ROAD - STORES");
    EXPECT_EQ(saved.tenderNo, first.tenderNo);
    EXPECT_TRUE(reached.isEmpty()) << "no tenderer choice follows an edit";

    user->click("Edit");
    // The row goes while the edit form is open. The save reports this and keeps the form up, and
    // Quit then closes it without asking because nothing was typed since it opened.
    test::erase(db, saved); // at another desk
    user->click("Save Changes");
    user->expectMessage("The Tender Enquiry No. [         1] seems to have been deleted");
    user->expectForm("Edit Tender Enquiry");
    user->click("Quit");
    user->expectForm("Tender Enquiries");
}

// With number 3 as the only enquiry, the copy gets 4: the next number follows the highest in use
// and does not fill the gap at 1. Status and raised date come from the source, while the time
// returns to 12:00, the cost code is emptied and the tenderers stay behind.
TEST_F(TenderForms, ACopyTakesTheParticularsUnderANewNumberWithoutACostCode)
{
    const auto source = enquiry(3);
    tenderer(3, "SLATERS");
    auto user = open();
    user->click("Copy Tender Enquiry");
    user->expectForm("Copy Tender Enquiry");
    EXPECT_EQ(user->value("Tender Enquiry No."), "4");
    EXPECT_EQ(user->value("Full Ref. No."), "4/JOB/1001");
    EXPECT_EQ(user->value("Time"), "12:00");
    EXPECT_EQ(user->value("Status"), "Let");
    EXPECT_EQ(user->value("Cost Code"), "");
    EXPECT_EQ(user->focused(), "Cost Code");
    user->fill("Project/Job No.", "77"); // no job of that number: a copy is not held to the register
    user->click("Save & Enter Tenderers");
    user->expectMessage("You must complete the 'Cost Code'");
    user->choose("Cost Code", "101");
    user->click("Save & Enter Tenderers");
    EXPECT_EQ(reached, QStringList({"choose 4 SLATERS open"}));
    const auto copy = findEnquiry(db, number(4)).value();
    EXPECT_EQ(copy.raisedDt, source.raisedDt);
    EXPECT_EQ(copy.tenderNo, "4/JOB/77");
    EXPECT_TRUE(tenderersOf(db, copy.code).isEmpty());
}

// The grid is read before the other desk writes, so it holds old values for both rows. A save of
// the whole row would put those back, wiping the 98000 bid and the status "D"; the checks at the
// end show that only the typed cells changed.
TEST_F(TenderForms, AReturnTypedInTheGridWritesOnlyItsCellSoTheOtherColumnsWrittenElsewhereStand)
{
    enquiry(1);
    const auto slaters = tenderer(1, "SLATERS");
    const auto anyRoof = tenderer(1, "ANYROOF");
    auto user = open();
    GridSteps grid(*user, "Tenderers");
    EXPECT_EQ(grid.column("Supplier"), QStringList({"ANYROOF", "SLATERS"}));
    EXPECT_TRUE(grid.isEditable("Status"));
    EXPECT_FALSE(grid.isEditable("Bid Price"));

    // The portal records a bid and who sent it, and another desk a status, after this grid was read.
    Database other = test::openDatabase(db.path());
    test::change(other, slaters, [](Tenderer& row) {
        row.bidPrice = Decimal(98000);
        row.tenderBy = "R. Slater";
    });
    test::change(other, anyRoof, [](Tenderer& row) { row.status = "D"; });

    grid.select("ANYROOF");
    grid.edit("Returned", "12/06/2026");
    grid.select("SLATERS");
    // A letter outside the accepted ones brings a notice and is not stored, while an accepted one
    // is stored as a capital: "a" becomes "A", and "o" becomes "O".
    grid.edit("Status", "x");
    user->expectNotice(tendererStatusText);
    EXPECT_TRUE(stored(slaters).status.isBlank()) << "refused in place";
    grid.edit("Status", "a");
    grid.edit("Condition", "q");
    user->expectNotice(returnConditionText);
    grid.edit("Condition", "o");
    grid.select("ANYROOF");

    EXPECT_EQ(stored(anyRoof).retnDt, Date(2026, 6, 12));
    EXPECT_EQ(stored(anyRoof).status, "D");
    EXPECT_EQ(stored(slaters).status, "A");
    EXPECT_EQ(stored(slaters).retnCond, "O");
    EXPECT_EQ(Decimal(stored(slaters).bidPrice), Decimal(98000));
    EXPECT_EQ(stored(slaters).tenderBy, "R. Slater");
    // The grid itself must now show "D", which it did not hold when it was opened, so the row was
    // read again after the edit.
    EXPECT_EQ(GridSteps(*user, "Tenderers").cell("Status"), "D");
}

TEST_F(TenderForms, ATendererIsEditedAndDeletedWithItsLetterUnderTheEnquiryHighlighted)
{
    enquiry(1);
    enquiry(2);
    tenderer(1, "ANYROOF");
    tenderer(2, "SLATERS");
    // The supplier's code is filled out with underscores to ten characters in the file name:
    // SLATERS has seven letters, so three follow. A letter under any other name would not be tied
    // to this tenderer.
    const QString letter = madeAttachmentsFolder(db.path(), number(2)).value() + "SLATERS___ EnquiryLetter.doc";
    ASSERT_TRUE(os::createFile(letter, "x"));
    auto user = open();
    EXPECT_EQ(GridSteps(*user, "Tender Enquiries").cell("Tender Ref."), "2/JOB/1001") << "the last, by number";
    user->click("Edit Tenderer");
    user->click("Letters and Prints");
    user->click("Zelvaport");
    EXPECT_EQ(reached, QStringList({"details 2 SLATERS", "the letters and prints of a tender enquiry 2 SLATERS",
                                    "the portal features of a tender enquiry 2 SLATERS"}));

    // Two buttons on the register are labelled Delete. The plain name reaches the enquiry's, and
    // "#2" the tenderer's.
    user->click("Delete#2");
    user->expectMessage("Delete Tenderer [SLATERS   ]", "No");
    EXPECT_EQ(tenderersOf(db, number(2)).count(), 1U);
    user->click("Delete#2");
    user->expectMessage("Delete Tenderer [SLATERS   ]", "Yes");
    EXPECT_TRUE(tenderersOf(db, number(2)).isEmpty());
    EXPECT_FALSE(QFile::exists(letter));
    EXPECT_EQ(tenderersOf(db, number(1)).count(), 1U);
}

// The cross shows while at least one tenderer of the enquiry has no sent date, so it must be
// worked out again after each choice, edit and deletion. Here the chooser and the details form
// really write rows, in place of the recorders, and the register must notice on its return.
TEST_F(TenderForms, TheSentCrossFollowsTheTenderersChosenEditedAndDeletedUnderTheEnquiry)
{
    enquiry(1);
    auto& table = pc.context.destinations;
    // Each click on Add Tenderer takes the next code, so the list must hold as many codes as there
    // are such clicks; taking from an empty list is not allowed.
    QStringList choosing{"SLATERS", "ANYROOF"};
    table.set(to::chooseTenderers,
              [&](Context&, const Stored<TenderEnquiry>& enquiry, const std::vector<Stored<Supplier>>&, bool) {
                  addTenderer(db, enquiry.code, Text<10>(choosing.takeFirst()));
              });
    table.set(to::tendererDetails, [this](Context&, const Stored<TenderEnquiry>&, const Stored<Tenderer>& who) {
        Tenderer sent = who;
        sent.sentDt = pc.context.today();
        changeTenderer(db, {who, sent});
    });
    auto user = open();
    GridSteps enquiries(*user, "Tender Enquiries");
    EXPECT_EQ(enquiries.cell("Sent"), "") << "no tenderers, nothing unsent";

    user->click("Add Tenderer");
    EXPECT_EQ(enquiries.cell("Sent"), "cross") << "a tenderer not yet sent the enquiry";
    user->click("Edit Tenderer");
    EXPECT_EQ(enquiries.cell("Sent"), "") << "its sent date typed in";
    user->click("Add Tenderer");
    EXPECT_EQ(enquiries.cell("Sent"), "cross");
    GridSteps(*user, "Tenderers").select("ANYROOF");
    user->click("Delete#2");
    user->expectMessage("Delete Tenderer [ANYROOF   ]", "Yes");
    EXPECT_EQ(enquiries.cell("Sent"), "") << "the unsent one gone";
}

// The grid lists ANYROOF first, so a register that lost its place would fall back to that row.
// Choosing SLATERS, the second, is what makes the check tell the two apart.
TEST_F(TenderForms, TheTendererChosenForThePortalIsStillChosenAfterwards)
{
    enquiry(1);
    tenderer(1, "ANYROOF");
    tenderer(1, "SLATERS");
    auto user = open();
    GridSteps tenderers(*user, "Tenderers");
    // Chosen in the grid and taken to the portal by its key, the tenderer is still the one chosen afterwards, and
    // the user is still among the tenderers.
    tenderers.select("SLATERS");
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_Z));
    EXPECT_EQ(reached.last(), "the portal features of a tender enquiry 1 SLATERS");
    EXPECT_EQ(tenderers.cell("Supplier"), "SLATERS");
    EXPECT_EQ(user->focused(), "Tenderers");
}

// Covers two kinds of emptiness: no enquiry at all, then an enquiry without tenderers. In both, a
// click must open no form, show no message and write nothing.
TEST_F(TenderForms, WithNoEnquiryOrTendererEveryActionDoesNothing)
{
    auto user = open();
    for (const char* button :
         {"Copy Tender Enquiry", "Edit", "Delete", "Schedule", "Appendix", "Document Register", "Archive Enquiry",
          "Add Tenderer", "Edit Tenderer", "Delete#2", "Zelvaport", "Letters and Prints"})
        user->click(button);
    user->expectForm("Tender Enquiries");
    EXPECT_TRUE(reached.isEmpty());
    EXPECT_TRUE(db[BVTTENQ].isEmpty());

    // Added behind the open register, which does not show the row until its grid is read again.
    enquiry(1);
    GridSteps(*user, "Tender Enquiries").clickHeading("Tender Ref."); // reads the rows again
    user->click("Last Enquiry");
    for (const char* button : {"Edit Tenderer", "Delete#2"})
        user->click(button);
    user->expectForm("Tender Enquiries");
    EXPECT_TRUE(reached.isEmpty()) << "no tenderer to act on";
}

// The register opens on the last enquiry, 2, which has no tenderers and can go. The highlight then
// falls to enquiry 1, whose deletion is refused, but only after the password and the "Yes".
// Archiving asks for no password and moves the enquiry's tenderer to the archive table.
TEST_F(TenderForms, DeletingAsksForThePasswordAndIsRefusedWithTenderersWhileArchivingTakesThemAlong)
{
    enquiry(1);
    enquiry(2);
    tenderer(1, "SLATERS");
    auto user = open();
    // Returns the title of the question, since expectMessage hands back the title of the message
    // it answers.
    const auto deleteWithPassword = [&] {
        user->click("Delete");
        user->type("Password", test::Workstation::password);
        user->click("Ok");
        return user->expectMessage("Are You Sure", "Yes");
    };
    EXPECT_EQ(deleteWithPassword(), "Delete Tender Enquiry");
    EXPECT_EQ(user->messageIcon(), "Warning");
    EXPECT_EQ(user->expectMessage("Tender Enquiry Deleted"), "Done");
    EXPECT_FALSE(findEnquiry(db, number(2)));
    EXPECT_EQ(GridSteps(*user, "Tender Enquiries").cell("Tender Ref."), "1/JOB/1001");

    deleteWithPassword();
    EXPECT_EQ(user->expectMessage("Tenderers exist, unable to delete Tender Enquiry"), "Tenderers Exist");
    EXPECT_TRUE(findEnquiry(db, number(1)));

    user->click("Archive Enquiry");
    user->expectMessage("Archive Tender Enquiry No. [1/JOB/1001               ]", "Yes");
    user->expectForm("Tender Enquiries");
    EXPECT_FALSE(findEnquiry(db, number(1)));
    EXPECT_EQ(db[archivedTenderers].count(), 1U);
    EXPECT_TRUE(GridSteps(*user, "Tender Enquiries").rows().isEmpty());
}

// The clerk's workstation is built on the first one, so both work on the same data and the
// deletion shows up in db. After the refusal the password form is still up: the master password is
// typed without clicking Delete again.
TEST_F(TenderForms, AUserWhoIsNoSignatoryDeletesAnEnquiryOnlyWithTheMasterSignatoryPassword)
{
    enquiry(1);
    test::Workstation clerk(pc, {.nameRef = "CLERK"});
    clerk.context.installation.masterSignatoryDigest = digestPassword("MASTERKEY", DigestCost::cheap);
    Driver user([&] { tenderEnquiries(clerk.context); });
    user.click("Delete");
    user.type("Password", test::Workstation::password);
    user.click("Ok");
    user.expectMessage("You are not a signatory, so your own password cannot allow this");
    user.type("Password", "MASTERKEY");
    user.click("Ok");
    user.expectMessage("Are You Sure", "Yes");
    EXPECT_EQ(user.expectMessage("Tender Enquiry Deleted"), "Done");
    EXPECT_FALSE(findEnquiry(db, number(1)));
    user.click("Close");
}

// Enquiry 1 has an appendix item, a companion document and a schedule file, and enquiry 2 has none
// of them. The star is part of the button's label, so a started paper's button is found only under
// its starred name, and the labels must change as the user moves between enquiries.
TEST_F(TenderForms, TheButtonsOfAnEnquirysPapersShowWhatIsStartedAndLeadToTheirForms)
{
    enquiry(1);
    enquiry(2);
    add(db, BVTTAPPX, {.tenqNo = number(1), .itemNo = "1"});
    add(companions.quennick, QRVDOCS, {.dType = "TJB", .code = number(1), .clientDrg = "A-101"});
    ASSERT_TRUE(os::createFile(madeAttachmentsFolder(db.path(), number(1)).value() + scheduleName, "x"));
    auto user = open();
    EXPECT_TRUE(user->has("Appendix") && user->has("Schedule") && user->has("Document Register"));
    user->click("First Enquiry");
    for (const char* started : {"Appendix *", "Schedule *", "Document Register *"})
        EXPECT_TRUE(user->has(started)) << started;
    user->click("Appendix *");
    user->click("Document Register *");
    user->click("Schedule *");
    user->click("Tender Chart");
    EXPECT_EQ(reached, QStringList({"the appendix of a tender enquiry 1", "the document register of a tender enquiry 1",
                                    "the schedule of a tender enquiry 1", "chart"}));
    user->click("Last Enquiry");
    EXPECT_TRUE(user->has("Appendix") && user->has("Document Register"));
    user.reset();

    // Without the companion's document register, its button does nothing.
    companions.quennick.drop(QRVDOCS.name());
    reached.clear();
    user = open();
    user->click("Document Register");
    EXPECT_TRUE(reached.isEmpty());
}

// Closing the picker gives an empty result even when a number was handed in, so a caller can tell
// quitting from choosing. A number that is not in the list, such as 5, starts the picker on the
// first row, 482.
TEST_F(TenderForms, ThePickerStartsOnTheEnquiryGivenAndTheAddFormTakesItsSite)
{
    add(companions.quennick, QRVENQ, {{.code = number(990), .client = "HARBOUR", .location = "Dock Lane, Bristol"}});
    std::optional<Text<10>> picked;
    {
        Driver user([&] { picked = selEnquiry(pc.context, number(990)); });
        test::expectFitsSmallScreen(user);
        GridSteps grid(user);
        EXPECT_EQ(grid.column("Enq. No."), QStringList({"482", "990"}));
        EXPECT_EQ(grid.cell("Enq. No."), "990");
        EXPECT_EQ(grid.cell("Client"), "Harbour Estates Ltd");
        user.click("Close");
    }
    EXPECT_FALSE(picked) << "quitting gives nothing, whatever was given";
    {
        Driver user([&] { picked = selEnquiry(pc.context, number(5)); });
        EXPECT_EQ(GridSteps(user).cell("Enq. No."), "482");
        user.click("Select Enquiry");
    }
    EXPECT_EQ(picked, number(482));

    auto user = open();
    user->click("Add Tender Enquiry");
    user->clickBeside("Project/Job No.");
    user->expectForm("Enquiries");
    GridSteps(*user).select("990");
    user->click("Select Enquiry");
    user->expectForm("Add Tender Enquiry");
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->value("Project/Job No."), "990");
    EXPECT_EQ(user->value("Description"), "DOCK LANE, BRISTOL");
    // A number taken from the picker counts as something typed, so Quit asks first.
    user->click("Quit");
    user->expectMessage("You will lose anything you have typed", "Yes");
}

// The tables go one after another: without clients the picker shows no names, without enquiries
// the search button opens nothing and 482 is taken unchecked, and without jobs even 9999 is saved
// as a job. With the job table present, an unknown job number is refused on an add.
TEST_F(TenderForms, TheFormsDoWithoutTheCompanionTablesThatAreMissing)
{
    companions.quennick.drop(QRVCLNT.name());
    {
        Driver user([&] { selEnquiry(pc.context); });
        EXPECT_EQ(GridSteps(user).cell("Client"), "") << "no table of clients, no names";
        user.click("Close");
    }
    companions.quennick.drop(QRVENQ.name());
    auto user = open();
    user->click("Add Tender Enquiry");
    user->clickBeside("Project/Job No.");
    user->expectForm("Add Tender Enquiry"); // no enquiries to pick from
    user->fill("Project/Job No.", "482");
    EXPECT_EQ(user->value("Description"), "");
    user->fill("Description", "Library");
    user->choose("Cost Code", "101");
    user->choose("Dir. Responsible", "ANN");
    user->click("Save & Enter Tenderers");
    EXPECT_EQ(reached, QStringList({"choose 1 SLATERS open"})) << "an enquiry number is taken on trust";

    // Dropped while the register is open, so the add form has to cope with a table that was still
    // there when the register started.
    companions.quennick.drop(QRVJOBS.name());
    user->click("Add Tender Enquiry");
    user->choose("Type", "Job/Project");
    user->clickBeside("Project/Job No.");
    user->expectForm("Add Tender Enquiry");
    user->fill("Project/Job No.", "9999");
    user->fill("Description", "Anywhere");
    user->choose("Cost Code", "101");
    user->choose("Dir. Responsible", "ANN");
    user->click("Save & Enter Tenderers");
    EXPECT_EQ(findEnquiry(db, number(2))->projectNo, number(9999)) << "without the job table, any number goes";
}

} // namespace
} // namespace borvantis::tenders
