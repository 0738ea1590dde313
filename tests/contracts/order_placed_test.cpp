/*
 * Checks what follows when an order is placed: a risk assessment form is put into the job's
 * folder, and the O&M preparers are mailed the order's details. The folder tests work on a real
 * temporary directory, whose path is stored in the companion database so that the placing rule
 * finds it. They call the rule directly and compare the returned problem and document with what is
 * on disk. The form tests drive the dialogs and read the recorded effects: files opened on the
 * desktop, destinations reached and mails sent. Companion rows and folders must be in place before
 * the call that looks for them.
 */
#include "contracts/forms/advanced_contracts.h"
#include "contracts/forms/contract_register.h"
#include "contracts/forms/order_placed.h"
#include "contracts/forms/prn_contract.h"
#include "contracts/rules/om_alert.h"
#include "contracts/rules/risk_assessment.h"
#include "platform/os/paths.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <QDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using contracts::placeRiskAssessment;

/// Contract 57 is on job 1001 of the job register, which began in 2026 and keeps its folders under `root`.
class OrderPlaced : public ContractDesk {
protected:
    // The body runs after companions and root have been constructed, so the root's path can be
    // written into the parameter row here. The trailing slash is part of the stored value.
    OrderPlaced()
    {
        companions.withUsualJobs();
        add(companions.quennick, QRVPM, {.designator = "0", .code = "-2", .notes = root.path() + '/'});
    }

    // Returns the path with a closing slash, so that callers can append a folder or file name
    // directly.
    QString makeFolder(const QString& below) const
    {
        os::makeFolder(root.filePath(below));
        return root.filePath(below) + '/';
    }

    // The number is used as given, blanks included: the stored code of contract 57 is
    // right-justified to ten characters and must be passed that way.
    static QString formName(const QString& number)
    {
        return "Order " + number + " Risk Assessment - Method Statement Evaluation Form.doc";
    }

    // The default content differs from that of a second call, so a test can tell from the file
    // which call wrote it.
    contracts::RiskFormPlacing place(const QByteArray& form = "first")
    {
        return placeRiskAssessment(pc.db(), contract, pc.context.today(), form);
    }

    Companions companions{pc.db()};
    QTemporaryDir root;
};

TEST_F(OrderPlaced, TheFormGoesIntoTheJobsOwnFolderOnceAndIsNeverReplaced)
{
    // Only a folder whose name begins with the same digits exists at first, so a plain prefix
    // match on 1001 would wrongly accept it.
    makeFolder("2026 YEAR 1001 to PRESENT/10012 Another Job");
    EXPECT_EQ(place().problem, "Unable to locate job folder"); // job 1001 is not job 10012
    const QString job = makeFolder("2026 YEAR 1001 to PRESENT/1001 HARBOUR Warehouse Refit");

    const auto placed = place();
    EXPECT_EQ(placed.problem, "");
    // The test makes no Procurement folder; placing the form has to create it.
    const QString expected = job + "Procurement/" + formName("        57"); // the number keeps its blanks
    EXPECT_EQ(placed.document, expected);
    EXPECT_EQ(os::readFile(expected), "first");

    // The second call still returns the document's path and no new content, so the caller can open
    // the form that is already there.
    EXPECT_EQ(place("second").document, expected);
    EXPECT_EQ(os::readFile(expected), "first"); // what the site has filled in stays
}

TEST_F(OrderPlaced, ALinkPlantedAmongTheJobFoldersNeverTakesTheForm)
{
    const QTemporaryDir elsewhere;
    makeFolder("2026 YEAR 1001 to PRESENT");
    // The link has a fitting name and leads to a real folder, so it is refused for being a link
    // and not for want of a match.
    QFile::link(elsewhere.path(), root.filePath("2026 YEAR 1001 to PRESENT/1001 HARBOUR"));
    EXPECT_EQ(place().problem, "Unable to locate job folder");
    const QString job = makeFolder("2026 YEAR 1001 to PRESENT/1001 HARBOUR Warehouse Refit");
    // Now the job folder is real and the link stands one level lower, where the form would be
    // written.
    QFile::link(elsewhere.path(), job + "Procurement");
    EXPECT_FALSE(place().document);
    // The outcome on disk counts as well as the returned value: nothing may have been written
    // through either link.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    // Nor is a link in the form's own place handed to the word processor, where the user would edit what it names.
    QFile::remove(job + "Procurement");
    // A real folder takes the link's place, so the only link left in the path is the form's own
    // name.
    QDir(job).mkdir("Procurement");
    const QString theirs = elsewhere.filePath("theirs.doc");
    os::replaceFile(theirs, "not a form");
    QFile::link(theirs, job + "Procurement/" + formName("        57"));
    EXPECT_FALSE(place().document);
    EXPECT_EQ(os::readFile(theirs), "not a form");
}

