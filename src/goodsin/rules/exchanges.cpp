/*
 * Proposes, prices, checks, stores, marks and deletes the exchanges of an order item. A new
 * exchange is first made up in memory with a provisional number, and raiseExchange then stores it
 * under a number taken inside its transaction. Later changes reread the row and compare its key
 * before writing, and report an exchange that is no longer there by an empty result or false, with
 * nothing written. Raising and saving enforce the checks; marking and deleting do not.
 */
#include "goodsin/rules/exchanges.h"

#include "common/lookups.h"
#include "orders/rules/items.h"
#include "platform/store/transaction.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

bool isEmptyText(const QString& text)
{
    return text.trimmed().isEmpty();
}

// All four parts are compared because exchange numbers start again at 001 for each item.
bool sameKey(const Exchange& one, const Exchange& other)
{
    return one.oType == other.oType && one.orderNo == other.orderNo && one.itemNo == other.itemNo &&
           one.exchNo == other.exchNo;
}

/// The exchange as stored now, if it is still the one that was read: the row may have gone, or been packed away.
std::optional<Stored<Exchange>> freshOf(Transaction& transaction, const Stored<Exchange>& exchange)
{
    // A reread can succeed and still bring back a row that now holds another exchange, so finding
    // a row is not enough: its key must match too.
    auto fresh = transaction.reread(exchange);
    if (!fresh || !sameKey(*fresh, exchange))
        return std::nullopt;
    return fresh;
}

} // namespace

Rows<Exchange> exchangesOf(const TableFolder& db, const OrderItem& item)
{
    return db[BVTODEX].by(tags::BVTODEX1).under(item.oType, item.orderNo, item.itemNo);
}

Exchange newExchange(const TableFolder& db, const Order& order, const OrderItem& item,
                     const std::optional<Exchange>& after, const Text<8>& raisedBy, Date today)
{
    // Nothing is stored here and the number is only a proposal. Instructions that consist of
    // blanks count as none, so the order's are used instead.
    Exchange exchange{
        .orderNo = item.orderNo,
        .oType = item.oType,
        .itemNo = item.itemNo,
        .exchNo = getNextExchNo(db, item.orderNo, item.oType, item.itemNo).value_or(Text<3>()),
        .descrip = item.descrip,
        .required = today,
        .qty = 1,
        .raisedBy = raisedBy,
        .raisedDt = today,
        .contact = order.contact,
        .contactNo = order.contactNo,
        .unitCost = item.unitCost,
        .fixedPrice = item.fixedPrice,
        .delInstr = after && !after->delInstr.isBlank() ? after->delInstr : order.delInstr,
    };
    // Priced for what is called off, one, not for the whole item's quantity.
    exchange.totalCost = exchangeTotal(exchange);
    return exchange;
}

Decimal exchangeTotal(const Exchange& exchange)
{
    // Uses the pricing rule of the order's own lines. For a quantity of 3 at 40.00 the total is
    // 120.00, but 40.00 when the price is fixed.
    return orders::PricedLine{exchange.qty, exchange.unitCost, exchange.fixedPrice}.total();
}

Checks exchangeChecks(const Exchange& exchange)
{
    return {
        refuseIf([&exchange] { return exchange.qty <= Decimal(0); }, "You must complete the Quantity")
            .at(&Exchange::qty),
        refuseIf([&exchange] { return isEmptyText(exchange.descrip.str()); }, "You must complete the Description")
            .at(&Exchange::descrip),
        require(exchange, &Exchange::required, "You must complete the Date Required"),
        // A figure cut to its column would be a different price on the vendor's copy.
        refuseIf([&exchange] { return !exchange.unitCost.fitsColumn(); },
                 "The 'Price' is too large: it can be at most 9,999,999.99")
            .at(&Exchange::unitCost),
        refuseIf([&exchange] { return !exchange.totalCost.fitsColumn(); },
                 [&exchange] {
                     // The price can fit while the total does not: 2,000 at 9,999.00 comes to
                     // 19,998,000.00. The message is tied to the price because the total is worked
                     // out, not typed.
                     return "The 'Total Cost' of " + Decimal(exchange.totalCost).toGrouped() +
                            " is too large: it can be at most 9,999,999.99";
                 })
            .at(&Exchange::unitCost),
    };
}

Stored<Exchange> raiseExchange(Database& db, const Exchange& exchange)
{
    // The item table is only read, but it is part of the transaction so that the item cannot be
    // deleted between the check and the append.
    Transaction transaction(db, BVTODEX, BVTODET);
    if (!db[BVTODET].by(tags::BVTODET1).contains(exchange.oType, exchange.orderNo, exchange.itemNo))
        throw Failure("Item No. " + exchange.itemNo.str() +
                      " has been deleted - probably by someone else, while you were working.");
    enforce(exchangeChecks(exchange));
    // Taken again under the lock, so two workstations adding at once get two numbers.
    const auto number = getNextExchNo(db, exchange.orderNo, exchange.oType, exchange.itemNo);
    if (!number)
        throw Failure("Item No. " + exchange.itemNo.str() +
                      " already has 999 exchanges, as many as it can hold. Please add another item to the order "
                      "for further exchanges.");
    Exchange numbered = exchange;
    numbered.exchNo = *number;
    // A new exchange starts with nothing received, whatever the caller passed in.
    numbered.received = 0;
    const auto stored = transaction.append(BVTODEX, numbered);
    transaction.commit();
    return stored;
}

std::optional<Stored<Exchange>> saveExchange(Database& db, const Edit<Exchange>& edit)
{
    enforce(exchangeChecks(edit.edited));
    Exchange edited = edit.edited;
    // The key and the received quantity are put back to their loaded values, so the comparison of
    // loaded with edited finds no change in them. The checks have run before the transaction
    // opens, so refused input never starts one.
    edited.oType = edit.loaded.oType;
    edited.orderNo = edit.loaded.orderNo;
    edited.itemNo = edit.loaded.itemNo;
    edited.exchNo = edit.loaded.exchNo;
    edited.received = edit.loaded.received;
    Transaction transaction(db, BVTODEX);
    if (!freshOf(transaction, edit.loaded))
        return std::nullopt;
    const auto saved = transaction.apply(Edit<Exchange>{edit.loaded, edited});
    transaction.commit();
    return saved;
}

std::optional<Stored<Exchange>> markInvoiced(Database& db, const Stored<Exchange>& exchange, bool invoiced)
{
    Transaction transaction(db, BVTODEX);
    auto fresh = freshOf(transaction, exchange);
    if (!fresh)
        return std::nullopt;
    // The mark is set on the row just reread, not on the caller's copy, so changes saved by others
    // in the meantime are kept.
    fresh->flag = invoiced;
    transaction.update(*fresh);
    transaction.commit();
    return fresh;
}

bool deleteExchange(Database& db, const Stored<Exchange>& exchange)
{
    Transaction transaction(db, BVTODEX);
    const auto fresh = freshOf(transaction, exchange);
    if (!fresh)
        return false;
    // Removes the row just reread, once its key has been confirmed, so a row that has passed to
    // another exchange is not deleted.
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

} // namespace borvantis::goodsin
