#pragma once

#include "platform/net/mail.h"
#include "platform/os/paths.h"

#include <map>
#include <vector>

namespace borvantis::test {

class FakeMailer final : public net::Mailer {
public:
    struct Sent {
        net::MailServer server;
        net::Mail mail;
        QByteArray attached; ///< as the file was at the time of sending
    };

    std::vector<Sent> sent;
    std::map<QString, QString> errorFor; ///< by recipient
    net::Mailer* through = nullptr;      ///< a real mailer that also sends what is recorded

    std::optional<QString> send(const net::MailServer& server, const net::Mail& mail) override
    {
        for (const QString& recipient : mail.recipients) {
            if (errorFor.contains(recipient))
                return errorFor[recipient];
        }
        sent.push_back({server, mail, mail.attachment.isEmpty() ? QByteArray() : os::readFile(mail.attachment)});
        return through != nullptr ? through->send(server, mail) : std::nullopt;
    }
};

} // namespace borvantis::test
