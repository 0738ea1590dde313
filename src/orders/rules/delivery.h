#pragma once

// Where goods go and how they are to be delivered: the texts that the delivery buttons put in, and the site address
// that an order gives its job. Despatch notes and exchanges use the same block.

#include "platform/values/date.h"
#include "platform/values/text.h"

#include <QString>

#include <optional>

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::orders {

/// Put in the delivery address when the vendor's goods are collected rather than delivered.
QString collectionBlock();
/// The firm's own address, from the database's project record.
QString headOfficeAddress(const TableFolder& db);

/// `lead` ("Please deliver to Site 8am ") and the long date with its weekday, put on a line of its own in front of
/// what the instructions held.
QString deliveryInstruction(const QString& lead, Date required, const QString& instructions);
inline const QString toSiteLead = QStringLiteral("Please deliver to Site 8am ");

/// Whether an address names the job's site, rather than head office or a collection. Only those are offered to the
/// job as its delivery address.
bool isSiteAddress(const TableFolder& db, const QString& address);
/// Gives a job without a delivery address this one, when it is a site address. An address that the job already
/// has is never replaced.
void writeBackDeliveryAddress(const Database& db, const Text<10>& job, const QString& address);

/// The telephone of the site contact typed: the mobile, else the telephone number, of the first user in order of
/// reference whose full name begins with the text, case ignored; blank when no user's does. Nothing when nothing
/// was typed, so that a number already there stays.
std::optional<QString> siteContactNumber(const TableFolder& db, const QString& typed);

} // namespace borvantis::orders
