/*
 * Sends one mail by SMTP through libcurl on a worker thread, while the calling thread keeps the
 * windows painted. Constructing a Delivery writes the message, gathers the recipients and sets the
 * options, so an unusable address or setting throws Failure before any connection is tried. The
 * run then makes the transfer: libcurl pulls the message out through one callback and hands the
 * server's replies to another, which leaves in the Delivery what run needs to word an error. The
 * public method turns a thrown Failure into the same kind of returned text.
 */
#include "platform/net/mail.h"

#include "platform/net/mail_text.h"
#include "platform/os/waiting.h"
#include "platform/values/failure.h"

#include <QBuffer>
#include <QUrl>

#include <curl/curl.h>

#include <future>

namespace borvantis::net {
namespace {

/// One conversation with a mail server.
class Delivery {
public:
    Delivery(const MailServer& server, const Mail& mail)
    {
        text_.setData(mailText(mail));
        text_.open(QIODevice::ReadOnly);
        // curl_slist_append returns the head of the list, a new one for the first address, so the
        // pointer is released for the call and owned again through its result.
        for (const QString& address : recipientAddresses(mail))
            recipients_.reset(curl_slist_append(recipients_.release(), address.toUtf8()));

        reach(server);
        secure(server);
        set(CURLOPT_MAIL_FROM, bareAddress(mail.senderAddress).toUtf8().constData());
        set(CURLOPT_MAIL_RCPT, recipients_.get());
        set(CURLOPT_UPLOAD, 1L);
        set(CURLOPT_READFUNCTION, &readText);
        set(CURLOPT_READDATA, &text_);
        set(CURLOPT_HEADERFUNCTION, &noteReply);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_ERRORBUFFER, detail_.data());
    }

    std::optional<QString> run()
    {
        const CURLcode result = curl_easy_perform(curl_.get());
        if (result == CURLE_OK)
            return std::nullopt;
        // The server's own words win over libcurl's, since they carry the reply code that the
        // caller is promised.
        if (!refusal_.isEmpty())
            return refusal_;
        if (result == CURLE_USE_SSL_FAILED)
            return QString("The mail server offers no encrypted connection, so nothing was sent to it: a user name and "
                           "password are only ever sent encrypted.");
        // libcurl may fail without filling the buffer; its first byte is then still zero and the
        // general text for the result is used.
        const QString detail = detail_[0] != 0 ? detail_.data() : curl_easy_strerror(result);
        // One reply line is enough to show that a connection was made. A time limit that runs out
        // before the greeting gives "-3 ", the same limit after it does not.
        return (answered_ ? "The e-mail was not sent: " : "-3 No connection to the mail server: ") + detail;
    }

private:
    // libcurl copies the strings it is given, so temporaries will do for them. The recipient list,
    // the buffers and this object are kept as bare pointers and must outlive the transfer.
    template <class Value>
    void set(CURLoption option, Value value)
    {
        if (const CURLcode result = curl_easy_setopt(curl_.get(), option, value); result != CURLE_OK)
            throw Failure(QString("The e-mail was not sent: ") + curl_easy_strerror(result));
    }

    // Without TLS from the first byte the address is plain smtp, and secure decides about an
    // upgrade. The empty proxy overrides any that the environment names, and signals are switched
    // off because the transfer runs on a worker thread.
    void reach(const MailServer& server)
    {
        QUrl url;
        url.setScheme(server.security == MailSecurity::tls ? "smtps" : "smtp");
        url.setHost(server.host.trimmed());
        url.setPort(server.port);
        if (!url.isValid() || url.host().isEmpty())
            throw Failure(QString("-3 '%1' is not the name of a mail server.").arg(server.host));
        set(CURLOPT_URL, url.toEncoded().constData());
        set(CURLOPT_PROXY, "");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeLimit.count()));
    }

    void secure(const MailServer& server)
    {
        const bool logsIn = !server.userName.isEmpty();
        if (server.userName.contains('\r') || server.userName.contains('\n'))
            throw Failure("The user name may not hold a line break.");
        // Returning here leaves CURLOPT_USE_SSL at its default, under which no encryption is asked
        // for.
        if (server.security == MailSecurity::none) {
            if (logsIn)
                throw Failure("A user name and password are only sent over an encrypted connection.");
            return;
        }
        // An office relay often signs its own certificate. Where plain text would do, that is no reason to fail.
        const bool strict = logsIn || server.security != MailSecurity::startTlsIfOffered;
        set(CURLOPT_USE_SSL, static_cast<long>(strict ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        set(CURLOPT_SSL_VERIFYPEER, strict ? 1L : 0L);
        set(CURLOPT_SSL_VERIFYHOST, strict ? 2L : 0L);
        if (!server.certificateFile.isEmpty())
            set(CURLOPT_CAINFO, server.certificateFile.toLocal8Bit().constData());
        if (logsIn) {
            set(CURLOPT_USERNAME, server.userName.toUtf8().constData());
            set(CURLOPT_PASSWORD, server.password.toUtf8().constData());
        }
    }

    // At the end of the buffer this returns 0, which libcurl takes as the end of the message.
    static std::size_t readText(char* target, std::size_t size, std::size_t count, QBuffer* text)
    {
        return static_cast<std::size_t>(text->read(target, static_cast<qint64>(size * count)));
    }

    // Called for each reply line. "250 OK" just marks the server as having answered; a line such
    // as "550 No such user" is also kept, and a later refusal replaces an earlier one.
    static std::size_t noteReply(char* line, std::size_t size, std::size_t count, Delivery* delivery)
    {
        const QString reply = QString::fromUtf8(line, static_cast<qsizetype>(size * count)).trimmed();
        delivery->answered_ = true;
        if (reply.startsWith('4') || reply.startsWith('5'))
            delivery->refusal_ = reply;
        // Any other count would make libcurl abort the transfer.
        return size * count;
    }

    QBuffer text_;
    std::array<char, CURL_ERROR_SIZE> detail_{};
    bool answered_ = false;
    QString refusal_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients_{nullptr, curl_slist_free_all};
    // Declared last so that it is destroyed first, while the list and buffers its options point to
    // still exist.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), curl_easy_cleanup};
};

} // namespace

std::optional<QString> SmtpMailer::send(const MailServer& server, const Mail& mail)
{
    try {
        Delivery delivery(server, mail);
        // The worker holds a reference to delivery. The future is declared after it, and its
        // destructor waits for the worker, so delivery cannot go away under a running transfer.
        auto outcome = std::async(std::launch::async, [&delivery] { return delivery.run(); });
        while (outcome.wait_for(os::repaintInterval) != std::future_status::ready)
            os::keepWindowsPainted();
        return outcome.get();
    } catch (const Failure& failure) {
        return failure.text();
    }
}

} // namespace borvantis::net
