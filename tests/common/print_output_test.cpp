/*
 * Tests the route from a print request to a job: the dialogs that ask for output and copies, the
 * choice of printer, the preview, and the outcome reported to the caller. Documents come from a
 * function that is given a copy number, so the text of a page shows which copy it was made for.
 * Except in the last test, jobs land in the FakePrinters of the workstation and can be read back
 * there. The printer current at the end is checked as well, since a choice can be lasting or
 * temporary.
 */
#include "common/forms/print_output.h"

#include "common/decoders.h"
#include "platform/os/file_system.h"
#include "platform/print/system_printers.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

/// One page that says which copy it is.
print::Document note(int copyNo)
{
    print::Document document{.title = "Variation 7"};
    print::Page page;
    page.marks.texts.push_back({{20, 20}, "Variation note", {}});
    // Copy number 0 stands for a document without copy labels, as reports and their previews ask
    // for. Numbers from 1 take their label from decodeCopyNo, which is empty for a fourth copy.
    page.marks.texts.push_back({{20, 30}, copyNo == 0 ? "unlabelled" : decodeCopyNo(copyNo), {}});
    document.pages.push_back(page);
    return document;
}

class Printing : public testing::Test {
protected:
    Workstation pc;
    // Refers into pc, which must therefore be declared first.
    FakePrinters& printers = pc.printers;
    Outcome outcome = Outcome::cancelled;
};

TEST_F(Printing, EachButtonOfTheReportDialogGivesItsChoice)
{
    struct Case {
        QString typed;
        QString button;
        std::optional<PrintRequest> expected;
    };
    // The PDF button is offered only when a PDF printer is set, so the PDF case below needs this.
    pc.context.settings.acrobat = "Office PDF";
    // The typed number matters only for Print; Preview and PDF always ask for one copy. Printing 0
    // copies counts as no choice, the same as Close.
    for (const Case& c : std::vector<Case>{
             {"4", "Print", PrintRequest{PrintOutput::printer, 4}},
             {"0", "Print", std::nullopt},
             {"5", "Preview", PrintRequest{PrintOutput::preview, 1}},
             {"5", "PDF", PrintRequest{PrintOutput::acrobat, 1}},
             {"5", "Close", std::nullopt},
         }) {
        SCOPED_TRACE(c.button.toStdString() + " " + c.typed.toStdString());
        // Starts with a value that no case expects, so an empty result must really come from
        // prnOptions.
        std::optional<PrintRequest> chosen{{PrintOutput::printer, 7}};
        Driver user([&] { chosen = prnOptions(pc.context, 2); });
        EXPECT_EQ(user.value("No. of Copies"), "2");
        user.type("No. of Copies", c.typed);
        user.click(c.button);
        user.expectFinished();
        // Has to stop the test on a difference, because the expected value is dereferenced next.
        ASSERT_EQ(chosen.has_value(), c.expected.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->output, c.expected->output);
            EXPECT_EQ(chosen->copies, c.expected->copies);
        }
    }
}

