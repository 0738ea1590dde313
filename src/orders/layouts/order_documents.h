#pragma once

// The material order and the hire order, as a vendor delivers and invoices against them. Copies 1, 2 and 3 are
// labelled for the supplier, the site and the accounts; copy 0, for a preview or a PDF, carries no label.

#include "platform/print/layout.h"
#include "tables/orders.h"

namespace borvantis {
class Database;
}

namespace borvantis::orders {

/// An order with what it names. An order without items has ten numbered lines to be priced, for a blank form.
struct OrderPapers {
    OrderPapers(const Database& db, const Order& order, Date today);

    const Database& db;
    Order order;
    OrderType type; ///< blank when the type has been deleted
    std::vector<OrderItem> items;
    QString vendorName;
    QString raisedBy; ///< the raiser's full name, or the reference when the user has gone
    QString job;      ///< the job's number and description
    Decimal netTotal; ///< from the items as stored
    print::Letterhead firm;
};

/// The layout that the order's type asks for at the moment of printing: the hire layout for a hire type.
print::Document orderDocument(const OrderPapers& papers, int copyNo);
/// Throws Failure when there is no such order.
print::Document orderDocument(const Database& db, const Text<3>& oType, const Text<10>& code, int copyNo, Date today);

print::Document materialOrder(const OrderPapers& papers, int copyNo);
print::Document rentalOrder(const OrderPapers& papers, int copyNo);

} // namespace borvantis::orders
