/*
 * Drives the papers of a tender enquiry, its appendix and its document registers, mostly through
 * the real forms, and checks what ends up in the tables and on the printed page. The appendix
 * tests seed an enquiry from the built-in rows, then edit, race and print them. The register tests
 * file documents under a job or an enquiry in the companion database and open the register of a
 * tender enquiry, contract or job on top of them. A Driver is handed the call that opens a form
 * and then plays the user, while the test reads the same database behind the form's back. Each
 * test starts from a new fixture, so nothing carries over between them.
 */
#include "database/rules/defaults.h"
#include "platform/os/file_system.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/document_register.h"
#include "tenders/forms/enquiry_appendix.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;
using testing::HasSubstr;
using testing::Not;

// The members stand in the order they depend on each other: db refers into pc, and companions is
// built on db. The constructor body runs after all of them, so it can already add rows.
struct TenderPapers : ::testing::Test {
    TenderPapers()
    {
        companions.withUsualJobs();
        // The printed appendix shows this description beside the enquiry's cost code, as "101 -
        // Roofing".
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
    }

    // Puts the row straight into the table without going through addEnquiry, so none of that
    // function's checks apply. The tender number is built from the same three values as the row:
    // enquiry(12) gives 12/JOB/1001, which the forms and prints are checked against.
    Stored<TenderEnquiry> enquiry(int code, const char* type = onJob, int job = 1001)
    {
        return add(db, BVTTENQ,
                   {.code = number(code),
                    .type = type,
                    .projectNo = number(job),
                    .tenderNo = tenderNoOf(number(code), type, number(job)),
                    .raisedDt = Date(2026, 6, 1),
                    .descrip = "QUAY ROAD, BRISTOL",
                    .costCode = "101",
                    .status = "P"});
    }

    // Files a document in the companion's register under a type and a job or enquiry number. The
    // title follows from the document number, so A-101 is titled DRAWING A-101. The last parameter
    // hides the helper called number, which is why the body has to write test::number.
    void document(const Text<3>& dType, int code, const char* madeBy, const char* number, bool withdrawn = false)
    {
        add(companions.quennick, QRVDOCS,
            {.dType = dType,
             .code = test::number(code),
             .madeBy = madeBy,
             .clientDrg = number,
             .revNo = "A",
             .drgTitle = QString("DRAWING ") + number,
             .dateRecd = Date(2026, 5, 20),
             .withdrawn = withdrawn});
    }

    // Reads the newest print job, so something must have been printed before this is called;
    // back() has no meaning on an empty list.
    std::string printedLast(const QString& name) const { return test::textOf(pc.printers.jobs.back().document, name); }

    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    test::Companions companions{db};
    const std::vector<AppendixRow> defaults = database::builtInTenderAppendix();
};

TEST_F(TenderPapers, TheBuiltInAppendixGivesEachRowItsOwnItemAndHasEveryKindOfRow)
{
    // An insert reports false in its second member when the item is already in the set, so a
    // duplicate fails here and is named in the message.
    std::set<QString> items;
    for (const AppendixRow& row : defaults)
        EXPECT_TRUE(items.insert(row.itemNo.str()).second) << row.itemNo.str().toStdString();
    // Items are compared as text, which works because they are zero-padded: 02.01 comes before
    // 06.08. The seeding test pairs stored rows with these defaults by position, so this order has
    // to match the order in which the table gives them back.
    EXPECT_TRUE(std::ranges::is_sorted(defaults, {}, [](const AppendixRow& row) { return row.itemNo.str(); }));
    const auto count = [&](auto test) { return std::ranges::count_if(defaults, test); };
    // These are lower bounds, not exact counts, so rows can be added to the appendix without
    // touching the test.
    EXPECT_GT(count([](const AppendixRow& row) { return row.itemDesc.isEmpty(); }), 4);
    EXPECT_GT(count([](const AppendixRow& row) { return row.aType == "O"; }), 10);
    EXPECT_GT(count([](const AppendixRow& row) { return row.flag; }), 3);
    EXPECT_EQ(count([](const AppendixRow& row) { return !row.key.isBlank(); }), 0) << "nothing is filled in";
}

