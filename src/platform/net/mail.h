#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace borvantis::net {

enum class MailSecurity {
    none,              ///< a user name is refused
    startTlsIfOffered, ///< with a user name it is required, and the server's certificate must verify
    startTls,
    tls, ///< from the first byte, usually on port 465
};

struct MailServer {
    QString host;
    int port = 25;
    MailSecurity security = MailSecurity::startTlsIfOffered;
    QString userName; ///< empty: no authentication
    QString password;
    QString certificateFile; ///< the authority to trust in place of the system's, for a firm that runs its own
    std::chrono::milliseconds timeLimit = std::chrono::seconds(30);
};

struct Mail {
    QString senderAddress;
    QString senderName;
    QStringList recipients; ///< each entry may hold several addresses, parted by "," or ";"
    QString subject;
    QString body;       ///< plain text
    QString attachment; ///< the local path of one file, or empty
};

class Mailer {
public:
    virtual ~Mailer() = default;

    /// Gives nothing once the server has taken the mail, and otherwise the error text. That begins with the
    /// server's three-digit reply code if it refused, and with "-3 " if no connection was made.
    [[nodiscard]] virtual std::optional<QString> send(const MailServer& server, const Mail& mail) = 0;
};

/// Sends by SMTP. Windows repaint while it waits, but take no input.
class SmtpMailer final : public Mailer {
public:
    std::optional<QString> send(const MailServer& server, const Mail& mail) override;
};

} // namespace borvantis::net
