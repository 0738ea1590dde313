#pragma once

// Orders, their types, vendors and items, written straight into a database for tests.

#include "support/tables/test_database.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/vendors.h"

namespace borvantis::test {

/// "M" Materials, "P" Plant Hire (a hire type with an accounts copy), the vendor "BUILDBASE" with an address, and
/// the cost code "ELE".
void addUsualOrderTypes(TableFolder& db);

Stored<Vendor> addVendor(TableFolder& db, const QString& code, const QString& name);

/// An order of the type with this number, raised on 1 June 2026 and required on 10 June, from BUILDBASE.
Stored<Order> addOrder(TableFolder& db, const QString& oType, int code);

Stored<OrderItem> addItem(TableFolder& db, const Order& order, const QString& itemNo, Decimal qty, Decimal unitCost,
                          bool fixedPrice = false);

/// A receipt note of the order dated so, with one line for the item.
Stored<ReceiptLine> addReceipt(TableFolder& db, const Order& order, const QString& recpNo, Date date,
                               const QString& item, Decimal qty, Decimal returned = {});

/// The job register's table as another program reads it: each job's code and delivery address, a line each.
QStringList deliveryAddressesRead(const QString& table);

} // namespace borvantis::test