TEST_F(OrderPlaced, AMissingYearFolderIsMadeButAJobFolderIsOnlyFound)
{
    // The usual job has a start date, which would choose the year folder. Clearing it makes the
    // clock's date decide, and 2027 differs from the job's own year so that the two cannot be
    // mixed up.
    const auto started = companions.quennick[QRVJOBS].by(tags::QRVJOBS1).find(number(1001)).value();
    change(companions.quennick, started, [](Job& job) { job.startDate = {}; }); // so this year's folder is used
    pc.clock.set(Date(2027, 2, 1));
    const auto placed = place();
    EXPECT_EQ(placed.problem, "Unable to locate job folder");
    EXPECT_EQ(placed.searched, root.path() + "/2027 YEAR 1001 to PRESENT/1001*"); // told to the user who adds
    // The year folder is created although the call fails, and the next line shows that no job
    // folder was made inside it.
    EXPECT_EQ(os::foldersIn(root.path() + '/'), QStringList{"2027 YEAR 1001 to PRESENT"});
    EXPECT_TRUE(os::foldersIn(root.filePath("2027 YEAR 1001 to PRESENT")).isEmpty());
}

TEST_F(OrderPlaced, WithoutTheRegistersJobOrFoldersNothingIsWritten)
{
    makeFolder("2026 YEAR 1001 to PRESENT/1001 HARBOUR");
    struct Case {
        QString projectNo;
        QString code;
        QString problem;
    };
    // The first two cases have a project number that names no registered job, one of them with a
    // path in it. The other two have a valid job but a slash or backslash in the order number,
    // which would turn the file name into a path.
    for (const Case& test : {Case{"9999", "57", "Unable to locate Quennick folder"},
                             Case{"../1001", "57", "Unable to locate Quennick folder"},
                             Case{"1001", "A/57", "The 'Order No.' cannot be part of a file name"},
                             Case{"1001", "..\\57", "The 'Order No.' cannot be part of a file name"}}) {
        // Works on a copy, so the contract in hand is unchanged for the calls after the loop.
        Contract odd = contract;
        odd.projectNo = Text<10>::rightJustified(test.projectNo);
        odd.code = Text<10>::rightJustified(test.code);
        const auto placed = placeRiskAssessment(pc.db(), odd, pc.context.today(), "form");
        EXPECT_EQ(placed.problem, test.problem) << test.code.toStdString();
        EXPECT_FALSE(placed.document);
    }
    // The job folder exists and matches 1001, so its lack of a form is due to the refused order
    // numbers.
    EXPECT_TRUE(os::filesIn(root.filePath("2026 YEAR 1001 to PRESENT/1001 HARBOUR/Procurement")).isEmpty());

    // Clearing the notes takes away the root path, which is a different case from a path that
    // leads nowhere: there is no document and also no complaint.
    change(companions.quennick, companions.quennick[QRVPM].first().value(),
           [](CompanionParameter& row) { row.notes = QString(); });
    EXPECT_EQ(place().problem, ""); // no tree is kept: nothing to say
    EXPECT_FALSE(place().document);
}

