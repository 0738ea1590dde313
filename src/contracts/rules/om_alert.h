#pragma once

// The people who prepare a job's operation and maintenance manuals hear of every order placed, with the order's
// details in a file that their own tools read.

#include "tables/contracts.h"

#include <QByteArray>

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// The preparers' addresses, one a line, from the job register's settings: empty when it has none, and then no one
/// is told.
QString omAlertRecipients(const Database& db);

/// The mail's text, whose first line is its subject. Lines end in CR LF.
QString omAlertMessage(const Database& db, const Contract& contract);

/// The order and its supplier as an XML document, "<BorvantisData><contract>...": what the subcontractor and the
/// site need, and none of the money but the let value, nor approvals. Every text is escaped.
QByteArray omAlertXml(const Database& db, const Contract& contract);

} // namespace borvantis::contracts
