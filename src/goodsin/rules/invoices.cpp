/*
 * Sorts invoices into four shapes by the first letter of the order's type, and lets the shape
 * decide which fields a new invoice is given, which are demanded and which may still change once
 * stored. Amounts are formatted by amountText and read back from ticketNo by amountIn for the
 * totals and balances. Adding, saving and deleting each open their own transaction and commit just
 * before returning, so an early return or a throw leaves before the commit.
 */
#include "goodsin/rules/invoices.h"

#include "platform/store/transaction.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

/// How wide a material invoice's value and balance are held.
constexpr int amountWidth = 12;

bool isMaterial(const OrderInvoice& invoice)
{
    return invoiceShapeOf(invoice.oType) == InvoiceShape::material;
}

/// The invoices of one item with one start date.
Rows<OrderInvoice> sameStart(const TableFolder& db, const OrderInvoice& invoice)
{
    return db[BVTOINV].by(tags::BVTOINV1).under(invoice.oType, invoice.orderNo, invoice.orderItem, invoice.startDate);
}

// The rows are already narrowed to one item and start date, so the number alone tells a clash. A
// stored invoice finds its own row too, so callers must not ask about one that is unchanged.
bool numberTaken(const TableFolder& db, const OrderInvoice& invoice)
{
    for (const auto& other : sameStart(db, invoice))
        if (other.invoiceNo == invoice.invoiceNo)
            return true;
    return false;
}

bool sameInvoice(const OrderInvoice& one, const OrderInvoice& other)
{
    return one.oType == other.oType && one.orderNo == other.orderNo && one.orderItem == other.orderItem &&
           one.startDate == other.startDate && one.invoiceNo == other.invoiceNo;
}

} // namespace

// The tests are case-sensitive and look only at the first letter: "S1" is byDate, while "s1" or an
// empty type falls through to byPeriodFull.
InvoiceShape invoiceShapeOf(const Text<3>& oType)
{
    const QString type = oType.str();
    if (type.startsWith('S'))
        return InvoiceShape::byDate;
    if (type.startsWith('M'))
        return InvoiceShape::material;
    if (type.startsWith('P'))
        return InvoiceShape::byPeriod;
    return InvoiceShape::byPeriodFull;
}

bool hasItem(InvoiceShape shape)
{
    return shape == InvoiceShape::byPeriod || shape == InvoiceShape::byPeriodFull;
}

bool hasEndDate(InvoiceShape shape)
{
    return hasItem(shape);
}

bool hasTickets(InvoiceShape shape)
{
    return shape == InvoiceShape::byDate || shape == InvoiceShape::byPeriodFull;
}

Rows<OrderInvoice> invoicesOf(const TableFolder& db, const Order& order)
{
    return db[BVTOINV].by(tags::BVTOINV2).under(order.oType, order.code);
}

QString amountText(const Decimal& amount, const QString& figure)
{
    // Rounded before it is measured, so the width tested is that of the text stored. 250.5 becomes
    // "250.50" with six leading spaces; 1000000000 becomes "1000000000.00", 13 characters, and is
    // refused.
    const QString text = amount.rounded(2).toText(2);
    if (text.size() > amountWidth)
        throw Refusal("The '" + figure + "' of " + amount.toGrouped() +
                      " is too large to record: it can be at most 12 characters, such as -99999999.99");
    return text.rightJustified(amountWidth);
}

Decimal amountIn(const QString& text)
{
    return Decimal::leading(text);
}

// `without` is matched by its key values, not by row, so it must carry those the invoice is stored
// under; otherwise its old amount is counted as well.
Decimal invoicedToDate(const TableFolder& db, const Order& order, const std::optional<Stored<OrderInvoice>>& without)
{
    Decimal total;
    for (const auto& invoice : db[BVTOINV].by(tags::BVTOINV1).under(order.oType, order.code))
        if (!without || !sameInvoice(invoice, *without))
            total += amountIn(invoice.ticketNo.str());
    return total;
}

// Gives one balance for each invoice, so the two lists can be read side by side. An order value of
// 1000 with invoices of 250.50 and 100 gives 749.50 and 649.50.
std::vector<Decimal> runningBalances(const Decimal& orderValue, const std::vector<Stored<OrderInvoice>>& invoices)
{
    std::vector<Decimal> balances;
    Decimal invoiced;
    for (const auto& invoice : invoices) {
        invoiced += amountIn(invoice.ticketNo.str());
        balances.push_back(orderValue - invoiced);
    }
    return balances;
}

