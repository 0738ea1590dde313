#pragma once

// The goods received note, and for a hire order the plant return note, that the storeman or the site signs and
// the vendor keeps. Copies 1, 2 and 3 are labelled for the supplier, the site and the accounts; a preview or a PDF
// (copy 0), and a fourth copy, carry no label.

#include "platform/print/layout.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
class Database;
}

namespace borvantis::goodsin {

/// A note with what it names, read once. A note without lines has ten numbered blank lines, to fill in by hand.
struct ReceiptPapers {
    ReceiptPapers(const Database& db, const Receipt& note, Date today);

    struct Line {
        ReceiptLine line;
        QString description; ///< the order item's; blank when the item has gone
        Decimal ordered;     ///< 0 when the item has gone
        bool blank = false;  ///< one of the ten lines of a note that has none
    };

    Receipt note;
    bool returnNote = false;
    Order order; ///< blank when the order has been deleted
    QString orderType;
    QString vendorName;
    QString vendorAddress;
    QString raisedBy; ///< the raiser's full name, or the reference when the user has gone
    QString job;      ///< the job's number and description
    std::vector<Line> lines;
    print::Letterhead firm;
};

/// RECEIPT for a receipt note, RETURNS for a return note.
print::Document receiptDocument(const ReceiptPapers& papers, int copyNo);
/// Throws Failure when there is no such note.
print::Document receiptDocument(const Database& db, const Text<10>& recpNo, int copyNo, Date today);

} // namespace borvantis::goodsin