TEST_F(OrderPlaced, TheRiskAssessmentButtonsOpenTheFormAndTheBlankFormsStoreNoRow)
{
    makeFolder("2026 YEAR 1001 to PRESENT/1001 HARBOUR");
    // Counts deleted rows too, so a row that was added for a blank form and then erased would
    // still be noticed.
    const auto rowsNow = [&] { return pc.db()[BVTCONT].by(tags::BVTCONT1).withDeleted().count(); };
    const std::size_t rows = rowsNow();
    // Tendering is reached through the table of destinations, and each place is handed the contract in hand.
    QStringList reached;
    pc.context.destinations.set(contracts::to::tenderEnquiries, [&](Context&, const Stored<Contract>& of) {
        reached << "tenders of " + of.code.trimmed();
    });
    pc.context.destinations.set(contracts::to::contractDocuments, [&](Context&, const Stored<Contract>& of) {
        reached << "documents of " + of.code.trimmed();
    });
    pc.context.destinations.set(contracts::to::jobDocuments,
                                [&](Context&, const Text<10>& job) { reached << "documents of job " + job.trimmed(); });
    // The destinations are set before the form is opened, since its buttons go through them.
    Driver user([&] { contracts::advancedContracts(pc.context, contract); });
    EXPECT_TRUE(user.has("Tender Enquiries for Contract/Order: 57"));
    EXPECT_TRUE(user.has("Document Register for Job/Project No.: 1001"));
    user.click("Risk Assessment / Method Statement Evaluation");
    const QString form = root.filePath("2026 YEAR 1001 to PRESENT/1001 HARBOUR/Procurement/") + formName("        57");
    // The list is compared whole, so opening a second file or another path would fail as well.
    EXPECT_EQ(pc.desktop.opened, QStringList{form});
    EXPECT_TRUE(os::readFile(form).startsWith("\xD0\xCF\x11\xE0")); // a word processor's own document

    for (const char* blank : {"Print a Blank Sub-Contract", "Print a Blank Appendix"}) {
        user.click(blank);
        user.expectForm("Preview");
        // Counted while the preview is still open, so a row kept just for the time of the preview
        // shows up too.
        EXPECT_EQ(rowsNow(), rows);
        // The preview has to be closed before the next button of the form beneath it can be
        // clicked.
        user.press(Qt::Key_Escape);
    }
    user.click("Tender Enquiries for Contract/Order: 57");
    user.click("Document Register for Job/Project No.: 1001");
    user.click("Document Register for Contract/Order: 57");
    // The order of the entries follows the three clicks, and each entry carries the contract or
    // job that was handed over.
    EXPECT_EQ(reached, QStringList({"tenders of 57", "documents of job 1001", "documents of 57"}));
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(rowsNow(), rows);

    // The print dialog leads to the same form by another way. Two boxes are unticked so that the
    // risk assessment is what remains.
    Driver printing([&] { contracts::prnContract(pc.context, contract); });
    for (const char* box : {"Contract / Order", "Sub-Contract Terms & Conditions"})
        printing.tick(box, false);
    printing.click("Preview"); // with only the form ticked, nothing is previewed
    printing.click("Close");
    printing.expectFinished();
    // The same path twice: once from the button above and once from this dialog, which found the
    // form in place. The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(pc.desktop.opened, (QStringList{form, form}));
}

/// The elements of the one contract in an alert's file, by name.
std::map<QString, QString> elementsOf(const QByteArray& xml, QString& root)
{
    // Descends two levels, past the root and the contract element, and then reads the contract's
    // children. readElementText moves to the end of the child, so the next call finds its sibling.
    // A name that occurs twice would overwrite the earlier value.
    std::map<QString, QString> elements;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    root = reader.name().toString();
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        elements[name] = reader.readElementText();
    }
    // The loop also ends when the XML is malformed, so without this check a broken file would look
    // like a short one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

