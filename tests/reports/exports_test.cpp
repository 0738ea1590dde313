/*
 * Checks the exports that leave the program as spreadsheet files: the red and yellow card lists
 * and the counts of QA status. Rules are called directly where the selection matters, and the
 * dialogs are driven where messages and files do. The finished files are read back by Python
 * scripts, so what is compared is the stored content and not what the writer was told. The
 * workstation's desktop records the files it is asked to open and can be made to refuse, which is
 * how a failed opening is tested.
 */
#include "reports/forms/prn_qa_status.h"
#include "reports/forms/reports_menu.h"
#include "reports/layouts/spreadsheets.h"
#include "reports/rules/cards.h"
#include "reports/rules/qa_status.h"
#include "support/common/workstation.h"
#include "support/os/run_program.h"
#include "support/suppliers/suppliers.h"
#include "support/values/checkout.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;

/// With BORVANTIS_SCREENSHOTS set to a folder, a workbook is kept there to be looked at.
void keep(const QString& path, const QString& name)
{
    // QFile::copy does not overwrite, so a workbook kept by an earlier run stays as it was until
    // it is removed from the folder.
    if (const QString kept = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !kept.isEmpty())
        QFile::copy(path, kept + "/" + name);
}

/// Today is 15 June 2026, so a yellow card given on 17 March is 90 days old and still stands.
class Cards : public testing::Test {
protected:
    // Each party stands for one rule: age, replacement by a newer narrative, or two on the same
    // day. ACME is both a supplier and a vendor, so a lookup by code alone would mix up their
    // cards, and FERN has no narrative at all.
    Cards()
    {
        for (const char* code : {"ACME", "BOLT", "CRAN", "DUFF", "EDGE", "FERN"})
            test::add(pc.db(), BVTSUPP, test::compliantSupplier(code, QString(code) + " LTD"));
        for (const char* code : {"ACME", "BUILDBASE", "HIRECO"})
            test::add(pc.db(), BVTVEND, {.code = code, .desc = QString(code) + " PLANT"});
        test::addNarrative(pc.db(), "ACME", "VBAD", Date(2020, 1, 1), "10:00:00"); // however old
        test::addNarrative(pc.db(), "BOLT", "VBAD", Date(2026, 1, 1));
        test::addNarrative(pc.db(), "BOLT", "OK", Date(2026, 2, 1)); // a newer one lifts the card
        test::addNarrative(pc.db(), "CRAN", "POOR", Date(2026, 3, 17));
        test::addNarrative(pc.db(), "DUFF", "POOR", Date(2026, 3, 16)); // 91 days
        test::addNarrative(pc.db(), "EDGE", "OK", Date(2026, 5, 1), "15:30:00");
        test::addNarrative(pc.db(), "EDGE", "VBAD", Date(2026, 5, 1), "16:00:00"); // later that day
        vendorNarrative("ACME", "VBAD", Date(2026, 4, 1));
        vendorNarrative("BUILDBASE", "POOR", Date(2026, 6, 1)); // vendors take yellow cards here too
        vendorNarrative("HIRECO", "GOOD", Date(2026, 6, 1));
    }

    // The comment begins like a formula and ends in blanks and a line break, so the export can be
    // checked for storing it as text and dropping the tail.
    void vendorNarrative(const QString& vendor, const QString& status, Date raised)
    {
        test::add(pc.db(), BVTNARR,
                  {.nType = "V",
                   .raisedBy = "BEN",
                   .raisedDt = raised,
                   .raisedTm = "08:15:00",
                   .supplier = vendor,
                   .nStatus = status,
                   .comments = "=HYPERLINK(\"x\")  \r\n"});
    }

    // The type letter leads each entry, since the same code may be in both registers.
    QStringList carded(Card card)
    {
        QStringList parties;
        for (const Narrative& narrative : currentCards(pc.db(), card, pc.clock.today()))
            parties << narrative.nType.str() + " " + narrative.supplier.trimmed() + " " + narrative.nStatus.trimmed();
        return parties;
    }

    test::Workstation pc;
};

