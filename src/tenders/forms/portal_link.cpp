#include "tenders/forms/portal_link.h"

#include "common/context.h"
#include "platform/forms/messages.h"
#include "platform/os/paths.h"
#include "tables/database.h"

#include <QFileInfo>
#include <QUuid>

namespace borvantis::tenders {
namespace {

/// What went wrong, in words for the user. The request itself is never shown: it carries the firm's identifier.
QString failureText(const net::HttpAnswer& answer)
{
    if (!answer.error.isEmpty())
        return answer.error;
    if (answer.status < 200 || answer.status >= 300)
        return QString("The Zelvaport server answered with the status %1.").arg(answer.status);
    return "The Zelvaport server sent an empty answer.";
}

/// Without an address the page's name alone would be taken for a server, and the user told that it cannot be found.
net::HttpAnswer unaddressed()
{
    return {.error = "The address of the Zelvaport server has not been set in the project details."};
}

/// The portal is spoken to directly, never through a proxy, which would see the firm's identifier.
const net::HttpOptions direct{.direct = true};

bool taken(const net::HttpAnswer& answer)
{
    return answer.succeeded() && !answer.body.isEmpty();
}

} // namespace

PortalLink::PortalLink(Context& context) : context_(context), site_(portal::siteOf(context.db())) {}

net::HttpAnswer PortalLink::exchange(const portal::Request& request, const QString& notice)
{
    if (site_.base.trimmed().isEmpty())
        return unaddressed();
    const Progress sending(context_, notice);
    return context_.http.post(site_.base + request.page, request.fields, direct);
}

bool PortalLink::send(const portal::Request& request, const QString& notice)
{
    const net::HttpAnswer answer = exchange(request, notice);
    if (taken(answer))
        return true;
    waitMessage(context_, failureText(answer), std::chrono::seconds(20));
    return false;
}

std::optional<QByteArray> PortalLink::ask(const portal::Request& request)
{
    const net::HttpAnswer answer = exchange(request, "Sending ");
    if (taken(answer))
        return answer.body;
    warn(context_, failureText(answer));
    return std::nullopt;
}

bool PortalLink::fetch(const QString& address, const QString& file)
{
    // Fetched beside its final name, so that a failure or an empty answer never takes the place of an earlier copy.
    const QString draft = QFileInfo(file).dir().filePath(".fetching-" + QUuid::createUuid().toString(QUuid::Id128));
    net::HttpAnswer answer = unaddressed();
    if (!site_.base.trimmed().isEmpty()) {
        const Progress fetching(context_, "Fetching " + QFileInfo(file).fileName());
        answer = context_.http.download(address, draft, {}, direct);
    }
    if (answer.succeeded() && QFileInfo(draft).size() > 0) {
        try {
            os::settlePrivateFile(draft, file);
        } catch (...) {
            QFile::remove(draft);
            throw;
        }
        return true;
    }
    QFile::remove(draft);
    if (answer.succeeded())
        answer.body.clear();
    warn(context_, failureText(answer));
    return false;
}

} // namespace borvantis::tenders
