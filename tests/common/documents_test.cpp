/*
 * Tests the making of enquiry letters from templates, the opening and printing of files, plain
 * mails, and the line limit on a memo field. Where a dialog or message may appear, the code under
 * test runs inside a Driver, which plays the user, while the test expects messages and presses
 * keys. What went out is then read back from the Workstation: files on disk, database rows, and
 * the records kept by its desktop, word processor and mailer. The enquiry tests share a fixture
 * with one stored enquiry and one tenderer, and the expected texts depend on those rows.
 */
#include "common/forms/documents.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/users.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

class EnquiryLetters : public testing::Test {
protected:
    EnquiryLetters()
    {
        companions.withUsualJobs();
        add(pc.db(), BVTUSER,
            {.nameRef = "AH", .title = "Mr", .forename = "Alan", .surname = "Hughes", .position = "Senior Buyer"});
        add(pc.db(), BVTCCOD, {.code = "110", .descrip = "Brickwork"});
        // The address is stored with a carriage return and line feed, yet the finished letter is
        // expected to hold a bare line feed between "1 Kiln Lane" and "Leeds".
        add(pc.db(), BVTSUPP, {.code = "ACME", .desc = "Acme Masonry Ltd", .invAddress = "1 Kiln Lane\r\nLeeds"});
        add(pc.db(), BVTTENQ,
            {.code = number(7),
             .type = "JOB",
             .projectNo = number(1001),
             .tenderNo = "T/1001/07",
             .raisedBy = "AH",
             .raisedDt = Date(2011, 2, 16),
             .descrip = "Facing brickwork",
             .costCode = "110",
             .reqDate = Date(2011, 2, 1),
             .reqTime = "12:00"});
        // No sent date is given, so sentDate() starts out equal to Date(); the tests rely on that
        // to tell whether making a document recorded one.
        tenderer = add(pc.db(), BVTTDETL, {.tenqNo = number(7), .supplier = "ACME", .contact = "Jo Bloggs"});
    }

    /// A document that the stand-in word processor reads as plain text.
    QString letter(const QString& content)
    {
        // The path is the same on each call, so a second call replaces the template that an
        // earlier returned path still names.
        const QString file = pc.context.places.docLocation + "EnquiryLetter.doc";
        os::replaceFile(file, content.toUtf8());
        return file;
    }

    // Looks the tenderer up in the table on each call, so it shows what was stored and not the row
    // the fixture added. The row must exist, because the result of find is dereferenced unchecked.
    Date sentDate() const { return pc.db()[BVTTDETL].by(tags::BVTTDET1).find(number(7), Text<10>("ACME"))->sentDt; }

    // Must stay above companions, whose initialiser calls pc.db(); members are constructed in the
    // order of their declaration.
    Workstation pc;
    Companions companions{pc.db()};
    Stored<Tenderer> tenderer;
};

TEST_F(EnquiryLetters, FillEveryTagWhateverItsCaseAndRecordTheSentDateOnce)
{
    // The same tag stands in capitals and in small letters to show that case does not matter, and
    // the unknown [NOTATAG] has to come through unchanged.
    const QString letterTemplate =
        letter("[OURREF] [ourref] sent [LONGSENTDT] to [SUPPLIERCONTACT], [SUPPLIERNAME]\n"
               "[SUPPLIERADDRESS]\n[ENQTYPE] [LONGENQTYPE] [PROJECTNO] [JOBDESCRIP] for "
               "[CLIENTFULLNAME]: [PROJECTDESCRIP], [COSTCODE] [COSTCODEDESC] by [REQTIME] on "
               "[LONGREQDATE], raised [LONGRAISEDDT] by [FULLRAISEDBY], [RAISEDBYPOSITION] [NOTATAG]");
    const QString file = pc.context.places.docLocation + "Letters/ACME.doc";
    MadeDocument made;
    Driver user([&] { made = makeEnquiryDocument(pc.context, letterTemplate, file, "ACME", number(7)); });
    user.expectFinished();
    EXPECT_EQ(made.result, MadeDocument::Result::made);
    // The enquiry type JOB appears as "J" for the short tag and "Project" for the long one. The
    // sent date is filled in although the row held none beforehand, and it matches the date stored
    // afterwards, 15 June 2026.
    EXPECT_EQ(QString::fromUtf8(os::readFile(file)),
              "T/1001/07 T/1001/07 sent Monday, 15 June 2026 to Jo Bloggs, Acme Masonry Ltd\n1 Kiln Lane\nLeeds\n"
              "J Project 1001 Warehouse Refit for Harbour Estates Ltd: Facing brickwork, 110 Brickwork by 12:00 on "
              "Tuesday, 01 February 2011, raised Wednesday, 16 February 2011 by Mr Alan Hughes, Senior Buyer "
              "[NOTATAG]");
    EXPECT_EQ(sentDate(), Date(2026, 6, 15));

    // A letter that is there already, perhaps edited since, is left as it is, and its date stands.
    pc.clock.set(Date(2026, 6, 20));
    // Overwrites the template behind letterTemplate. If the letter were made again it would now
    // begin with a date, so a text still starting with T/1001/07 proves that the existing file was
    // kept.
    letter("[LONGSENTDT]");
    Driver later([&] { made = makeEnquiryDocument(pc.context, letterTemplate, file, "ACME", number(7)); });
    EXPECT_EQ(made.result, MadeDocument::Result::existed);
    EXPECT_THAT(QString::fromUtf8(os::readFile(file)).toStdString(), testing::StartsWith("T/1001/07"));
    EXPECT_EQ(sentDate(), Date(2026, 6, 15));
}