TEST_F(Cards, GoByTheNewestNarrativeOfEachPartySuppliersFirst)
{
    // EDGE has two narratives of one date, and 16:00 beats 15:30, so the time counts as well as
    // the day. ACME's narrative of 2020 shows that a red card does not lapse with age as DUFF's
    // yellow one does.
    EXPECT_EQ(carded(Card::red), QStringList({"S ACME VBAD", "S EDGE VBAD", "V ACME VBAD"}));
    EXPECT_EQ(carded(Card::yellow), QStringList({"S CRAN POOR", "V BUILDBASE POOR"}));

    QStringList shown;
    // Only the progress texts are of interest here: the callback gets one for each party, and it
    // names the register as well as the code.
    currentCardsSheet(pc.db(), Card::yellow, currentCards(pc.db(), Card::yellow, pc.clock.today()), pc.clock.today(),
                      [&shown](const QString& text) { shown << text; });
    EXPECT_EQ(shown, QStringList({"Processing Supplier : CRAN...", "Processing Vendor : BUILDBASE..."}));
}

TEST_F(Cards, ExportARowForEachPartyThreeRowsApartAsText)
{
    Driver user([&] { reportsMenu(pc.context); });
    user.click("Current 'Red Cards' Export");
    user.expectNotice("Opening Excel...");
    user.expectMessage("Done");
    user.expectForm("Reports");
    // Refused by the desktop, the export says so in the words of every other one, and the menu stays.
    pc.desktop.refuses = true;
    user.click("Current 'Red Cards' Export");
    EXPECT_EQ(user.expectMessage("Unable to load Excel"), "Problem");
    user.expectForm("Reports");
    pc.desktop.refuses = false;
    user.press(Qt::Key_Escape);
    user.expectFinished();

    // The refused attempt is not among the opened files, so one entry is left from the first
    // export, and its path is the workbook examined below.
    ASSERT_EQ(pc.desktop.opened.size(), 1);
    keep(pc.desktop.opened[0], "CurrentRedCards.xlsx");
    const QJsonObject book =
        QJsonDocument::fromJson(
            test::outputOf("/usr/bin/python3",
                           {test::checkoutPath("tests/data/office/read_titled_sheet.py"), pc.desktop.opened[0]})
                .toUtf8())
            .object();
    const QJsonObject cells = book["cells"].toObject();
    // A missing cell reads as an empty string here, so absence has to be checked with contains
    // instead.
    const auto value = [&](const QString& at) { return cells[at].toObject()["value"].toString(); };
    EXPECT_EQ(value("A3"), "Current 'Red Cards'");
    // "15 June 2026" is 12 characters long, and five blanks bring it to the same 17 that the
    // narrative's date is padded to.
    EXPECT_EQ(value("A4"), "As at: 15 June 2026     ");
    // Parties start at row 8 and go in steps of three, so the three red cards are at rows 8, 11
    // and 14, and row 17 would be a fourth. Rows 1 to 7 are the heading that is repeated on every
    // printed page.
    EXPECT_EQ(value("A8"), "Supplier ACME - ACME LTD");
    EXPECT_EQ(value("B8"), "ANN");
    EXPECT_EQ(value("C8"), "01 January 2020   at 10:00:00") << "the long date is padded to 17";
    EXPECT_EQ(value("D8"), "VBAD");
    EXPECT_EQ(value("A11"), "Supplier EDGE - EDGE LTD");
    EXPECT_EQ(value("A14"), "Vendor ACME - ACME PLANT");
    EXPECT_EQ(value("E14"), "=HYPERLINK(\"x\")") << "a narrative is never a formula";
    EXPECT_EQ(cells["E14"].toObject()["type"].toString(), "s");
    EXPECT_FALSE(cells.contains("A9")) << "two empty rows between parties";
    EXPECT_FALSE(cells.contains("A17"));
    EXPECT_EQ(cells["E8"].toObject()["edges"].toArray().size(), 4);
    EXPECT_TRUE(book["landscape"].toBool());
    EXPECT_EQ(book["titleRows"].toString(), "$1:$7");
}

// The database is left without any narrative, so the export has to stop at its message before a
// workbook reaches the desktop.
TEST(CardExports, SayWhenNobodyHoldsACardAndOpenNothing)
{
    test::Workstation pc;
    Driver user([&] { reportsMenu(pc.context); });
    user.click("Current 'Yellow Cards' Export");
    user.expectMessage("Sorry No Narratives found matching your criteria.");
    user.expectForm("Reports");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
}

/// The rows of an old-format spreadsheet file, as xlrd reads them.
QString rowsOf(const QString& path)
{
    return test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/office/read_sheet.py"), path});
}

