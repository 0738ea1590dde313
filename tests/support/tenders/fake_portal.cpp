/*
 * Answers the portal's pages from state that a test sets or that earlier requests left behind.
 * Each page's request goes through answer(), which waits, gives any misbehaviour set for the page,
 * and otherwise builds the usual reply. A winner declared on the message page shows in the next
 * status list. What was received is not kept here but decoded afresh from the server's own log.
 */
#include "support/tenders/fake_portal.h"

namespace borvantis::test {
namespace {

std::vector<std::pair<QByteArray, QByteArray>> fieldsOf(const QByteArray& body)
{
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    // Splitting an empty body would give one empty piece, and so a field without a name.
    if (body.isEmpty())
        return fields;
    for (const QByteArray& pair : body.split('&')) {
        // Names and values are decoded only after the split, so "a=b%26c" stays one field with the
        // value "b&c".
        const qsizetype equals = pair.indexOf('=');
        fields.emplace_back(QByteArray::fromPercentEncoding(pair.left(equals)),
                            QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return fields;
}

} // namespace

// The first field of that name wins, and a missing field looks the same as an empty one.
QByteArray FakePortal::Received::value(const QByteArray& name) const
{
    for (const auto& [field, value] : fields) {
        if (field == name)
            return value;
    }
    return {};
}

QList<QByteArray> FakePortal::Received::names() const
{
    QList<QByteArray> names;
    for (const auto& field : fields)
        names << field.first;
    return names;
}

FakePortal::FakePortal()
{
    for (const QByteArray& page : {messagePage, statusPage, bidNamePage})
        server.respond(root + page,
                       [this, page](const FakeWebServer::Request& request) { return answer(page, request); });
}

void FakePortal::serveBidFile(const QByteArray& name, const QByteArray& content, const QByteArray& path)
{
    {
        const std::lock_guard lock(mutex_);
        bidName_ = name;
    }
    // The file is served without passing through answer(), so slownessMs and misbehave() do not
    // affect it.
    server.answer(path, {.body = content});
}

void FakePortal::misbehave(const QByteArray& page, const FakeWebServer::Answer& answer)
{
    const std::lock_guard lock(mutex_);
    misbehaving_[page] = answer;
}

void FakePortal::behave(const QByteArray& page)
{
    const std::lock_guard lock(mutex_);
    misbehaving_.erase(page);
}

FakeWebServer::Answer FakePortal::answer(const QByteArray& page, const FakeWebServer::Request& request)
{
    // The wait comes before the lock, so a slow page does not hold up other pages or a test
    // calling behave().
    std::this_thread::sleep_for(std::chrono::milliseconds(slownessMs.load()));
    const std::lock_guard lock(mutex_);
    // Checked first, so a "DECLARE WINNER" sent while the message page misbehaves changes no
    // winner.
    if (const auto odd = misbehaving_.find(page); odd != misbehaving_.end())
        return odd->second;
    if (page == statusPage)
        return {.body = statusList()};
    if (page == bidNamePage)
        return {.body = ">>Data\r\n" + bidName_ + "\r\n>>End Data\r\n"};
    const Received received{.page = page, .fields = fieldsOf(request.body)};
    if (received.subject() == "DECLARE WINNER")
        winner_ = received.value("strSupplier");
    return {.body = "OK\r\n"};
}

/// The portal's fixed columns: supplier 1-10, status 31, price 36-49, date 50-57, winner 66, submitter 71-100.
QByteArray FakePortal::statusList() const
{
    // Runs with mutex_ already held by answer(), and must not lock it again.
    QByteArray list = ">>Data\r\n";
    for (const Bid& bid : bids) {
        QByteArray line = bid.supplier.leftJustified(10, ' ', true).leftJustified(30, ' ');
        line += bid.status;
        // "12,345.50" gets five spaces in front and so ends in column 49.
        line = line.leftJustified(35, ' ') + bid.price.rightJustified(14, ' ', true) +
               bid.submitted.leftJustified(8, ' ', true);
        // The winner is compared as it was sent, so "SLATERS" wins only if the command padded it
        // to ten characters.
        line = line.leftJustified(65, ' ') + (bid.supplier.leftJustified(10) == winner_ ? "true " : "false");
        line = line.leftJustified(70, ' ') + bid.by.leftJustified(30, ' ', true);
        list += line + "\r\n";
    }
    return list + ">>End Data\r\n";
}

std::vector<FakePortal::Received> FakePortal::requests() const
{
    std::vector<Received> all;
    for (const FakeWebServer::Request& request : server.requests()) {
        // "/zelva/remoteGetStatus.asp" becomes "remoteGetStatus.asp".
        all.push_back(
            {.page = request.target.mid(request.target.lastIndexOf('/') + 1), .fields = fieldsOf(request.body)});
    }
    return all;
}

QList<QByteArray> FakePortal::acts() const
{
    QList<QByteArray> acts;
    for (const Received& received : requests())
        acts << (received.page == messagePage ? received.subject() : received.page);
    return acts;
}

} // namespace borvantis::test