TEST_F(EnquiryLetters, TheScheduleLeavesTheTenderersAloneAndAFailureLeavesNothingBehind)
{
    // With type ENQ and number 482 the client has to be found another way than through job 1001,
    // which is why the expected client changes to Northfield Council.
    change(pc.db(), pc.db()[BVTTENQ].by(tags::BVTTENQ1).find(number(7)).value(), [](TenderEnquiry& enquiry) {
        enquiry.type = "ENQ";
        enquiry.projectNo = number(482);
    });
    const QString scheduleTemplate = letter("<[SUPPLIERNAME]|[SUPPLIERADDRESS]|[SUPPLIERCONTACT]|[LONGSENTDT]> "
                                            "[ENQTYPE] [LONGENQTYPE] [CLIENTFULLNAME]");
    const QString folder = pc.context.places.docLocation + "Enquiry/";
    // An empty supplier makes a schedule for no one in particular: the four supplier and sent date
    // tags become blank, leaving only "<|||>", and no tenderer is marked as sent.
    Driver user([&] { makeEnquiryDocument(pc.context, scheduleTemplate, folder + "Schedule.doc", {}, number(7)); });
    EXPECT_EQ(QString::fromUtf8(os::readFile(folder + "Schedule.doc")), "<|||> E Tender Northfield Council");
    EXPECT_EQ(sentDate(), Date());

    pc.wordProcessor.failure = "The word processor is not installed.";
    MadeDocument made;
    Driver failing(
        [&] { made = makeEnquiryDocument(pc.context, scheduleTemplate, folder + "ACME.doc", "ACME", number(7)); });
    failing.expectFinished();
    EXPECT_EQ(made.result, MadeDocument::Result::failed);
    EXPECT_EQ(made.problem, "The word processor is not installed.");
    EXPECT_EQ(sentDate(), Date());
    // Hidden files are listed too, so a half-made or temporary file left by the failed attempt
    // would also show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"Schedule.doc"}));

    Driver missing([&] {
        made = makeEnquiryDocument(pc.context, scheduleTemplate + ".gone", folder + "ACME.doc", "ACME", number(7));
    });
    EXPECT_EQ(made.result, MadeDocument::Result::failed);
    EXPECT_EQ(sentDate(), Date());
}

TEST(Browser, OpensWhatIsThereAndSaysWhatIsNot)
{
    Workstation pc;
    const QString file = pc.context.places.docLocation + "Report.xlsx";
    os::replaceFile(file, "x");
    pc.context.settings.printerName = "Office";
    Driver user([&] {
        browser(pc.context, file);
        // A web address is no file on disk, so the check for existence has to be switched off for
        // it to reach the desktop.
        browser(pc.context, "https://example.com/BorvantisModLog.html", {.testFile = false});
        browser(pc.context, file, {.operation = DesktopAction::print});
        browser(pc.context, file + ".gone");
    });
    user.expectMessage("Unable to locate the File/Page:\n" + file + ".gone");
    user.expectFinished();
    // Four calls give two openings: the print request goes to the word processor instead, and the
    // absent file ends in the message.
    EXPECT_EQ(pc.desktop.opened, QStringList({file, "https://example.com/BorvantisModLog.html"}));
    EXPECT_EQ(pc.wordProcessor.printed, QStringList{file});
}