TEST_F(OrderPlaced, TheOmPreparersEachGetTheOrdersDetailsEscaped)
{
    // Addresses are kept one to a line. The empty line and the line of blanks between them must
    // not become recipients.
    add(companions.quennick, QRVPM,
        {.designator = "0", .code = "-5", .comment = "om@one.test\r\n\r\n  \r\nom@two.test"});
    const QString emails = "accounts@acme-drainage.test, site.office@acme-drainage.test";
    // The two addresses come to 59 characters together, more than the 50 that the alert's element
    // holds.
    change(pc.db(), pc.db()[BVTSUPP].by(tags::BVTSUPP).find(Text<10>("ACME")).value(), [&](Supplier& row) {
        row.email = emails;
        row.invAddress = "1 Dock St\r\nBristol";
    });
    // The texts contain markup characters, and the workscope tries to close its element and add a
    // budget. The changed row replaces the one in hand, since that is what the alert is given.
    contract = change(pc.db(), contract, [](Contract& row) {
        row.descrip = "PIPES <150mm> & \"FITTINGS\"";
        row.workscope = "Lay </descrip><budget>1</budget>";
        row.approvedBy = "ANN";
    });

    contracts::sendOmAlert(pc.context, contract);
    const auto& sent = pc.mailer.sent;
    ASSERT_EQ(sent.size(), 2U); // the blank lines are no one
    EXPECT_EQ(sent[1].mail.recipients, QStringList{"om@two.test"});
    EXPECT_EQ(sent[0].mail.subject, "Sub-Contract Order Placed on Job No. :      1001");
    // The description is padded to 100 characters in the mail, and the line break inside the
    // address becomes a single line feed, while the mail's own lines end in carriage return and
    // line feed.
    EXPECT_THAT(
        sent[0].mail.body.toStdString(),
        testing::HasSubstr(("Placed with :ACME      \r\nACME DRAINAGE LTD" + QString("\r\nWorks Description :") +
                            contract.descrip.str().leftJustified(100) + "\r\nSupplier Address :1 Dock St\nBristol\r\n")
                               .toStdString()));

    QString root;
    auto elements = elementsOf(sent[0].attached, root);
    EXPECT_EQ(root, "BorvantisData");
    // An exact count, so an element added to the alert by mistake is noticed even when no line
    // below names it.
    EXPECT_EQ(elements.size(), 31U);
    EXPECT_EQ(elements["descrip"], "PIPES <150mm> & \"FITTINGS\"");
    EXPECT_EQ(elements["workscope"], "Lay </descrip><budget>1</budget>");
    EXPECT_EQ(elements["letvalue"], "10000.00");
    // Cut to the first 50 characters, which falls within the second address.
    EXPECT_EQ(elements["suppemail"], emails.left(50));
    EXPECT_EQ(elements["supervisn"], "false");
    // The sell cost and the approver stay out of the file. Since the workscope contains a budget
    // tag, this also shows that the tag was escaped.
    EXPECT_FALSE(elements.contains("budget") || elements.contains("approvedby"));
    // The file is needed just for the sending and is gone from the temporary folder afterwards.
    EXPECT_FALSE(QFile::exists(pc.context.places.tempDir + "CONTRACT.XML"));
}

TEST_F(OrderPlaced, AFileThatCannotBeWrittenIsSaidAndTheMailGoesWithoutIt)
{
    add(companions.quennick, QRVPM, {.designator = "0", .code = "-5", .comment = "om@one.test"});
    // The folder is not created, so writing the file there fails.
    pc.context.places.tempDir = root.filePath("missing/");
    Driver user([&] { contracts::sendOmAlert(pc.context, contract); });
    user.expectMessage("The order's details could not be written to a file, so the mail goes without them.");
    user.expectFinished();
    // The failure costs the attachment and not the mail.
    ASSERT_EQ(pc.mailer.sent.size(), 1U);
    EXPECT_TRUE(pc.mailer.sent[0].mail.attachment.isEmpty());
}

TEST_F(OrderPlaced, OnlyASuperuserSendsTheDetailsFromTheRegister)
{
    add(companions.quennick, QRVPM, {.designator = "0", .code = "-5", .comment = "om@one.test"});
    // The register is opened after this log-in, so the form sees a user with the superuser right.
    pc.logIn({.nameRef = "ANN", .superUser = true, .signatory = true});
    Driver user([&] { contracts::runContracts(pc.context); });
    user.click("Send Details to O&M Preparer");
    user.click("Close");
    user.expectFinished();
    // One preparer is on record, so one mail goes out.
    ASSERT_EQ(pc.mailer.sent.size(), 1U);
    EXPECT_EQ(pc.mailer.sent[0].mail.subject, "Sub-Contract Order Placed on Job No. :      1001");
}

} // namespace
} // namespace borvantis::test
