/*
 * Works the despatch windows as a user would: the register, the add and edit forms, the list of
 * items, the spelling check and the print options. The tests build notes with the fixture's note
 * and item, which call the rules directly, then drive a window and check the screen, the stored
 * tables or the printed pages. A note's number is ten characters wide and right justified, its
 * lines hang on that number, and the job's data come from a companion database. Some tests alter
 * the tables while a form is open, to show what a save then does.
 */
#include "despatch/forms/despatch_forms.h"
#include "despatch/layouts/despatch_note.h"
#include "despatch/rules/despatch.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/project.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::despatch {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;
using testing::HasSubstr;
using testing::Not;

struct DespatchForms : ::testing::Test {
    DespatchForms()
    {
        companions.withUsualJobs();
        add(db, BVTUSER, {.nameRef = "BOB", .forename = "Bob", .surname = "Site", .mobile = "07700 900222"});
        // BOB is the start of BOBBY, so a search by the first letters must choose between the two.
        // Bobby has no mobile, so his telNo is what a form can show.
        add(db, BVTUSER, {.nameRef = "BOBBY", .forename = "Bobby", .surname = "Yard", .telNo = "0117 900 3000"});
        test::change(db, db[BVTPJ].first().value(),
                     [](ProjectRecord& firm) { firm.address = "1 Yard Lane\r\nBristol"; });
        // A named PDF printer is what puts the PDF button on the print options; the printing test
        // clears it to see the button go.
        pc.context.settings.acrobat = "Office PDF";
    }

    /// A note as the add form saves it.
    Stored<DespatchNote> note(int code, const QString& job, const QString& raisedBy = "ANN")
    {
        // Takes the defaults for a new note, then overwrites what a user would type. The number is
        // given by the caller, so tests can save notes out of order.
        DespatchNote typed = newDespatchNote(db, Text<8>(raisedBy), Date(2026, 6, 1));
        typed.code = number(code);
        typed.projectNo = Text<10>(job);
        typed.descrip = "QUAY ROAD, BRISTOL";
        typed.delAddr = "Gate 3, Quay Road";
        typed.contact = "Bob Site";
        typed.contactNo = "07700 900222";
        // addDespatch returns a variant. If it holds anything but a stored note, std::get throws
        // and the test stops instead of going on without its note.
        return std::get<Stored<DespatchNote>>(addDespatch(db, typed));
    }

    void item(const DespatchNote& to, const QString& itemNo, const QString& description)
    {
        // Goes round the form, so a test can put in a line behind an open window, with whatever
        // number it needs.
        addItem(db, {.despNo = to.code, .itemNo = Text<3>(itemNo), .qty = 2, .descrip = description});
    }

    QStringList itemNumbers(const Text<10>& code) const
    {
        QStringList numbers;
        for (const DespatchItem& line : itemsOf(db, code))
            numbers << line.itemNo.str();
        return numbers;
    }

    /// Fills what every note needs but the job.
    static void complete(Driver& user)
    {
        user.fill("Delivery Address", "Gate 3, Quay Road");
        // The letters "bob s" are enough to tell Bob Site from Bobby Yard, and the match fills in
        // his mobile number.
        user.fill("Site Contact", "bob s");
        EXPECT_EQ(user.value("Site Tel./Mobile No."), "07700 900222");
    }

    // ANN, a signatory, may delete notes; CAL, who has accounts only, finds the button disabled.
    // pc comes before db and companions because both are built from it.
    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    test::Companions companions{db};
};

