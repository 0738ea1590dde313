#pragma once

// The printed lists of suppliers. Each takes the suppliers to list, in the order wanted.

#include "platform/print/layout.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

/// A line for each of the supplier's trades but one, highest code first, each "code description".
QString tradeLines(const TableFolder& db, const Text<10>& supplier, const QString& ignoreCode = "XXXX");

/// Who approved the supplier and when, or "Not Approved".
QString approvalOf(const Supplier& supplier, DateOrder order);
/// The name, with the code under it.
QString nameAndCode(const Supplier& supplier);

/// Names, contacts and approval.
print::Document supplierList(const print::Letterhead& from, const QString& title, const std::vector<Supplier>& rows);

/// The certificates and reviews of each supplier, and its trades when asked for.
print::Document supplierLogs(const print::Letterhead& from, const TableFolder& db, const QString& title,
                             const std::vector<Supplier>& rows, bool showTrades);

/// Each supplier with its trades and skills.
print::Document supplierTrades(const print::Letterhead& from, const TableFolder& db, const QString& title,
                               const std::vector<Supplier>& rows);

/// An approved supplier without a contract for a year, with the date and number of its last one.
struct LastOrder {
    Supplier supplier;
    Date lastDate;
    Text<24> lastContract;
};
print::Document lastOrders(const print::Letterhead& from, const TableFolder& db, const std::vector<LastOrder>& rows);

/// The suppliers found for a trade by the register's search.
print::Document suppliersOfTradeList(const print::Letterhead& from, const QString& title,
                                     const std::vector<Stored<Supplier>>& rows);

/// A sheet of address labels: each text fills its place, down the left column and then down the right.
print::Document addressLabels(const QStringList& texts);

} // namespace borvantis::suppliers
