#pragma once

// The vendors' invoices against an order. The first letter of the order's type gives an invoice its shape: an
// "S" order is invoiced by date with ticket and exchange numbers, an "M" (material) order by date with the
// invoice's value and the balance left on the order, a "P" order item by item for a period, and any other type
// item by item for a period with ticket and exchange numbers too.
//
// A material order's value and balance are held as text, twelve characters with two places, in the columns that
// other types give to the ticket and exchange numbers.
//
// One invoice is told by its order, item, start date and number together: two invoices of one item and start date
// never share a number. That is tested and the invoice written in one step, so two workstations cannot both
// store it.

#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::goodsin {

enum class InvoiceShape {
    byDate,       ///< "S": an invoice date, ticket and exchange numbers; item "001"
    material,     ///< "M": an invoice date, the value and the balance; no item
    byPeriod,     ///< "P": an item and the period invoiced
    byPeriodFull, ///< any other type: an item, the period, ticket and exchange numbers
};

InvoiceShape invoiceShapeOf(const Text<3>& oType);
bool hasItem(InvoiceShape shape);
bool hasEndDate(InvoiceShape shape);
bool hasTickets(InvoiceShape shape);

/// The order's invoices by start date, then item.
Rows<OrderInvoice> invoicesOf(const TableFolder& db, const Order& order);

/// An amount as a material invoice holds it: "      250.50". Throws Refusal, naming the figure, when it is wider
/// than twelve characters.
QString amountText(const Decimal& amount, const QString& figure);
/// The amount that a held text begins with; 0 for a text that is no number.
Decimal amountIn(const QString& text);

/// What a material order's invoices add up to, without the one being edited.
Decimal invoicedToDate(const TableFolder& db, const Order& order, const std::optional<Stored<OrderInvoice>>& without);
/// The balance left on the order after each of its invoices in turn, as they are listed.
std::vector<Decimal> runningBalances(const Decimal& orderValue, const std::vector<Stored<OrderInvoice>>& invoices);

/// A new invoice of the order: its item that of `after` (the invoice the user stands on), else "001"; both dates
/// today. A material invoice has no item and no end date.
OrderInvoice newInvoice(const Order& order, const std::optional<OrderInvoice>& after, Date today);

/// What an invoice must have before it is saved, in the order of the form. The list refers to the invoice.
Checks invoiceChecks(const OrderInvoice& invoice, bool adding);

/// Stores the invoice against the order, unless the order has gone or the item already has an invoice of that
/// number on that start date: then a Refusal says so, naming the number.
Stored<OrderInvoice> addInvoice(Database& db, const Order& order, const OrderInvoice& invoice);
/// Writes what the edit changed of the dates, the number, the final tick, the tickets and the comments. A new start
/// date or number that another invoice of the item has is refused; nothing if the invoice has gone.
std::optional<Stored<OrderInvoice>> saveInvoice(Database& db, const Edit<OrderInvoice>& edit);
/// Deletes every stored invoice of the item with that start date and number. How many there were.
std::size_t deleteInvoice(Database& db, const OrderInvoice& invoice);

} // namespace borvantis::goodsin