TEST_F(TenderPapers, AnEnquiryIsGivenTheWholeDefaultAppendixOnceColumnByColumn)
{
    const auto first = enquiry(12);
    // Both calls must return false and leave the table empty, which the check after them confirms:
    // seeding looks for the enquiry's row before it writes anything.
    EXPECT_FALSE(makeEnquiryAppendix(db, TenderEnquiry{}, defaults)) << "nothing under a blank number";
    EXPECT_FALSE(makeEnquiryAppendix(db, TenderEnquiry{.code = number(99)}, defaults)) << "no such enquiry";
    EXPECT_TRUE(db[BVTTAPPX].isEmpty());

    ASSERT_TRUE(makeEnquiryAppendix(db, first, defaults));
    const auto rows = appendixOf(db, first.code).toVector();
    // The loop below indexes the defaults by the position of the stored row, so a difference in
    // size has to stop the test here.
    ASSERT_EQ(rows.size(), defaults.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const AppendixRow& from = defaults[at];
        const EnquiryAppendixRow& to = rows[at];
        // One comparison covers five columns; the two below are compared as strings on their own.
        EXPECT_EQ(std::tie(to.itemNo, to.altDesc, to.aType, to.option, to.flag),
                  std::tie(from.itemNo, from.altDesc, from.aType, from.option, from.flag));
        EXPECT_EQ(to.itemDesc.str(), from.itemDesc.str());
        EXPECT_EQ(to.comments.str(), from.comments.str());
    }

    // A change is handed over as a pair, the row as it was read and the row as it should become.
    EnquiryAppendixRow edited = rows[1];
    edited.comments = "Week 32";
    ASSERT_TRUE(changeEnquiryAppendixRow(db, {rows[1], edited}));
    // False also means that the enquiry has an appendix already. The unchanged count shows that no
    // second set was added, and the comment shows that the first set was not overwritten.
    EXPECT_FALSE(makeEnquiryAppendix(db, first, defaults));
    EXPECT_EQ(appendixOf(db, first.code).count(), defaults.size());
    EXPECT_EQ(appendixOf(db, first.code).toVector()[1].comments.str(), "Week 32") << "a second opening keeps it";
}

TEST_F(TenderPapers, TwoWorkstationsOpeningTheAppendixOfAFreshEnquiryAtOnceSeedItOnce)
{
    const auto fresh = enquiry(12);
    // Counts the desks still opening their database. Each takes one off when it is ready and spins
    // until the count is 0, so the two seeding calls start together and the time taken to open is
    // kept out of the race. The start value must equal the size of seeded, or the threads would
    // never be released.
    std::atomic<int> waiting = 2;
    std::array<bool, 2> seeded{};
    std::vector<std::thread> desks;
    for (std::size_t desk = 0; desk < seeded.size(); ++desk)
        desks.emplace_back([&, desk] {
            // Patient, as a workstation is, so that a busy machine cannot make it give up before the other is done.
            Database own(db.path(), {.files = &os::unsyncedFileSystem(), .patience = std::chrono::seconds(5)});
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            // Each thread writes its own element of a std::array, which is a separate object, so
            // no lock is needed.
            seeded.at(desk) = makeEnquiryAppendix(own, fresh, defaults);
        });
    // Joining comes before the results are read, because it is what makes the threads' plain
    // writes visible here.
    for (std::thread& desk : desks)
        desk.join();
    // Unequal means that exactly one desk seeded the appendix. The count then shows that the other
    // added nothing.
    EXPECT_NE(seeded[0], seeded[1]);
    EXPECT_EQ(appendixOf(db, fresh.code).count(), defaults.size());
}

