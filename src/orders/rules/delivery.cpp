/*
 * Builds the texts that go into an order's delivery fields and decides whether an address may be
 * offered to the job. isSiteAddress() knows a collection or head office by how the address begins,
 * so a change to either text also changes what is offered.
 */
#include "orders/rules/delivery.h"

#include "common/companions.h"
#include "common/dates.h"
#include "common/text_functions.h"
#include "tables/project.h"
#include "tables/users.h"

namespace borvantis::orders {

QString collectionBlock()
{
    const QString stars(27, '*');
    return stars + "\r\n** TO BE COLLECTED **\r\n" + stars;
}

QString headOfficeAddress(const TableFolder& db)
{
    const auto project = db[BVTPJ].first();
    return project ? project->address.str() : QString();
}

QString deliveryInstruction(const QString& lead, Date required, const QString& instructions)
{
    return lead + dToL(required, {}, true) + "\r\n" + instructions;
}

namespace {

/// Stored memos come back with "\n" where CR LF was typed.
QString plainLines(QString text)
{
    return text.replace("\r\n", "\n").trimmed();
}

} // namespace

bool isSiteAddress(const TableFolder& db, const QString& address)
{
    // Both sides are reduced to the same line ends; compared raw, a collection block read back
    // from the store would pass for a site.
    const QString headOffice = plainLines(headOfficeAddress(db));
    const QString given = plainLines(address);
    // An empty head office address is tested apart, since any text starts with an empty one and no
    // address would then be a site.
    return !given.isEmpty() && !given.startsWith(plainLines(collectionBlock())) &&
           (headOffice.isEmpty() || !given.startsWith(headOffice));
}

void writeBackDeliveryAddress(const Database& db, const Text<10>& job, const QString& address)
{
    if (!job.isBlank() && isSiteAddress(db, address))
        offerDeliveryAddress(db, job, address);
}

std::optional<QString> siteContactNumber(const TableFolder& db, const QString& typed)
{
    const QString wanted = typed.trimmed().toUpper();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const UserRecord& user : db[BVTUSER].by(tags::BVTUSER1)) {
        if (fullName(user.title.str(), user.forename.str(), user.surname.str()).toUpper().startsWith(wanted))
            return telPref(user.mobile.str(), user.telNo.str());
    }
    return QString();
}

} // namespace borvantis::orders
