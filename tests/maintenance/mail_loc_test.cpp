/*
 * Drives the form opened by maintenance::mailLoc the way a user would, and checks what reaches the
 * mailer, the settings in memory and the ini file. The fixture owns a Workstation whose context
 * the form works on, so a test prepares settings there before opening the form and reads results
 * from the same place. Most tests rely on pc.mailer, which records messages and answers with a
 * chosen error per recipient. The last one routes it through a real SMTP client to a server
 * process, which must be running, with its port in the context, before the test button is pressed.
 */
#include "common/settings.h"
#include "maintenance/forms/maintenance_forms.h"
#include "platform/net/mail.h"
#include "platform/os/paths.h"

#include "support/common/workstation.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

const QString serverBox = "Name or IP address of SMTP Server (e.g. 192.168.0.10 or mail.yourfirm.local)";
const QString senderBox = "Name of Sender (e.g. accounts@yourfirm.local)";
const QString userBox = "SMTP Server User Name (if required for Authentication)";
const QString passwordBox = "SMTP Server User Password (if required for Authentication)";
const QString recipientBox = "E-Mail Address of Recipient";

class MailLocForm : public testing::Test {
protected:
    MailLocForm()
    {
        pc.context.settings.smtpServer = "mail.office";
        pc.context.settings.smtpName = "alerts@firm.example";
    }

    /// Opens the form, and presses the test button twice, the first time with the recipient filled in.
    void test(Driver& user, const QString& recipient)
    {
        // The recipient box exists only after this first press, so the typing has to come between
        // the two presses. The box goes again once a test has ended, which is why each call starts
        // from the first press.
        user.click("Test Mail Server Connectivity");
        user.expectMessage("Please enter the E-Mail address of someone to send the test message to.");
        user.type(recipientBox, recipient);
        user.click("Test Mail Server Connectivity");
    }

    Workstation pc;
};

TEST_F(MailLocForm, TheTestSendsOneMessageWithoutStoringAnything)
{
    // The form works on pc.context by reference, so changes made to the context while it is open
    // can reach it.
    Driver user([&] { maintenance::mailLoc(pc.context); });
    EXPECT_FALSE(user.has(recipientBox));
    user.type(userBox, "ann");
    // The trailing blank is deliberate: the mailer is expected to get "secret" without it.
    user.type(passwordBox, "secret ");
    user.click("Test Mail Server Connectivity");
    user.expectMessage("Please enter the E-Mail address of someone to send the test message to.");
    // The sender's address is offered as the recipient, here the smtpName set by the fixture.
    EXPECT_EQ(user.value(recipientBox), "alerts@firm.example");
    // While a recipient is being asked for, the settings and Save are locked; they open again once
    // the test has ended.
    EXPECT_FALSE(user.isEnabled(serverBox));
    EXPECT_FALSE(user.isEnabled("Save"));
    user.type(recipientBox, "ann@firm.example; bob@firm.example");
    user.click("Test Mail Server Connectivity");
    EXPECT_EQ(user.expectMessage("Test Message Sent"), "No Out-Going Problem");
    EXPECT_TRUE(user.isEnabled(serverBox));
    EXPECT_FALSE(user.has(recipientBox));

    // An ASSERT, because the next line indexes the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(pc.mailer.sent.size(), 1U);
    const auto& [server, mail, attached] = pc.mailer.sent[0];
    EXPECT_EQ(server.host, "mail.office");
    EXPECT_EQ(server.userName, "ann");
    EXPECT_EQ(server.password, "secret");
    EXPECT_EQ(mail.senderAddress, "alerts@firm.example");
    ASSERT_TRUE(pc.context.project.number.padded().endsWith(' ')); // so that the padding shows
    EXPECT_EQ(mail.senderName, "Borvantis (" + pc.context.project.number.padded() + ")");
    // Several recipients stay one list entry: the semicolon typed between the two addresses
    // becomes a comma, and the text is not split.
    EXPECT_EQ(mail.recipients, QStringList{"ann@firm.example, bob@firm.example"});
    EXPECT_EQ(mail.subject, "Borvantis E-Mail Connectivity Test");
    EXPECT_EQ(mail.body, "This is a simple e-mail connectivity test for Borvantis.");

    user.click("Quit");
    user.expectFinished();
    // Quit drops the login typed above, although the test message was sent with it.
    EXPECT_EQ(pc.context.settings.smtpUserName, "");
    EXPECT_EQ(pc.context.settings.smtpPassword, "");
}