TEST(QaStatusSummaries, CountEachStatusAsStoredBlankFirstAndReplaceTheFile)
{
    test::Workstation pc;
    int n = 0;
    // Seven suppliers give OT three times, blank twice, and AP and ON once each. The rows come out
    // in the order of the stored codes, so ON, written as Sole Supplier, stands before OT, written
    // as On Trial, although their texts sort the other way.
    for (const char* status : {"OT", "", "AP", "OT", "", "OT", "ON"}) {
        Supplier supplier = test::compliantSupplier(QString("S%1").arg(++n));
        supplier.qaStatus = status;
        if (n == 2)
            supplier.taxSeenBy = {}; // the unapproved count too
        test::add(pc.db(), BVTSUPP, supplier);
    }
    // This vendor shares the status ON with one supplier. The suppliers' count for it must stay at
    // one, and the vendors' file must hold this record alone.
    test::add(pc.db(), BVTVEND, {.code = "V1", .nrb = true, .qaStatus = "ON"});

    const QString file = pc.context.places.tempDir + "SUPPLIERQASTATUSSUMMARY.XLS";
    Driver user([&] { prnSupplierQaStatusSummary(pc.context); });
    EXPECT_EQ(user.value("Heading"), "Supplier QA Status Summary");
    EXPECT_EQ(user.value("Message"), "");
    // Both runs write to one path. Reading the file after the second shows a single set of rows,
    // so the earlier content was replaced and not added to.
    for (int run = 0; run < 2; ++run) {
        user.click("Export to Excel");
        user.expectMessage("Use the Excel 'Chart Wizard' to create a chart for the output data");
        user.expectForm("Supplier QA Status Summary");
    }
    EXPECT_EQ(user.value("Message"), "Extracting Data...");
    EXPECT_EQ(pc.desktop.opened, QStringList({file, file})) << "the second run replaced the first's file";
    keep(file, "SUPPLIERQASTATUSSUMMARY.XLS");
    EXPECT_EQ(rowsOf(file), "BIFF 21\n"
                            "['DESC', 'STATCOUNT']\n"
                            "['', 2.0]\n"
                            "['AP', 1.0]\n"
                            "['Sole Supplier', 1.0]\n"
                            "['On Trial', 3.0]\n");

    // A file that cannot be replaced is named, and the dialog stays for another try.
    QFile::remove(file);
    // A folder with the file's own name makes the write fail on any account, whatever its
    // permissions.
    QDir().mkdir(file);
    user.click("Export to Excel");
    user.expectMessage(file);
    user.expectForm("Supplier QA Status Summary");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    // The folder is taken away again so that it does not remain in the temporary directory.
    QDir(file).removeRecursively();

    Driver vendors([&] { prnVendorQaStatusSummary(pc.context); });
    vendors.click("Export to Excel");
    vendors.expectMessage("Use the Excel 'Chart Wizard' to create a chart for the output data");
    vendors.click("Quit");
    vendors.expectFinished();
    EXPECT_EQ(rowsOf(pc.context.places.tempDir + "VENDORQASTATUSSUMMARY.XLS"),
              "BIFF 21\n['DESC', 'STATCOUNT']\n['Sole VENDOR', 1.0]\n");
}

TEST(QaStatusSummaries, CountThePartyInHandWhenEscIsNoticed)
{
    test::Workstation pc;
    for (const char* code : {"S1", "S2", "S3", "S4"}) {
        Supplier supplier = test::compliantSupplier(code);
        supplier.qaStatus = "OT";
        test::add(pc.db(), BVTSUPP, supplier);
    }
    class EscAtTheSecond final : public Tally {
    public:
        // Answers true to the first call and false to the second, as if Esc had been pressed while
        // the second supplier was being handled.
        bool next() override { return ++looked < 2; }
        int looked = 0;
    } tally;
    const auto counts = qaStatusCounts(pc.db(), QaRegister::suppliers, tally);
    ASSERT_EQ(counts.size(), 1U);
    // The count is 2 and not 1, so the answer ends the walk only after the current record is
    // counted. With four suppliers of one status, the exact figure shows where it stopped, and
    // looked shows that next was not called again.
    EXPECT_EQ(counts[0].count, 2) << "the second supplier, in hand when Esc was seen, counts";
    EXPECT_EQ(tally.looked, 2);
}

TEST(QaStatusSummaries, SayWhenTheRegisterIsEmptyAndWriteNothing)
{
    test::Workstation pc;
    Driver user([&] { prnVendorQaStatusSummary(pc.context); });
    user.click("Export to Excel");
    user.expectMessage("Sorry No VENDOR Records found matching your criteria.");
    user.click("Quit");
    user.expectFinished();
    // Nothing may be left on disk either: a file with headings alone could be taken for a real
    // result.
    EXPECT_FALSE(QFile::exists(pc.context.places.tempDir + "VENDORQASTATUSSUMMARY.XLS"));
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
}

} // namespace
} // namespace borvantis::reports
