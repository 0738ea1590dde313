#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace borvantis::net {

/// One field of a form post. Both are bytes as the far side expects them, in its own code page: they are
/// percent-encoded byte for byte, never converted.
struct FormField {
    QByteArray name;
    QByteArray value;
};

struct HttpOptions {
    std::chrono::milliseconds timeLimit = std::chrono::seconds(60); ///< for the whole exchange, redirects included
    QString certificateFile; ///< the authority to trust in place of the system's, for a firm that runs its own
    bool direct = false;     ///< straight to the server, whatever proxy the environment names
};

struct HttpAnswer {
    long status = 0; ///< the server's status code; 0 when it gave none
    QByteArray body; ///< of the last answer; of a download, only when it failed
    QString error;   ///< the library's error text, or why a redirect was not followed; empty when it completed

    /// The exchange completed and the server said yes.
    bool succeeded() const { return error.isEmpty() && status >= 200 && status < 300; }
};

/// Bytes received so far and the whole, which is 0 while the server has not said.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

/// The web: tender portals and the publisher's updates. Addresses are http or https; on https the server's
/// certificate must verify. A redirect is followed only to the same host, and never from https to http. Windows
/// repaint while it waits, but take no input.
class Http {
public:
    virtual ~Http() = default;

    /// Posts the fields, URL-encoded in the order given.
    virtual HttpAnswer post(const QString& address, const std::vector<FormField>& fields,
                            const HttpOptions& options = {}) = 0;

    /// Fetches the address into the file. The file appears, whole, only when the answer succeeded; otherwise
    /// whatever was there is left as it was.
    virtual HttpAnswer download(const QString& address, const QString& file, const DownloadProgress& progress = {},
                                const HttpOptions& options = {}) = 0;
};

/// Through libcurl.
class CurlHttp final : public Http {
public:
    HttpAnswer post(const QString& address, const std::vector<FormField>& fields,
                    const HttpOptions& options = {}) override;
    HttpAnswer download(const QString& address, const QString& file, const DownloadProgress& progress = {},
                        const HttpOptions& options = {}) override;
};

/// The body of a form post: "name=value&..." in the order given, each byte but A-Z a-z 0-9 - . _ ~ as %XX.
QByteArray formBody(const std::vector<FormField>& fields);

/// Whether a redirect from one address to another is followed.
bool followsRedirect(const QString& from, const QString& to);

} // namespace borvantis::net