TEST(QuickEmail, SendsOneMailPerAddressAndGoesOnAfterAFailure)
{
    Workstation pc;
    pc.context.settings.smtpServer = "mail.example.com";
    pc.context.settings.smtpName = "alerts@example.com";
    pc.mailer.errorFor["bad@example.com"] = "550 No such user";
    const QString attachment = pc.context.places.docLocation + "contract.xml";
    os::replaceFile(attachment, "<contract/>");

    Driver user([&] {
        // Blank lines between addresses and the line break at the end must not count as
        // recipients. Three addresses remain, and the refusal of the middle one gives a notice
        // without stopping the mail to the last.
        quickEmail(pc.context, "ann@example.com\r\n\r\nbad@example.com\r\nben@example.com\r\n",
                   "Red card: ACME\r\nSupplier ACME has been red-carded.", attachment);
        // The subject is the first line of the text, so a text that opens with a line break has an
        // empty one. The absent attachment is dropped and the mail still goes.
        quickEmail(pc.context, "cy@example.com", "\r\nNo subject", attachment + ".gone");
        quickEmail(pc.context, "", "Nobody");
    });
    user.expectNotice("550 No such user");
    user.expectFinished();

    // The mails are to ann, ben and cy: the refused address is not recorded as sent, and the empty
    // recipient list sends nothing.
    ASSERT_EQ(pc.mailer.sent.size(), 3U);
    const net::Mail& first = pc.mailer.sent[0].mail;
    EXPECT_EQ(first.recipients, QStringList{"ann@example.com"});
    EXPECT_EQ(first.senderName, "Borvantis Alert ");
    EXPECT_EQ(first.senderAddress, "alerts@example.com");
    EXPECT_EQ(first.subject, "Red card: ACME");
    // The first line serves as the subject but also stays in the body.
    EXPECT_EQ(first.body, "Red card: ACME\r\nSupplier ACME has been red-carded.");
    EXPECT_EQ(pc.mailer.sent[0].attached, "<contract/>");
    EXPECT_EQ(pc.mailer.sent[0].server.host, "mail.example.com");
    EXPECT_EQ(pc.mailer.sent[0].server.userName, "");
    EXPECT_EQ(pc.mailer.sent[1].mail.recipients, QStringList{"ben@example.com"});
    EXPECT_EQ(pc.mailer.sent[2].mail.subject, "");
    EXPECT_EQ(pc.mailer.sent[2].mail.attachment, "");
}

class Scope : public Form {
public:
    Scope(Desk& desk, QString& text) : Form(desk, "ScopeSample", "Scope"), text(text)
    {
        // The result decides whether the focus may move on: false keeps the user in the field.
        // Inside the lambda this->text is needed, since plain text would name the constructor's
        // parameter, which is not captured.
        workscope.onLeave([this] { return maxLines(*this, this->text, 3); });
        layOut(Column{workscope, Buttons{closeButton}});
    }

    // Refers to the caller's string, which must outlive the form. It is declared before workscope
    // because that field is initialised with it.
    QString& text;
    MemoField workscope{"Workscope", text};
    CloseButton closeButton;
};

TEST(MaxLines, CountsWithoutTrailingBlankLinesAndLetsEscPass)
{
    Desk desk;
    // The fourth line holds only spaces and is not counted, so this text has three lines and Tab
    // may leave the field.
    QString text = "one\r\ntwo\r\nthree\r\n   ";
    Scope form(desk, text);
    Driver user([&] { form.run(); });
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Close");

    // Changed through the string the form refers to while the form is running. The line break at
    // the end adds no fifth line, hence "Currently 4 Lines".
    text = "one\r\ntwo\r\nthree\r\nfour\r\n";
    user.click("Workscope");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.expectMessage("Sorry this field is limited to 3 Lines"), "Currently 4 Lines");
    EXPECT_EQ(user.focused(), "Workscope");
    // Esc brings the message once more, but the form still closes, so a text that is too long
    // cannot trap the user.
    user.press(Qt::Key_Escape);
    user.expectMessage("Sorry this field is limited to 3 Lines");
    user.expectFinished();

    // No Driver is at hand to answer a message here, so these calls pass false as the last
    // argument and only the result is looked at.
    Desk quiet;
    Scope other(quiet, text);
    EXPECT_FALSE(maxLines(other, text, 3, false));
    // A long line counts as the lines it wraps to. The 281 characters take two, so with "two"
    // there are 3 and the limit holds; adding "three" makes 4 and breaks it.
    EXPECT_TRUE(maxLines(other, QString(281, 'x') + "\r\ntwo", 3, false));
    EXPECT_FALSE(maxLines(other, QString(281, 'x') + "\r\ntwo\r\nthree", 3, false));
}

} // namespace
} // namespace borvantis::test