TEST_F(TenderPapers, TheAppendixFormWritesEachChangeAtOnceAndPreviewsWhatIsStored)
{
    const auto shown = enquiry(12);
    // Another user has started it, and one of his rows is long.
    makeEnquiryAppendix(db, shown, defaults);
    // Appendix rows are found by enquiry number and item together.
    const auto scope = appendixOf(db, shown.code).find(number(12), Text<6>("01.01")).value();
    // The phrase is 22 characters with its space, so fifteen of them less the last space make 329.
    const QString longText = QString("Slate roof coverings. ").repeated(15).trimmed();
    test::change(db, scope, [&](EnquiryAppendixRow& row) { row.comments = longText; });

    Driver user([&] { enquiryAppendix(pc.context, shown); });
    user.expectForm("TenderAppendix");
    test::expectFitsSmallScreen(user);
    EXPECT_TRUE(user.sees("Appendix of Tender Enquiry 12/JOB/1001"));
    GridSteps grid(user);
    grid.select("Programme");
    // Whether Particulars can be typed into depends on the row that is highlighted, so each kind
    // of row is selected before it is asked about.
    EXPECT_FALSE(grid.isEditable("Particulars")) << "a heading";
    grid.select("Tender validity");
    EXPECT_FALSE(grid.isEditable("Particulars")) << "a fixed row";
    EXPECT_TRUE(grid.cell("Particulars").contains("90 days"));
    grid.select("Anticipated start on site");
    grid.edit("Particulars", "Week 32");
    // Back into the cell by a key, typing over as the program starts: what is typed goes after the text.
    pc.context.insertMode = false;
    user.press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    // The leading space matters: added after "Week 32" it gives "Week 32 or 33", even though
    // insert mode is off.
    user.typeText(" or 33");
    // Leaving the cell is enough to store the text. The next line finds it in the table with no
    // save button pressed.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(appendixOf(db, shown.code).find(number(12), Text<6>("02.01"))->comments.str(), "Week 32 or 33");
    pc.context.insertMode = true;
    grid.select("Anticipated start on site");
    // Typed once more with insert mode back on, so the row ends as plain "Week 32" for the checks
    // that follow.
    grid.edit("Particulars", "Week 32");
    grid.select("Cranage");
    EXPECT_EQ(grid.cell("Particulars"), "") << "no party chosen yet";
    // The choice is stored as a number in the option column, here 2 on item 06.08, while the grid
    // and the print show the party's name.
    grid.chooseOption("Particulars", "Sub-Contractor");
    EXPECT_EQ(appendixOf(db, shown.code).find(number(12), Text<6>("02.01"))->comments.str(), "Week 32");
    EXPECT_EQ(appendixOf(db, shown.code).find(number(12), Text<6>("06.08"))->option, 2);

    // The preview reads the table, so it shows what another user changed meanwhile too.
    const auto welfare = appendixOf(db, shown.code).find(number(12), Text<6>("06.01")).value();
    // Written to the table while the form is open. The printed welfare row can name its party only
    // if the preview takes the stored option 1.
    test::change(db, welfare, [](EnquiryAppendixRow& row) { row.option = 1; });
    user.click("Preview");
    user.expectForm("Preview");
    // Printing adds the job that printedLast reads further down. The first Close leaves the
    // preview, the second the appendix itself.
    user.click("Print");
    user.click("Close");
    user.expectForm("TenderAppendix");
    user.click("Close");
    user.expectFinished();
    const std::string text = printedLast("TENDERAPPENDIX");
    for (const char* expected :
         {"Tender Enquiry Appendix", "12/JOB/1001", "1001 - Warehouse Refit", "101 - Roofing", "02.01", "Week 32",
          "Programme", "Attendances", "Cranage Sub-Contractor", "Welfare facilities and first aid Orbeckle"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, HasSubstr("Slate roof coverings. Slate")) << "long particulars are printed whole";
    // Opening, editing other rows and printing have left all 329 characters as they were.
    EXPECT_EQ(appendixOf(db, shown.code).find(number(12), Text<6>("01.01"))->comments.str(), longText);
}

TEST_F(TenderPapers, AnEnquiryThatHasGoneOpensNoAppendixAndIsGivenNone)
{
    const auto gone = enquiry(12);
    // The test still holds its copy of the row after the erase, so the form has to look the
    // enquiry up again to notice.
    test::erase(db, gone);
    Driver user([&] { enquiryAppendix(pc.context, gone); });
    user.expectMessage(enquiryGoneText(gone.code));
    user.expectFinished();
    EXPECT_TRUE(db[BVTTAPPX].isEmpty());
}

TEST_F(TenderPapers, AnEnquirysRegisterStartsFromItsJobsAndDocumentsAreAddedEditedAndWithdrawnThere)
{
    const auto shown = enquiry(12);
    document("JOB", 1001, "ARCH", "A-101");
    document("JOB", 1001, "ARCH", "A-102");
    // Withdrawn in the job's register already; the copy taken for the enquiry keeps that mark,
    // which the print shows at the end.
    document("JOB", 1001, "ENG", "S-001", true);

    Driver user([&] { enquiryDocuments(pc.context, shown); });
    user.expectForm("Documents");
    test::expectFitsSmallScreen(user);
    EXPECT_EQ(user.window()->windowTitle(), "Job Document Register");
    GridSteps grid(user);
    // Opening the form copied the job's three documents to type TJB under the enquiry's own
    // number, the withdrawn one included.
    EXPECT_EQ(grid.column("Document No."), QStringList({"A-101", "A-102", "S-001"}));
    EXPECT_EQ(DocumentRegister(db).of("TJB", number(12)).count(), 3U);

    // A new document starts as a copy of the one highlighted.
    grid.select("A-102");
    user.click("Add Document");
    user.expectForm("AddDocument");
    EXPECT_EQ(user.value("Document Register Type"), "TJB");
    EXPECT_EQ(user.value("Job No."), "12");
    EXPECT_EQ(user.value("Originator"), "ARCH");
    user.fill("Originator", "");
    user.click("Save & Add More");
    user.expectMessage("You must specify an originator");
    EXPECT_EQ(user.focused(), "Originator");
    // Lower case "arch" with the copied number A-102 is reported as a duplicate of ARCH, so letter
    // case does not make a new document.
    user.fill("Originator", "arch");
    user.click("Save & Add More");
    user.expectMessage("Document Has Already Been Entered");
    EXPECT_EQ(user.focused(), "Document No.");
    user.fill("Document No.", "a-103");
    // Stored as "C  ": the space in front goes, the letter is raised and the column is filled to
    // its three characters. Comments are trimmed too but keep their case.
    user.fill("Revision", " c");
    user.fill("Document Title", "roof plan");
    user.fill("Comments", "  For pricing  ");
    user.click("Save & Add More");
    EXPECT_EQ(user.focused(), "Document No.");
    EXPECT_EQ(user.value("Document Title"), "ROOF PLAN") << "kept for the next";
    user.fill("Document No.", "");
    user.click("Save & Return");
    user.expectMessage("You must specify a document number");
    // The refusal left the form open with its other fields, so a new number is enough to save.
    user.fill("Document No.", "A-104");
    user.click("Save & Return");
    user.expectForm("Documents");
    EXPECT_EQ(grid.column("Document No."), QStringList({"A-101", "A-102", "A-103", "A-104", "S-001"}));
    // A document's key has four parts: register type, number, originator and document number. That
    // is why an edit offers the last two disabled.
    const auto added =
        DocumentRegister(db).of("TJB", number(12)).find(Text<3>("TJB"), number(12), Text<8>("ARCH"), Text<30>("A-103"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->revNo, "C  ");
    EXPECT_EQ(added->comments.str(), "For pricing");

    // An edit changes what it offers; the originator and number stay.
    grid.select("A-101");
    user.click("Edit Document");
    user.expectForm("EditDocument");
    EXPECT_FALSE(user.isEnabled("Originator"));
    EXPECT_FALSE(user.isEnabled("Document No."));
    user.fill("Revision", "B");
    user.click("Save Changes");
    user.expectForm("Documents");
    EXPECT_EQ(grid.cell("Revision"), "B");

    // Withdrawn: kept in the list with its tick, left out of what a tenderer receives.
    grid.select("A-102");
    // The tick is written at once; the table is read while the form is still open.
    grid.click("W/D");
    EXPECT_TRUE(DocumentRegister(db)
                    .of("TJB", number(12))
                    .find(Text<3>("TJB"), number(12), Text<8>("ARCH"), Text<30>("A-102"))
                    ->withdrawn);
    user.click("Preview");
    user.expectForm("Preview");
    user.click("Print");
    user.click("Close");
    user.click("Close");
    user.expectFinished();
    const std::string text = printedLast("DOCUMENTREGISTER");
    for (const char* expected : {"Document Register", "12/JOB/1001", "A-101", "B", "A-103", "ROOF PLAN", "A-104"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, Not(HasSubstr("A-102")));
    EXPECT_THAT(text, Not(HasSubstr("S-001")));
    // A-103 and A-104 went to the enquiry's copy, so the job still has its first three.
    EXPECT_EQ(DocumentRegister(db).of("JOB", number(1001)).count(), 3U) << "the job's register is its own";
}

TEST_F(TenderPapers, AnEditOfADocumentThatHasGoneSaysSoAndDoesNotMakeItAgain)
{
    // On an enquiry instead of a job, the register is of type TEN and is seeded from type ENQ
    // under 482.
    const auto shown = enquiry(12, onEnquiry, 482);
    document("ENQ", 482, "ARCH", "A-101");
    Driver user([&] { enquiryDocuments(pc.context, shown); });
    EXPECT_EQ(user.window()->windowTitle(), "Job Document Register") << "the tender's own, on an enquiry";
    EXPECT_EQ(GridSteps(user).column("Document No."), QStringList({"A-101"}));
    // Erased in the table while the form still lists it, so the two actions below work from a row
    // that no longer exists.
    test::erase(companions.quennick, DocumentRegister(db).of("TEN", number(12)).first().value());
    user.click("Edit Document");
    user.fill("Document Title", "changed");
    user.click("Save Changes");
    user.expectMessage("This document has been taken off the register by another user, so it was not changed.");
    // Ticking is a second way to write the same row and must meet the same check as saving the
    // edit form.
    GridSteps(user).click("W/D");
    user.expectMessage("This document has been taken off the register by another user, so it was not changed.");
    user.click("Close");
    user.expectFinished();
    EXPECT_TRUE(DocumentRegister(db).of("TEN", number(12)).isEmpty());
}

TEST_F(TenderPapers, NoMoreIsTypedThanTheCompanionsTableHolds)
{
    // Replaces the register with one whose originator column is 6 wide, so the limit must come
    // from the table found. Of the nine letters in "architect" the field keeps ARCHIT.
    companions.quennick.drop(QRVDOCS.name());
    companions.quennick.create(QRVDOCS.name(),
                               QRVDOCS.structure().set({.name = "MADEBY", .type = ColumnType::text, .width = 6}));
    Driver user([&] { jobDocuments(pc.context, number(1001)); });
    user.click("Add Document");
    user.type("Originator", "architect");
    EXPECT_EQ(user.value("Originator"), "ARCHIT");
    user.fill("Document No.", "A-1");
    user.click("Save & Return");
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(DocumentRegister(db).of("JOB", number(1001)).first()->madeBy, "ARCHIT");
}

TEST_F(TenderPapers, AContractsRegisterIsSeededFromItsJobsAndAJobsIsOpenedAsItStands)
{
    document("JOB", 1001, "ARCH", "A-101");
    const auto contract = add(
        db, BVTCONT, {.code = number(57), .contractNo = "1001/SC/57/101", .projectNo = number(1001), .cType = "SC"});
    {
        // The contract's register is type SC under 57, filled on this first opening from the
        // documents of job 1001.
        Driver user([&] { contractDocuments(pc.context, contract); });
        EXPECT_EQ(GridSteps(user).column("Document No."), QStringList({"A-101"}));
        user.click("Close");
    }
    EXPECT_EQ(DocumentRegister(db).of("SC", number(57)).count(), 1U);
    {
        // Job 1002 has no documents. Its register opens empty, and the print says so instead of
        // showing a bare list.
        Driver user([&] { jobDocuments(pc.context, number(1002)); });
        EXPECT_TRUE(GridSteps(user).rows().isEmpty());
        user.click("Preview");
        user.click("Print");
        user.click("Close");
        user.click("Close");
    }
    EXPECT_THAT(printedLast("DOCUMENTREGISTER"), HasSubstr("The register holds no documents"));
    EXPECT_THAT(printedLast({}), HasSubstr("1002 - School Roof"));

    // Without the companion's document register nothing opens.
    companions.quennick.drop(QRVDOCS.name());
    // No form is expected: the call has to return by itself, although this contract's register
    // opened earlier.
    Driver user([&] { contractDocuments(pc.context, contract); });
    user.expectFinished();
}

} // namespace
} // namespace borvantis::tenders
