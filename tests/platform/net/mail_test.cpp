/*
 * Sends mail through SmtpMailer to a small Python server run as a process of its own, then
 * compares the error text or "sent" with what that server wrote to a file. A test chooses the
 * server's mode with start(), changes the sound mail or the server's settings where it needs to,
 * and sends.
 */
#include "platform/net/mail.h"
#include "platform/os/paths.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace borvantis::net {
namespace {

class MailTest : public testing::Test {
protected:
    void start(const QString& mode)
    {
        process.start("/usr/bin/python3", {test::checkoutPath("tests/data/net/mail_server.py"), folder.path(), mode});
        process.waitForReadyRead();
        // The script's first line of output is its port, so the server is ready once this has been
        // read.
        server.port = process.readLine().trimmed().toInt();
        os::replaceFile(folder.filePath("received"), "");
    }
    void stop()
    {
        // A kill also ends a process that has been halted with SIGSTOP, as one of the tests leaves
        // it.
        process.kill();
        process.waitForFinished();
    }
    void TearDown() override { stop(); }

    QString send() { return SmtpMailer().send(server, mail).value_or("sent"); }
    QString received() const { return os::readFile(folder.filePath("received")); }

    QTemporaryDir folder;
    QProcess process;
    MailServer server{.host = "127.0.0.1"};
    Mail mail{"alerts@example.org", "Borvantis (7)", {"ann@example.org"}, "Alert", "Text"};
};

TEST_F(MailTest, ArrivesWholeWithItsAttachment)
{
    start("plain");
    mail.recipients = {"ann@example.org; Bob <bob@example.org>,"};
    mail.subject = "Order of £1,200 placed with Café Fitters :      1234";
    // A line with a lone dot ends the message in SMTP, so it must be escaped on the way and arrive
    // as it was.
    mail.body = "First\r\n.\nLast £";
    mail.attachment = folder.filePath("Détails.xml");
    os::replaceFile(mail.attachment, QByteArray::fromHex("00ff0d0a2e"));

    EXPECT_EQ(send(), "sent");
    EXPECT_EQ(received(), "\"Borvantis (7)\" <alerts@example.org>\nann@example.org bob@example.org\n" + mail.subject +
                              "\nFirst\n.\nLast £\nDétails.xml\n00ff0d0a2e\n");
}

TEST_F(MailTest, ALineBreakCannotAddHeaders)
{
    start("plain");
    for (QString* header : {&mail.subject, &mail.senderName, &mail.senderAddress, &mail.recipients[0]}) {
        // The exchange keeps the sound value, so each pass spoils one header only.
        const QString sound = std::exchange(*header, *header + "\r\nBcc: spy@example.org");
        EXPECT_TRUE(send().contains("line break"));
        *header = sound;
    }
    EXPECT_EQ(received(), "");
}

TEST_F(MailTest, TheErrorBeginsWithTheReplyCode)
{
    start("plain");
    mail.recipients = {"nobody@example.org"};
    EXPECT_EQ(send(), "550 No such user");

    // A server that has stopped answering meets the time limit, and the windows are painted while it is awaited.
    ::kill(static_cast<pid_t>(process.processId()), SIGSTOP);
    server.timeLimit = std::chrono::milliseconds(300);
    bool sending = true;
    bool paintedMeanwhile = false;
    // Notes whether the send was still going on when the timer fired, as a timer that fires
    // afterwards proves nothing.
    QTimer::singleShot(50, [&] { paintedMeanwhile = sending; });
    EXPECT_EQ(send().left(3), "-3 ");
    sending = false;
    EXPECT_TRUE(paintedMeanwhile);
    stop();
    EXPECT_EQ(send().left(3), "-3 ");
}

TEST_F(MailTest, APasswordTravelsOnlyOverVerifiedTls)
{
    server.userName = "ann";
    server.password = "secret";
    start("plain");
    EXPECT_NE(send(), "sent");
    EXPECT_EQ(received(), "");
    stop();

    const QString certificate = folder.filePath("certificate.pem");
    test::outputOf("openssl",
                   {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=mail", "-addext",
                    "subjectAltName=IP:127.0.0.1", "-keyout", folder.filePath("key.pem"), "-out", certificate});
    start("tls");
    EXPECT_NE(send(), "sent");
    EXPECT_EQ(received(), "");

    server.certificateFile = certificate;
    EXPECT_EQ(send(), "sent");
    server.password = "wrong";
    // A wrong password is refused with 535. Without a user name no login is tried, and the server
    // answers 530 because it demands one.
    EXPECT_EQ(send().left(3), "535");
    server.userName.clear();
    EXPECT_EQ(send().left(3), "530");
}

} // namespace
} // namespace borvantis::net