TEST_F(Printing, TheSpinnerKeepsToOneDigit)
{
    // 12 is cut to 9, the highest single digit, and Up does not go past it. At the other end Down
    // stays at 0.
    Driver user([&] { (void)prnOptions(pc.context, 12); });
    EXPECT_EQ(user.value("No. of Copies"), "9");
    user.press(Qt::Key_Up);
    EXPECT_EQ(user.value("No. of Copies"), "9");
    user.type("No. of Copies", "0");
    user.press(Qt::Key_Down);
    EXPECT_EQ(user.value("No. of Copies"), "0");
    EXPECT_FALSE(user.has("PDF")) << "no PDF printer is chosen";
    EXPECT_EQ(user.value("Printer"), "Office Laser");
    // Optional: a picture of the dialog is saved only when the variable names a folder, and the
    // test runs the same without it.
    if (const QString folder = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !folder.isEmpty())
        user.screenshot(folder);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(Printing, TheCopiesDialogsOfDocuments)
{
    // Neither dialog is expected to return -1, so the 2 and the later 0 must have come from the
    // calls.
    int copies = -1;
    Driver user([&] { copies = prnCopies(pc.context, 3); });
    EXPECT_EQ(user.caption(), "No of Copies of Contract/Order Required");
    EXPECT_FALSE(user.has("Preview"));
    user.type("No. of Copies", "2");
    user.click("Print");
    user.expectFinished();
    EXPECT_EQ(copies, 2);

    Driver again([&] { copies = prnHsCopies(pc.context, 3); });
    EXPECT_EQ(again.caption(), "No of Copies of Health & Safety Questionnaire");
    again.press(Qt::Key_Escape);
    again.expectFinished();
    // Leaving the dialog with Esc is reported as 0 copies, not as the 3 that were proposed.
    EXPECT_EQ(copies, 0);
}

TEST_F(Printing, PrintedCopiesAreLabelledAndGoAsOneJob)
{
    Driver user([&] { outcome = printDocument(pc.context, PrintOutput::printer, 4, note); });
    user.expectForm("PrnCopies");
    EXPECT_EQ(user.value("No. of Copies"), "4");
    user.click("Print");
    user.expectFinished();

    EXPECT_EQ(outcome, Outcome::printed);
    // All four copies travel in one job, one page for each, which keeps them together at the
    // printer.
    ASSERT_EQ(printers.jobs.size(), 1U);
    EXPECT_EQ(printers.jobs[0].printer, "Office Laser");
    const auto pages = pagesOf(printers.jobs[0].document, "PrintedCopies");
    ASSERT_EQ(pages.size(), 4U);
    // Copy numbers start at 1 and pages at 0, so copy 3 is pages[2]. The fourth page is checked
    // separately because its label is empty.
    for (int copyNo = 1; copyNo <= 3; ++copyNo)
        EXPECT_THAT(pages[copyNo - 1], HasSubstr(decodeCopyNo(copyNo).toStdString()));
    EXPECT_THAT(pages[3], HasSubstr("Variation note"));
    EXPECT_TRUE(decodeCopyNo(4).isEmpty()) << "a fourth copy carries no label";
}

TEST_F(Printing, AChangedPrinterServesUntilAPdfIsMade)
{
    pc.context.settings.acrobat = "Office PDF";
    Driver user([&] { outcome = printReport(pc.context, 1, note); });
    // Change picks a printer for the time being: the next print uses it, but the settings are not
    // touched.
    user.click("Change");
    user.expectForm("SelectPrinter");
    GridSteps(user).select("Site Inkjet");
    user.click("Select");
    EXPECT_EQ(user.value("Printer"), "Site Inkjet");
    user.type("No. of Copies", "2");
    user.click("Print");
    user.expectFinished();
    ASSERT_EQ(printers.jobs.size(), 1U);
    EXPECT_EQ(printers.jobs[0].printer, "Site Inkjet");
    EXPECT_EQ(pagesOf(printers.jobs[0].document).size(), 2U);

    Driver pdf([&] { outcome = printReport(pc.context, 1, note); });
    pdf.click("PDF");
    pdf.expectFinished();
    EXPECT_EQ(outcome, Outcome::printed);
    ASSERT_EQ(printers.jobs.size(), 2U);
    EXPECT_EQ(printers.jobs[1].printer, "Office PDF");
    EXPECT_THAT(printers.jobs[1].text(), HasSubstr("unlabelled"));
    // Making the PDF switches to the PDF printer and afterwards back to the remembered one, so the
    // temporary Site Inkjet is forgotten.
    EXPECT_EQ(printers.current(), "Office Laser") << "the remembered printer, which is the system's default";
    EXPECT_EQ(pc.context.settings.printerName, "DEFAULT");
}

TEST_F(Printing, APdfWithNoPdfPrinterAsksForOneFirst)
{
    // No PDF printer is set in this test, so the user is asked to select one before anything is
    // made. Leaving that dialog cancels the whole request.
    Driver user([&] { outcome = printDocument(pc.context, PrintOutput::acrobat, 3, note); });
    user.expectForm("SelectPrinter");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(outcome, Outcome::cancelled);
    EXPECT_TRUE(printers.jobs.empty());

    Driver again([&] { outcome = printDocument(pc.context, PrintOutput::acrobat, 3, note); });
    GridSteps(again).select("Office PDF");
    again.click("Select");
    again.expectFinished();
    EXPECT_EQ(outcome, Outcome::printed);
    // The printer chosen along the way is kept for next time, both in the running settings and in
    // the ini file.
    EXPECT_EQ(pc.context.settings.acrobat, "Office PDF");
    EXPECT_EQ(readIniFile(pc.context.places, pc.context.installation).acrobat, "Office PDF");
    ASSERT_EQ(printers.jobs.size(), 1U);
    EXPECT_EQ(printers.jobs[0].printer, "Office PDF");
}

TEST_F(Printing, APrinterThatRefusesIsExplainedAndNothingCountsAsPrinted)
{
    printers.switchedOff = true;
    Driver user([&] { outcome = printDocument(pc.context, PrintOutput::printer, 2, note); });
    user.click("Print");
    EXPECT_EQ(user.expectMessage("Borvantis is unable to print"), "Problem");
    user.expectFinished();
    // The caller learns that printing failed and so does not treat the document as printed.
    EXPECT_EQ(outcome, Outcome::failed);

    Driver fromPreview([&] { outcome = printDocument(pc.context, PrintOutput::preview, 2, note); });
    fromPreview.expectForm("Preview");
    fromPreview.click("Print");
    fromPreview.expectMessage("IF NONE OF THE ABOVE WORK, CONTACT YOUR IT SUPPORT");
    fromPreview.click("Close");
    fromPreview.expectFinished();
    // The document was seen in the preview but no job went out, so the outcome is shown rather
    // than printed or failed.
    EXPECT_EQ(outcome, Outcome::shown);
    EXPECT_TRUE(printers.jobs.empty());
}

TEST_F(Printing, APreviewCanBePrintedFrom)
{
    Driver user([&] { outcome = printReport(pc.context, 3, note); });
    user.click("Preview");
    user.expectForm("Preview");
    // Opening the preview sends nothing to a printer; the single job comes from the Print button
    // inside it.
    EXPECT_TRUE(printers.jobs.empty());
    user.click("Print");
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(outcome, Outcome::printed);
    ASSERT_EQ(printers.jobs.size(), 1U);
    EXPECT_THAT(printers.jobs[0].text(), HasSubstr("unlabelled"));
}

TEST_F(Printing, TheRememberedPrinters)
{
    Driver user([&] { setPrinter(pc.context); });
    GridSteps(user).select("Site Inkjet");
    user.click("Select");
    user.expectFinished();
    // Unlike the temporary choice, this one is written to the settings and to the ini file.
    EXPECT_EQ(pc.context.settings.printerName, "Site Inkjet");
    EXPECT_EQ(readIniFile(pc.context.places, pc.context.installation).printerName, "Site Inkjet");

    // A temporary choice goes when the PDF printer is chosen, and a cancelled choice changes nothing.
    Driver temporary([&] { tmpPrinter(pc.context); });
    GridSteps(temporary).select("Office Laser");
    temporary.click("Select");
    temporary.expectFinished();
    EXPECT_EQ(printers.current(), "Office Laser");
    Driver cancelled([&] { setAcrobatPrinter(pc.context); });
    cancelled.press(Qt::Key_Escape);
    cancelled.expectFinished();
    EXPECT_TRUE(pc.context.settings.acrobat.isEmpty());
    EXPECT_EQ(printers.current(), "Site Inkjet");

    // A remembered printer that no longer exists gives false, and the system's default, Office
    // Laser, becomes current instead.
    pc.context.settings.printerName = "Gone Away";
    EXPECT_FALSE(selectRememberedPrinter(pc.context));
    EXPECT_EQ(printers.current(), "Office Laser");
}

/// The real printers' PDF file, through its file dialog.
TEST_F(Printing, APdfFileIsWrittenWhereTheUserSays)
{
    // Here the real printing code runs. The context is built anew from the workstation's other
    // services, with these printers in place of the fake ones.
    print::SystemPrinters system;
    Context context(
        {pc.clock, os::unsyncedFileSystem(), pc.desktop, system, pc.mailer, pc.wordProcessor, pc.programs, pc.http},
        pc.context.places);
    // The new context does not share the workstation's settings, so they are copied before the PDF
    // entry is set.
    context.settings = pc.context.settings;
    // This entry leads to a file dialog instead of a printer, which is why the user must choose a
    // path next.
    context.settings.acrobat = print::pdfFileEntry;
    const QString path = QDir(pc.context.places.tempDir).filePath("variation.pdf");

    Driver user([&] { outcome = printDocument(context, PrintOutput::acrobat, 1, note); });
    user.chooseFile(path);
    user.expectNotice("Saved as " + QDir::toNativeSeparators(path));
    user.expectFinished();
    EXPECT_EQ(outcome, Outcome::printed);
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so the check covers the kind of file and not
    // its content.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

} // namespace
} // namespace borvantis::test
