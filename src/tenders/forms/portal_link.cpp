/*
 * Puts the portal's exchanges before the user: the link is built with this object as its onlooker,
 * so its news comes back here and becomes notices and messages.
 */
#include "tenders/forms/portal_link.h"

#include "common/context.h"
#include "platform/forms/messages.h"
#include "tables/database.h"

namespace borvantis::tenders {

PortalLink::PortalLink(Context& context) : context_(context), link_(context.http, portal::siteOf(context.db()), *this)
{}

void PortalLink::during(const QString& notice, const std::function<void()>& step)
{
    // Lives until the step returns or throws, so the notice cannot outlast the exchange.
    const Progress showing(context_, notice);
    step();
}

void PortalLink::notTaken(const QString& why)
{
    waitMessage(context_, why, std::chrono::seconds(20));
}

void PortalLink::unanswered(const QString& why)
{
    warn(context_, why);
}

void PortalLink::leftOut(const QStringList& codes)
{
    const QString crlf = "\r\n";
    warn(context_, "It was not possible to upload the following Tenderers, because they have no email address:" + crlf +
                       codes.join(crlf) + crlf);
}

} // namespace borvantis::tenders