TEST_F(MailLocForm, BlankOrBrokenValuesStopTheTest)
{
    Driver user([&] { maintenance::mailLoc(pc.context); });
    // Blanks alone count as no value. The server is checked before the sender, so it has to be
    // filled in again below before the sender's own check can be reached.
    user.type(serverBox, "   ");
    user.click("Test Mail Server Connectivity");
    EXPECT_EQ(user.expectMessage("Please enter the name or IP Address of the SMTP Server"), "Enter SMTP Server");
    EXPECT_EQ(user.focused(), serverBox);
    user.type(serverBox, "mail.office");
    user.type(senderBox, " ");
    user.click("Test Mail Server Connectivity");
    EXPECT_EQ(user.expectMessage("Please enter the E-Mail address of the person sending"), "Enter Sender E-Mail");
    EXPECT_EQ(user.focused(), senderBox);
    user.click("Quit");
    user.expectFinished();
    EXPECT_TRUE(pc.mailer.sent.empty());
}

TEST_F(MailLocForm, AFailureIsExplainedByItsReplyCode)
{
    // Each row pairs a mailer error with the explanation expected for the code it begins with.
    // Blanks before "500" do not hide the code, and "-30" must not be taken for "-3", which does
    // have an explanation. A number wrapped in markup gets none.
    const struct {
        QString error;
        QString explanation; ///< empty: none
        QString title;
    } cases[] = {
        {"-3 No connection to the mail server: refused", "NAME OF THE SMTP SERVER IS NOT CORRECT", "Problem"},
        {"  500 Relay denied", "NOT TO ACCEPT E-MAILS FOR THE SPECIFIED RECIPIENT", "Problem"},
        {"530 Authentication required", "CONFIGURED TO EXPECT AUTHENTICATION", "Problem"},
        {"535 Bad credentials", "USERNAME OR PASSWORD INCORRECTLY", "Problem"},
        {"550 Not from here", "NOT SET-UP TO ACCEPT E-MAILS FROM THIS WORKSTATION", "Problem"},
        {"-30 Something", "", "Unexpected Problem"},
        {"<b>421</b> busy", "", "Unexpected Problem"},
    };
    Driver user([&] { maintenance::mailLoc(pc.context); });
    for (const auto& [error, explanation, title] : cases) {
        // Errors are keyed by recipient, so assigning to the same address replaces the error of
        // the previous round.
        pc.mailer.errorFor["x@firm.example"] = error;
        test(user, "x@firm.example");
        // The text is read while the message still stands, since expectMessage answers it and
        // returns its title.
        const QString text = user.message();
        EXPECT_EQ(user.expectMessage("Problem Occurred during Test:\n\n" + error), title) << error.toStdString();
        // Explanations are in capitals and the search is case-sensitive, so either phrase shows
        // that one was added. This also catches an explanation given for a code that should have
        // none.
        EXPECT_EQ(text.contains("THIS") || text.contains("YOU HAVE"), !explanation.isEmpty()) << error.toStdString();
        if (!explanation.isEmpty()) {
            EXPECT_TRUE(text.contains(explanation)) << error.toStdString();
        }
        EXPECT_TRUE(user.isEnabled("Save"));
    }
}

