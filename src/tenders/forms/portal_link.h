#pragma once

// The portal as the forms speak to it: each exchange while the user waits with a notice on the screen, and what he
// is told when the portal fails him. The acts themselves are the rules of portal_acts.h.

#include "tenders/rules/portal_acts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

class PortalLink : public portal::Onlooker {
public:
    explicit PortalLink(Context& context);

    portal::Link& link() { return link_; }

    /// The notice shows while the step runs, and keeps the windows painted.
    void during(const QString& notice, const std::function<void()>& step) override;
    /// Shown until a key is pressed or for twenty seconds.
    void notTaken(const QString& why) override;
    /// Shown as a problem.
    void unanswered(const QString& why) override;
    void leftOut(const QStringList& codes) override;

private:
    Context& context_;
    portal::Link link_;
};

} // namespace borvantis::tenders