TEST_F(DespatchForms, TheRegisterListsSortsAndFindsNotesAndKeepsItsSort)
{
    // Saved out of order. Padded to ten places, 9 comes before 12, which unpadded text would put
    // first.
    note(9, "1001", "BOBBY");
    note(12, "1001", "ANN");
    note(3, "", "BOB");
    Driver user([&] { runDespatchNotes(pc.context); });
    GridSteps grid(user);
    // Right-justified numbers sort as numbers.
    EXPECT_EQ(grid.column("Despatch No."), (QStringList{"D/3/", "D/9/1001", "D/12/1001"}));
    EXPECT_EQ(grid.sortHeading(), "Despatch No.");
    EXPECT_EQ(grid.cell("Despatch No."), "D/12/1001"); // the last in the sort
    EXPECT_EQ(user.focused(), "Notes");

    // A job finds its lowest-numbered note, and the list is sorted by job.
    user.fill("Job/Project No.", "1001");
    EXPECT_EQ(user.value("Job/Project No."), "      1001");
    EXPECT_EQ(grid.sortHeading(), "Job/Project No.");
    EXPECT_EQ(grid.cell("Despatch No."), "D/9/1001");
    // A number is looked for whole: "1" finds nothing, and the list stays as it was.
    user.fill("Despatch No.", "1");
    EXPECT_EQ(grid.sortHeading(), "Job/Project No.");
    EXPECT_EQ(grid.cell("Despatch No."), "D/9/1001");
    user.fill("Despatch No.", "12");
    EXPECT_EQ(grid.sortHeading(), "Despatch No.");
    EXPECT_EQ(grid.cell("Despatch No."), "D/12/1001");
    // A raiser is found by the start of his reference.
    user.fill("RaisedBy", "BO");
    // In order of raiser the notes run ANN, BOB, BOBBY, so the first match for BO is note 3, not
    // Bobby's note 9.
    EXPECT_EQ(grid.sortHeading(), "Raised By");
    EXPECT_EQ(grid.cell("Despatch No."), "D/3/");

    // A child form keeps the sort and the note.
    grid.clickHeading("Job/Project No.");
    grid.select("D/12/1001");
    user.click("Edit  Despatch");
    user.expectForm("Edit Despatch Note");
    user.press(Qt::Key_Escape);
    EXPECT_EQ(grid.sortHeading(), "Job/Project No.");
    EXPECT_EQ(grid.cell("Despatch No."), "D/12/1001");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(DespatchForms, DeletingTakesTheNoteAndItsLinesOnlyForThoseWithTheRightAndNothingWithoutANote)
{
    {
        // With no note, the buttons for one do nothing and report nothing.
        Driver user([&] { runDespatchNotes(pc.context); });
        for (const char* button : {"Edit  Despatch", "Review Details", "Print", "Delete"}) {
            user.click(button);
            user.expectForm("Despatch Notes");
        }
        user.click("Quit");
        user.expectFinished();
    }
    const auto first = note(1, "1001");
    const auto second = note(2, "1001");
    item(second, "001", "Blocks");
    note(3, "1001");
    Driver user([&] { runDespatchNotes(pc.context); });
    // Note 2 alone has a line, so the empty item table after the delete shows that the line went
    // with it.
    GridSteps(user).select("D/2/1001");
    user.click("Delete");
    user.expectMessage("Are You Sure", "No");
    EXPECT_EQ(db[BVTDESP].count(), 3);
    user.click("Delete");
    EXPECT_EQ(user.expectMessage("Are You Sure", "Yes"), "Delete Despatch Note");
    EXPECT_EQ(user.expectMessage("Despatch Note Deleted"), "Done");
    EXPECT_EQ(GridSteps(user).cell("Despatch No."), "D/1/1001"); // the note before it
    EXPECT_EQ(db[BVTDESP].count(), 2);
    EXPECT_EQ(db[BVTDDET].count(), 0);
    user.click("Quit");
    user.expectFinished();

    pc.logIn({.nameRef = "CAL", .accounts = true});
    Driver clerk([&] { runDespatchNotes(pc.context); });
    EXPECT_FALSE(clerk.isEnabled("Delete"));
    clerk.click("Quit");
    clerk.expectFinished();
    EXPECT_TRUE(db[BVTDESP].by(tags::BVTDESP1).contains(first.code));
}

TEST_F(DespatchForms, AddingTakesTheJobsSiteChecksInTheirOrderAndGoesStraightOnToTheItems)
{
    // A note without a job takes number 1, so the form must propose 2.
    note(1, "");
    Driver user([&] { runDespatchNotes(pc.context); });
    user.click("Add Despatch");
    user.expectForm("Add Despatch Note");
    EXPECT_EQ(user.value("Despatch No."), "2");
    // The reference is D, the number padded to ten places and the job, here still blank; the
    // register shows it without the padding.
    EXPECT_EQ(user.value("Full Ref. No."), "D/         2/");
    EXPECT_EQ(user.value("Date"), "15/06/2026");
    EXPECT_EQ(user.value("Raised By"), "ANN");
    EXPECT_EQ(user.value("Status"), "Initiated");
    EXPECT_EQ(user.focused(), "Project/Job No.");

    // A number is digits only: letters are not taken.
    user.fill("Despatch No.", "12A");
    EXPECT_EQ(user.value("Despatch No."), "12");
    // An empty description is filled without a question. From then on a different job asks first,
    // and No keeps the text: the form ends up with job 1002 and the site of 1001.
    user.fill("Project/Job No.", "1002");
    EXPECT_EQ(user.value("Full Ref. No."), "D/        12/1002");
    EXPECT_EQ(user.value("Project Description"), "MILL LANE, BATH");
    user.fill("Project/Job No.", "1001");
    user.expectMessage("Replace Project Description with :\nQUAY ROAD, BRISTOL", "Yes");
    EXPECT_EQ(user.value("Project Description"), "QUAY ROAD, BRISTOL");
    user.fill("Project/Job No.", "1002");
    user.expectMessage("Replace Project Description with :\nMILL LANE, BATH", "No");
    // Each save stops at the first thing missing, in this order: the job's letter of confirmation,
    // the delivery address, the contact, the contact's number and last the question about a
    // cancelled note. The steps below put them right one at a time and save again after each.
    user.click("Save Despatch Note & Enter Items");
    EXPECT_EQ(user.expectMessage("A Letter of Confirmation has not yet been sent for the specified Project."),
              "No Letter of Confirmation");
    EXPECT_EQ(user.focused(), "Project/Job No.");
    user.fill("Project/Job No.", "1001");
    user.click("Save Despatch Note & Enter Items");
    user.expectMessage("You must complete the 'Delivery Address'");
    user.click("Collect");
    EXPECT_THAT(user.value("Delivery Address").toStdString(), HasSubstr("** TO BE COLLECTED **"));
    user.click("HQ");
    EXPECT_EQ(user.value("Delivery Address"), "1 Yard Lane\nBristol");
    user.click("Save Despatch Note & Enter Items");
    user.expectMessage("You must complete the 'Contact'");
    // A contact whom no user matches leaves the number to be typed.
    user.fill("Site Contact", "Carrier");
    EXPECT_EQ(user.value("Site Tel./Mobile No."), "");
    user.click("Save Despatch Note & Enter Items");
    user.expectMessage("You must complete the 'Contact Tel No.'");
    complete(user);
    // complete has typed a gate address over the firm's, so HQ is clicked again; the check on the
    // job's address at the end rests on this.
    user.click("HQ");
    // BOBB passes over BOB and finds Bobby, whose telNo is shown as he has no mobile.
    user.fill("Raised By", "BOBB");
    EXPECT_EQ(user.value("Tel./ Mobile No."), "0117 900 3000");
    user.choose("Status", "Cancelled");
    user.click("Save Despatch Note & Enter Items");
    EXPECT_EQ(user.expectMessage("You seem to be raising a cancelled despatch", "No"), "Raising a Cancelled Despatch?");
    EXPECT_EQ(user.focused(), "Status");
    user.choose("Status", "On Hold");
    // The cost code and the status follow the site contact, and a code not in the list is taken as typed.
    user.click("Site Tel./Mobile No.");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Cost Code");
    user.fill("Cost Code", "x9");
    EXPECT_EQ(user.focused(), "Status");
    user.click("Save Despatch Note & Enter Items");

    // Straight on to its items, and back on the new note afterwards.
    user.expectForm("Add Despatch Item");
    EXPECT_EQ(user.value("Item No."), "001");
    user.press(Qt::Key_Escape);
    user.expectForm("Despatch Details");
    user.press(Qt::Key_Escape);
    user.expectForm("Despatch Notes");
    EXPECT_EQ(GridSteps(user).cell("Despatch No."), "D/12/1001");
    // What is stored differs from what was typed or shown: the reference keeps its padding, On
    // Hold becomes H and x9 becomes X9.
    const auto stored = db[BVTDESP].by(tags::BVTDESP1).find(number(12)).value();
    EXPECT_EQ(stored.despNo, "D/        12/1001");
    EXPECT_EQ(stored.status, "H");
    EXPECT_EQ(stored.costCode, "X9");
    EXPECT_EQ(stored.raisedBy, "BOBB"); // as typed: the raiser is not checked
    // Head office is no site address for the job.
    EXPECT_TRUE(companions.quennick[QRVJOBS].by(tags::QRVJOBS1).find(number(1001))->delAddr.isBlank());
    user.click("Quit");
    user.expectFinished();
}

TEST_F(DespatchForms, AnEditAsksToTakeTheJobsAddressOnlyWhenItReadsDifferentlyAndAsksAgainEachTime)
{
    const auto stored = note(1, "1001");
    // Read anew at each call, because the row changes during the test and test::change is given
    // the row as it now stands.
    const auto job = [this] { return companions.quennick[QRVJOBS].by(tags::QRVJOBS1).find(number(1001)).value(); };
    ASSERT_EQ(job().delAddr, "Gate 3, Quay Road") << "the first note gave the job its site";

    // The register keeps the address with a closing line end: it reads the same, so nothing is asked.
    test::change(companions.quennick, job(), [](Job& row) { row.delAddr = "Gate 3, Quay Road\r\n"; });
    {
        Driver user([&] { runEditDespatch(pc.context, stored); });
        user.expectForm("Edit Despatch Note");
        // Opening the form and typing the job again are the two moments at which a moved site is
        // asked about further down; here both must stay silent.
        EXPECT_EQ(user.message(), "");
        user.fill("Project/Job No.", "1001");
        EXPECT_EQ(user.message(), "");
        user.click("Quit");
        user.expectFinished();
    }

    // A site that has moved is offered as the form opens, and again at each refresh while the two differ.
    test::change(companions.quennick, job(), [](Job& row) { row.delAddr = "Gate 4, Quay Road"; });
    Driver user([&] { runEditDespatch(pc.context, stored); });
    // A No is not remembered: typing the job again compares the two addresses once more. After the
    // Yes they agree, so the save goes through without a question.
    EXPECT_EQ(user.expectMessage("Replace Delivery Address with :\nGate 4, Quay Road", "No"), "Are You Sure");
    user.expectForm("Edit Despatch Note");
    EXPECT_EQ(user.value("Delivery Address"), "Gate 3, Quay Road");
    user.fill("Project/Job No.", "1001");
    user.expectMessage("Replace Delivery Address with :\nGate 4, Quay Road", "Yes");
    EXPECT_EQ(user.value("Delivery Address"), "Gate 4, Quay Road");
    user.click("Save Changes to Despatch Note");
    user.expectFinished();
    EXPECT_EQ(db[BVTDESP].at(stored.rowNumber)->delAddr, "Gate 4, Quay Road");
}

TEST_F(DespatchForms, ANumberTakenMeanwhileIsReplacedAndANoteDeletedMeanwhileIsReported)
{
    // Shares the database with pc, so its saves and deletes are met by the forms open here.
    test::Workstation other(pc, {.nameRef = "BEN", .signatory = true});
    Driver user([&] { runAddDespatch(pc.context); });
    // The number is only proposed when the form opens and is not reserved, so the other
    // workstation can still save a note under it.
    EXPECT_EQ(user.value("Despatch No."), "1");
    user.fill("Project/Job No.", "1001");
    complete(user);
    // The other workstation saves number 1 first.
    DespatchNote theirs = newDespatchNote(other.db(), "BEN", Date(2026, 6, 15));
    theirs.descrip = "X";
    theirs.delAddr = "Yard";
    theirs.contact = "Ben";
    theirs.contactNo = "1";
    ASSERT_TRUE(std::holds_alternative<Stored<DespatchNote>>(addDespatch(other.db(), theirs)));
    user.click("Save Despatch Note & Enter Items");
    user.expectMessage("The Current Despatch No. [         1] now exists - probably entered by someone else, while "
                       "you were working.\n\nClick on 'Ok' and Borvantis will find the next available number.");
    // Nothing was saved: the form moves to the next number and waits, and the user has to save
    // again.
    EXPECT_EQ(user.value("Despatch No."), "2");
    EXPECT_EQ(user.value("Full Ref. No."), "D/         2/1001");
    EXPECT_EQ(user.focused(), "Despatch No.");
    user.click("Save Despatch Note & Enter Items");
    // runAddDespatch ends once the note is stored; going on to the items, as in the test that
    // starts from the register, is not its doing.
    user.expectFinished();
    EXPECT_EQ(db[BVTDESP].count(), 2);

    // The edit form asks at once about a description that differs from the job's site, and keeps a No.
    const auto mine = db[BVTDESP].by(tags::BVTDESP1).find(number(2)).value();
    test::change(db, mine, [](DespatchNote& row) { row.descrip = "SOMEWHERE ELSE"; });
    // Read again by row number, since mine still holds the description from before the change.
    Driver edit([&] { runEditDespatch(pc.context, db[BVTDESP].at(mine.rowNumber).value()); });
    edit.expectMessage("Replace Project Description with :\nQUAY ROAD, BRISTOL", "No");
    EXPECT_FALSE(edit.isEnabled("Despatch No."));
    EXPECT_EQ(edit.value("Project Description"), "SOMEWHERE ELSE");
    deleteDespatch(other.db(), mine, other.context.user);
    // The save compares the description again before it writes, so the question comes ahead of the
    // report. The form stays open, because nothing was stored.
    edit.click("Save Changes to Despatch Note");
    edit.expectMessage("Replace Project Description with :\nQUAY ROAD, BRISTOL", "No");
    edit.expectMessage("The underlying despatch note seems to have been deleted");
    edit.expectForm("Edit Despatch Note");
    edit.press(Qt::Key_Escape);
    edit.expectFinished();
}

TEST_F(DespatchForms, ItemsAreAddedNumberedOnChangedAndDeletedAndAnEmptyListActsOnNothing)
{
    const auto shown = note(1, "1001");
    Driver user([&] { despatchDetails(pc.context, shown); });
    // A note without lines asks for its first at once.
    user.expectForm("Add Despatch Item");
    EXPECT_EQ(user.value("Item No."), "001");
    EXPECT_EQ(user.focused(), "Qty.");
    user.click("Save Item & Continue");
    user.expectMessage("You must complete the Quantity");
    user.fill("Qty.", "3");
    user.click("Save Item & Continue");
    user.expectMessage("You must complete the Description");
    user.fill("Description", "Pallet of blocks\nwrapped");
    user.click("Save Item & Continue");
    user.fill("Qty.", "1");
    user.fill("Description", "Mixer");
    user.click("Save Item & Continue");
    EXPECT_EQ(user.value("Item No."), "003");
    // A number typed is padded, and one taken meanwhile is stepped over.
    item(shown, "005", "Sand");
    // The form had already proposed 003. The typed 5 becomes 005, which is taken by now, so the
    // save uses 006 without asking.
    user.fill("Item No.", "5");
    EXPECT_EQ(user.value("Item No."), "005");
    user.fill("Qty.", "2");
    user.fill("Description", "Cement");
    user.click("Save Item & Return");
    user.expectForm("Despatch Details");
    GridSteps grid(user);
    EXPECT_EQ(grid.column("Item"), (QStringList{"001", "002", "005", "006"}));
    EXPECT_EQ(grid.cell("Item"), "006");
    EXPECT_EQ(grid.column("Description").front(), "Pallet of blocks");

    grid.select("002");
    // After a delete the list stands on the line before the one removed.
    user.click("Delete Item");
    EXPECT_EQ(user.expectMessage("Delete Item 002", "Yes"), "Are You Sure");
    EXPECT_EQ(grid.cell("Item"), "001");
    user.click("Edit Item");
    user.expectForm("Edit Despatch Item");
    EXPECT_EQ(user.value("Item No."), "001");
    user.fill("Qty.", "4");
    user.click("Save Changes to Item");
    user.expectForm("Despatch Details");
    EXPECT_EQ(Decimal(itemsOf(db, shown.code).first()->qty), Decimal(4));

    // A line deleted at another workstation is reported, not written.
    grid.select("005");
    // The form is opened first and the line erased behind it, so the missing row is met only at
    // the save.
    user.click("Edit Item");
    test::erase(db, db[BVTDDET].by(tags::BVTDDET1).find(shown.code, Text<3>("005")).value());
    user.fill("Qty.", "9");
    user.click("Save Changes to Item");
    user.expectMessage("The underlying item seems to have been deleted");
    user.expectForm("Despatch Details");
    EXPECT_EQ(itemNumbers(shown.code), (QStringList{"001", "006"}));
    user.click("Add Item");
    // The next number follows the highest one, 006; the gaps from 002 to 005 are not filled.
    EXPECT_EQ(user.value("Item No."), "007");
    // Quit after a line was stored stands the list on that line and drops the one still on the screen.
    user.fill("Qty.", "1");
    user.fill("Description", "Skip");
    user.click("Save Item & Continue");
    user.fill("Qty.", "2");
    user.fill("Description", "Not wanted");
    user.press(Qt::Key_Escape);
    user.expectForm("Despatch Details");
    EXPECT_EQ(grid.cell("Item"), "007");
    EXPECT_EQ(itemNumbers(shown.code), (QStringList{"001", "006", "007"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();

    // With every line gone elsewhere, Edit and Delete act on nothing.
    for (const auto& line : itemsOf(db, shown.code).toVector())
        test::erase(db, line);
    // The list asks for a first item again, though this note once had lines; leaving that form
    // gives an empty list to act on.
    Driver empty([&] { despatchDetails(pc.context, shown); });
    empty.expectForm("Add Despatch Item");
    empty.press(Qt::Key_Escape);
    for (const char* button : {"Edit Item", "Delete Item"}) {
        empty.click(button);
        empty.expectForm("Despatch Details");
    }
    empty.press(Qt::Key_Escape);
    empty.expectFinished();
}

TEST_F(DespatchForms, EachTextIsSpellCheckedUnderItsOwnCaptionAndTakesTheCorrection)
{
    QStringList captions;
    // Stands in for the spelling checker: it notes the caption and returns the text with one word
    // corrected, or unchanged if the word is not in it.
    pc.context.spellCheckHook = [&](const QString& text, const QString& caption) {
        captions << caption;
        return std::optional(QString(text).replace("recieved", "received"));
    };
    {
        Driver user([&] { runAddDespatch(pc.context); });
        user.fill("Comments", "To be recieved by the foreman");
        user.clickBeside("Comments");
        EXPECT_EQ(user.value("Comments"), "To be received by the foreman");
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
    const auto shown = note(1, "1001");
    // With a line in place the list opens without asking for a first item, so Add Item can be
    // clicked.
    item(shown, "001", "Blocks");
    Driver user([&] { despatchDetails(pc.context, shown); });
    user.click("Add Item");
    user.fill("Description", "Pallets to be recieved");
    user.clickBeside("Description");
    EXPECT_EQ(user.value("Description"), "Pallets to be received");
    user.clickBeside("Comments");
    // The first Escape leaves the item form, the second the list.
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(captions, (QStringList{"Checking Spelling in 'Comments'", "Checking Spelling in 'Description'",
                                     "Checking Spelling in 'Comments'"}));
}

TEST_F(DespatchForms, PrintingGivesThreeLabelledCopiesByDefaultAndTenBlankLinesForANoteWithout)
{
    const auto shown = note(1, "1001");
    Driver user([&] { prnDespatch(pc.context, shown); });
    user.expectForm("Despatch Print Options");
    user.click("Print");
    user.expectForm("No of Copies of Contract/Order Required");
    EXPECT_EQ(user.value("No. of Copies"), "3");
    // Labels go to the first three copies only: of five, the fourth and fifth carry none.
    user.type("No. of Copies", "5");
    user.click("Print");
    user.expectForm("Despatch Print Options");
    ASSERT_EQ(pc.printers.jobs.size(), 1);
    const auto pages = test::pagesOf(pc.printers.jobs.front().document);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], HasSubstr("Site Copy"));
    EXPECT_THAT(pages[1], HasSubstr("Signed Copy"));
    EXPECT_THAT(pages[2], HasSubstr("File Copy"));
    for (const auto& page : {pages[3], pages[4]})
        for (const char* label : {"Site Copy", "Signed Copy", "File Copy"})
            EXPECT_THAT(page, Not(HasSubstr(label)));
    // The note has no lines, so the page is given numbered blanks from 001 to 010, and no
    // eleventh.
    for (int line = 1; line <= 10; ++line)
        EXPECT_THAT(pages[0], HasSubstr(QString::number(line).rightJustified(3, '0').toStdString()));
    EXPECT_THAT(pages[0], Not(HasSubstr("011")));

    // Cancelling the copies prints nothing; the PDF carries no label.
    user.click("Print");
    user.press(Qt::Key_Escape);
    user.expectForm("Despatch Print Options");
    user.click("PDF");
    // One job comes from the five copies and one from the PDF; the cancelled print added none.
    ASSERT_EQ(pc.printers.jobs.size(), 2);
    EXPECT_EQ(pc.printers.jobs.back().printer, "Office PDF");
    EXPECT_THAT(pc.printers.jobs.back().text(), Not(HasSubstr("Copy")));
    user.press(Qt::Key_Escape);
    user.expectFinished();

    pc.context.settings.acrobat.clear();
    Driver noPdf([&] { prnDespatch(pc.context, shown); });
    EXPECT_FALSE(noPdf.has("PDF"));
    noPdf.press(Qt::Key_Escape);
    noPdf.expectFinished();
}

TEST_F(DespatchForms, TheNotePrintsItsLinesInOrderWithEverythingTheSiteNeeds)
{
    const auto shown = note(1, "1001");
    // Put in out of order, with 002 left out, so the order on paper must come from the numbers and
    // the gap must stay.
    for (const char* itemNo : {"004", "001", "003"})
        item(shown, itemNo, QString("Line ") + itemNo);
    // With 0 as the third argument the page carries no copy label, which is checked below.
    const std::string text = test::textOf(despatchDocument(db, shown.code, 0, pc.clock.today()), "DESPATCHNOTE");
    const auto first = text.find("Line 001");
    const auto third = text.find("Line 003");
    const auto fourth = text.find("Line 004");
    EXPECT_TRUE(first < third && third < fourth && fourth != std::string::npos);
    EXPECT_THAT(text, Not(HasSubstr("Line 002")));
    for (const char* expected :
         {"Despatch Note", "D/1/1001", "1 Yard Lane", "Gate 3, Quay Road", "Bob Site", "07700 900222",
          "1001 - Warehouse Refit", "QUAY ROAD, BRISTOL", "RECEIVED IN GOOD CONDITION", "Signed"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, Not(HasSubstr("Copy")));
    // Nothing is marked by printing.
    EXPECT_FALSE(db[BVTDESP].by(tags::BVTDESP1).find(shown.code)->prnDesp);
}

} // namespace
} // namespace borvantis::despatch
