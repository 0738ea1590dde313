#pragma once

// The exchange order, which calls off one more delivery against an order item, and the summary of an order's
// exchanges, both for the vendor. Copies 1, 2 and 3 are labelled for the supplier, the site and the accounts; a
// preview or a PDF (copy 0) carries no label.

#include "platform/print/layout.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
class Database;
}

namespace borvantis::goodsin {

/// An order and its exchanges, item by item, with what they name, read once.
struct ExchangePapers {
    ExchangePapers(const Database& db, const Order& order, Date today);

    struct Line {
        Exchange exchange;
        QString raisedBy; ///< the raiser's full name, or the reference when the user has gone
    };

    Order order;
    QString vendorName;
    QString job; ///< the job's number and description
    std::vector<Line> exchanges;
    Decimal total; ///< of every exchange of the order
    print::Letterhead firm;
};

/// EXCHANGEORDER for the exchange of `papers` with this key. Throws Failure when it has none such.
print::Document exchangeOrder(const ExchangePapers& papers, const Exchange& exchange, int copyNo);
/// Throws Failure when there is no such exchange, or its order has gone.
print::Document exchangeOrder(const Database& db, const Exchange& key, int copyNo, Date today);

/// EXCHANGESUMMARY: every exchange of the order with their total.
print::Document exchangeSummary(const ExchangePapers& papers, int copyNo);
/// Throws Failure when there is no such order.
print::Document exchangeSummary(const Database& db, const Text<3>& oType, const Text<10>& code, int copyNo, Date today);

} // namespace borvantis::goodsin