OrderInvoice newInvoice(const Order& order, const std::optional<OrderInvoice>& after, Date today)
{
    const InvoiceShape shape = invoiceShapeOf(order.oType);
    OrderInvoice invoice{.orderNo = order.code, .oType = order.oType, .startDate = today};
    if (shape != InvoiceShape::material) {
        invoice.orderItem = after && !after->orderItem.isBlank() ? after->orderItem : Text<3>("001");
        invoice.endDate = today;
    }
    return invoice;
}

Checks invoiceChecks(const OrderInvoice& invoice, bool adding)
{
    const InvoiceShape shape = invoiceShapeOf(invoice.oType);
    // Once stored, a material invoice's date and number are fixed, and any other's start date may be emptied.
    if (!adding && shape == InvoiceShape::material)
        return {};
    Checks checks;
    if (adding && hasItem(shape))
        checks.push_back(require(invoice, &OrderInvoice::orderItem, "You must complete the 'Order Item No.'"));
    if (adding)
        checks.push_back(require(invoice, &OrderInvoice::startDate, "You must complete the 'Start Date'"));
    if (hasEndDate(shape))
        checks.push_back(require(invoice, &OrderInvoice::endDate, "You must complete the 'End Date'"));
    checks.push_back(require(invoice, &OrderInvoice::invoiceNo, "You must complete the 'Invoice No'"));
    return checks;
}

Stored<OrderInvoice> addInvoice(Database& db, const Order& order, const OrderInvoice& invoice)
{
    enforce(invoiceChecks(invoice, true));
    Transaction transaction(db, BVTOINV, BVTORDR);
    // An invoice left behind by an order deleted meanwhile would pass to the next order given its number.
    if (!db[BVTORDR].by(tags::BVTORDR4).contains(order.oType, order.code))
        throw Failure("The order has been deleted - probably by someone else, while you were working.");
    // The order's key overwrites whatever the invoice carried before numberTaken looks, so the
    // search covers the same rows that the new one will join.
    OrderInvoice row = invoice;
    row.oType = order.oType;
    row.orderNo = order.code;
    row.flag = false;
    if (invoiceShapeOf(row.oType) == InvoiceShape::byDate)
        row.final = false;
    if (numberTaken(db, row))
        throw Refusal(isMaterial(row)
                          ? "There is already an invoice for that item on that Start Date with that invoice number"
                          : "There is already an invoice for that item on that Start Date with that invoice number!",
                      "Problem", &OrderInvoice::invoiceNo);
    const auto stored = transaction.append(BVTOINV, row);
    transaction.commit();
    return stored;
}

std::optional<Stored<OrderInvoice>> saveInvoice(Database& db, const Edit<OrderInvoice>& edit)
{
    enforce(invoiceChecks(edit.edited, false));
    // Both sides start as the row loaded and only the fields below are copied over, so a change to
    // any other field of the edit, such as the item, is dropped.
    Edit<OrderInvoice> limited{edit.loaded, edit.loaded};
    OrderInvoice& row = limited.edited;
    if (!isMaterial(edit.loaded)) {
        row.startDate = edit.edited.startDate;
        row.endDate = edit.edited.endDate;
        row.invoiceNo = edit.edited.invoiceNo;
    }
    row.final = edit.edited.final;
    row.ticketNo = edit.edited.ticketNo;
    row.exchangeNo = edit.edited.exchangeNo;
    row.comments = edit.edited.comments;

    Transaction transaction(db, BVTOINV);
    // An unmoved invoice would find its own row and be refused as a clash, so the test runs only
    // after a change of date or number.
    const bool moved = row.startDate != edit.loaded.startDate || row.invoiceNo != edit.loaded.invoiceNo;
    if (moved && numberTaken(db, row))
        throw Refusal("Very Sorry, but you cannot have the same invoice number starting on the same date.", "Problem",
                      &OrderInvoice::invoiceNo);
    // A row that still exists but has another key by now gets the same empty answer as one that is
    // gone.
    const auto fresh = transaction.reread(edit.loaded);
    if (!fresh || !sameInvoice(*fresh, edit.loaded))
        return std::nullopt;
    const auto saved = transaction.apply(limited);
    transaction.commit();
    return saved;
}

std::size_t deleteInvoice(Database& db, const OrderInvoice& invoice)
{
    Transaction transaction(db, BVTOINV);
    std::vector<Stored<OrderInvoice>> doomed;
    // The matches are copied out first and removed in a loop of their own, so no row is deleted
    // while the index is being walked.
    for (const auto& stored : sameStart(db, invoice).toVector())
        if (stored.invoiceNo == invoice.invoiceNo)
            doomed.push_back(stored);
    for (const auto& stored : doomed)
        transaction.remove(stored);
    transaction.commit();
    return doomed.size();
}

} // namespace borvantis::goodsin