TEST_F(MailLocForm, SaveKeepsTheLoginForThisRunOnly)
{
    Driver user([&] { maintenance::mailLoc(pc.context); });
    // The blanks around the server and after the sender test the trimming: the values held after
    // Save have none.
    user.type(serverBox, " smtp.firm.example  ");
    user.type(senderBox, "office@firm.example ");
    user.type(userBox, "ann");
    user.type(passwordBox, "secret");
    // The password cannot be taken off through the clipboard.
    for (const QString entry : {"Copy", "Cut"}) {
        // Selecting the text first makes sure that Copy and Cut are not refused merely for want of
        // a selection.
        user.shortcut(passwordBox, "Select All");
        EXPECT_ANY_THROW(user.shortcut(passwordBox, entry));
        // A refused entry may leave the context menu open, which would get in the way of the next
        // round; with no popup active this does nothing.
        user.perform([] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
    }
    user.click("Save");
    user.expectFinished();
    const Settings& held = pc.context.settings;
    EXPECT_EQ(held.smtpServer, "smtp.firm.example");
    // The one server typed is stored under both smtpServer and smtpProg.
    EXPECT_EQ(held.smtpProg, "smtp.firm.example");
    EXPECT_EQ(held.smtpName, "office@firm.example");
    EXPECT_EQ(held.smtpUserName, "ann");
    EXPECT_EQ(held.smtpPassword, "secret");

    // The raw file is searched, so the password would be found under whatever key it had been
    // written.
    const QString file = os::readFile(pc.context.places.iniFile());
    EXPECT_FALSE(file.contains("secret"));
    // Reading the ini file afresh stands for the next start of the program: server and sender come
    // back, the login does not.
    const Settings restarted = readIniFile(pc.context.places, pc.context.installation);
    EXPECT_EQ(restarted.smtpServer, "smtp.firm.example");
    EXPECT_EQ(restarted.smtpName, "office@firm.example");
    EXPECT_EQ(restarted.smtpUserName, "");
    EXPECT_EQ(restarted.smtpPassword, "");
}

/// A real mail server on loopback that offers STARTTLS with a certificate of its own, and asks for a login.
class MailLocServer : public MailLocForm {
protected:
    void start(const QString& mode)
    {
        // The server prints its port as its first line, so this waits for output before reading
        // it. The received file is emptied last, so that it shows only what arrives after this
        // start.
        server.start("/usr/bin/python3", {checkoutPath("tests/data/net/mail_server.py"), folder.path(), mode});
        server.waitForReadyRead();
        pc.context.installation.mail.port = server.readLine().trimmed().toInt();
        os::replaceFile(folder.filePath("received"), "");
    }
    ~MailLocServer() override
    {
        // The process is ended before the members go, so it no longer runs when its temporary
        // folder is removed.
        server.kill();
        server.waitForFinished();
    }
    QString received() const { return os::readFile(folder.filePath("received")); }

    QTemporaryDir folder;
    QProcess server;
    net::SmtpMailer smtp;
};

TEST_F(MailLocServer, TheTestMessageArrivesOverStartTlsAndALoginNeverGoesInTheClear)
{
    pc.mailer.through = &smtp;
    pc.context.settings.smtpServer = "127.0.0.1";
    pc.context.installation.mail.password = "secret"; // the site's, as no password is typed
    pc.context.installation.mail.certificate = folder.filePath("certificate.pem");
    outputOf("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=mail", "-addext",
                         "subjectAltName=IP:127.0.0.1", "-keyout", folder.filePath("key.pem"), "-out",
                         pc.context.installation.mail.certificate});
    start("tls");
    Driver user([&] { maintenance::mailLoc(pc.context); });
    user.type(userBox, "ann");
    test(user, "ann@firm.example");
    user.expectMessage("Test Message Sent");
    // The login stands before the message in the record, followed at once by the quoted sender
    // name.
    EXPECT_THAT(received().toStdString(), testing::StartsWith("login ann\n\"Borvantis ("));
    EXPECT_TRUE(received().contains("Borvantis E-Mail Connectivity Test"));

    // A server that would take the login in the clear is never given it.
    server.kill();
    // A QProcess cannot be started again while it is still running, so the old server must have
    // finished first. The form stays open meanwhile, so its next test has to use the new port.
    server.waitForFinished();
    start("plain");
    test(user, "ann@firm.example");
    EXPECT_EQ(user.expectMessage("Problem Occurred during Test:\n\nThe mail server offers no encrypted connection"),
              "Unexpected Problem");
    // start() emptied the record, so this speaks for the second server alone: neither login nor
    // message reached it.
    EXPECT_EQ(received(), "");
}

} // namespace
} // namespace borvantis::test
