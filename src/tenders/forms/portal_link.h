#pragma once

// The exchanges of the portal forms with the portal, each while the user waits with a notice on the screen. A reply
// counts as taken only when the portal said yes and sent something; otherwise the user is told why, and the act
// decides what that leaves undone.

#include "tenders/rules/portal.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

class PortalLink {
public:
    explicit PortalLink(Context& context);

    const portal::Site& site() const { return site_; }

    /// A command. When it is not taken, the reason shows until a key is pressed or for twenty seconds.
    bool send(const portal::Request& request, const QString& notice = "Sending ");
    /// A question, and its answer when one came; otherwise the reason is shown as a problem.
    std::optional<QByteArray> ask(const portal::Request& request);
    /// Fetches the address into the file, which appears only when the portal sent it whole and not empty; otherwise
    /// the reason is shown as a problem and what was there stays.
    bool fetch(const QString& address, const QString& file);

private:
    net::HttpAnswer exchange(const portal::Request& request, const QString& notice);

    Context& context_;
    portal::Site site_;
};

} // namespace borvantis::tenders
