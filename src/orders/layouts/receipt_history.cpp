/*
 * Turns history lines that are already worked out into a printed table with one group for each
 * item. Whether the order is a hire is asked once at the top, and the answer picks the column
 * headings and the title. No balance is calculated here: the figures are printed as
 * receiptHistory() left them, with the final balance read from the first line of each item.
 */
#include "orders/layouts/receipt_history.h"

#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "orders/rules/numbering.h"
#include "tables/database.h"

namespace borvantis::orders {

using namespace print;

Document receiptHistoryDocument(const Database& db, const Order& order, const std::vector<HistoryLine>& lines,
                                Date today)
{
    const bool hire = isRental(db, order.oType);
    Table table({{"Date", 22},
                 {"Note", 0}, // takes what the figures leave, so that the table spans the page
                 {"Balance Before", 26, Holds::figures},
                 {hire ? "Off-Hired" : "Received", 22, Holds::figures},
                 {hire ? "Re-Hired" : "Returned", 22, Holds::figures},
                 {"Balance After", 26, Holds::figures},
                 {hire ? "Still On Hire" : "Still To Come", 26, Holds::figures}},
                {.whenEmpty = "Nothing has been received"});
    for (const auto item : runsOf(lines, [](const HistoryLine& line) { return line.line.orderItem; })) {
        const Text<3>& itemNo = item.front().line.orderItem;
        // A description may run over several lines; the heading takes the first of them.
        table.beginGroup("Item " + itemNo.trimmed() + "  " +
                         getOItemDesc(db, order.oType, order.code, itemNo).section('\n', 0, 0).trimmed());
        // Taken by reference because the line's address is compared with that of the front one,
        // which prints the final balance once.
        for (const HistoryLine& line : item)
            table.row({line.date, line.line.recpNo.trimmed(), line.openBal.toGrouped(2), line.line.qty.toGrouped(2),
                       line.line.returned.toGrouped(2), line.closeBal.toGrouped(2),
                       &line == &item.front() ? line.finalBal.toGrouped(2) : QString()});
        table.endGroup();
    }
    const QString reference = shownOrderNo(order.orderNo);
    return report({.from = letterheadOf(db, today),
                   .title = hire ? "Returns History" : "Receipts History",
                   .reference = reference + "  " + getVendorDesc(db, order.supplier).trimmed()},
                  {table});
}

} // namespace borvantis::orders
