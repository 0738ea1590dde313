/*
 * Prices an order's items, guards their storing and deletion, and derives from them the order's
 * net total and the running balances of its receipts. addItem() and saveItem() both work out the
 * total again from quantity, price and the fixed-price flag, so a total set by the caller is not
 * kept. Neither touches the order itself: its net total follows when storeNetTotal() is called
 * afterwards.
 */
#include "orders/rules/items.h"

#include "common/lookups.h"
#include "orders/rules/numbering.h"
#include "platform/store/transaction.h"
#include "tables/database.h"

#include <algorithm>

namespace borvantis::orders {
namespace {

/// The price and total columns hold up to 9,999,999.99.
bool fitsItemColumn(const Decimal& value)
{
    return Number<10, 2>(value).fitsColumn();
}

bool isEmptyText(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

Decimal PricedLine::total() const
{
    // Rounding follows the multiplication: 2.5 at 1.25 makes 3.125, which is stored as 3.13. As a
    // fixed price the same line is worth 1.25 whatever the quantity.
    return fixedPrice ? unitCost.rounded(2) : (unitCost * qty).rounded(2);
}

void refuseUnstorable(const PricedLine& line)
{
    if (!fitsItemColumn(line.unitCost))
        throw Refusal("The 'Price' is too large: it can be at most 9,999,999.99");
    // A price that fits can still overflow once multiplied: 3 at 5,000,000.00 makes 15,000,000.00.
    if (!fitsItemColumn(line.total()))
        throw Refusal("The 'Total Cost' of " + line.total().toGrouped() +
                      " is too large: it can be at most "
                      "9,999,999.99. Please split the item.");
}

Checks itemChecks(const OrderItem& item, const Order& order, bool hire)
{
    // The conditions refer to `order` as well as `item`, so both must outlive the list, while
    // `hire` is copied. A missing return date is queried only when the order itself has one.
    return {
        require(item, &OrderItem::itemNo, "You must complete the Item Number"),
        refuseIf([&item] { return item.qty <= Decimal(0); }, "You must complete the Quantity").at(&OrderItem::qty),
        refuseIf([&item] { return isEmptyText(item.descrip.str()); }, "You must complete the Description")
            .at(&OrderItem::descrip),
        require(item, &OrderItem::required, "You must complete the Date Required"),
        confirmIf([&, hire] { return hire && item.reqdUntil.isEmpty() && !order.reqdUntil.isEmpty(); },
                  "You have not specified an 'Anticipated Return Date'.\r\n\r\nDo you want this to be 'T.B.C.'")
            .at(&OrderItem::reqdUntil),
        refuseIf([&item, hire] { return hire && !item.reqdUntil.isEmpty() && item.reqdUntil < item.required; },
                 "The 'Anticipated Return Date' has to be on or after the 'Date required'")
            .at(&OrderItem::reqdUntil),
    };
}

Stored<OrderItem> addItem(Database& db, OrderItem item)
{
    refuseUnstorable({item.qty, item.unitCost, item.fixedPrice});
    item.totalCost = PricedLine{item.qty, item.unitCost, item.fixedPrice}.total();
    item.received = 0;
    item.flag = false;

    // An item left behind by an order deleted meanwhile would pass to the next order given that number.
    Transaction transaction(db, BVTORDR, BVTODET);
    // An item's orderNo is matched with the order's code, not with the long reference that the
    // order calls its orderNo.
    if (!db[BVTORDR].by(tags::BVTORDR4).contains(item.oType, item.orderNo))
        throw Refusal("The order " + item.oType.trimmed() + "/" + item.orderNo.trimmed() + " has been deleted");
    const auto items = db[BVTODET].by(tags::BVTODET1);
    // With 004 given, and 004 and 005 in use, the item becomes 006. The search carries on past
    // 999, because itemNoAfter() wraps to 000.
    for (int tries = 0; items.contains(item.oType, item.orderNo, item.itemNo); ++tries) {
        if (tries == 100)
            throw Failure("Item numbers " + item.itemNo.str() +
                          " and the hundred before it are all in use. Please "
                          "type another Item No.");
        item.itemNo = itemNoAfter(item.itemNo);
    }
    // The number may have moved on, so callers should go on with the stored record rather than the
    // one they passed in.
    const auto stored = transaction.append(BVTODET, item);
    transaction.commit();
    return stored;
}

std::optional<Stored<OrderItem>> saveItem(Database& db, const Edit<OrderItem>& edit)
{
    Edit<OrderItem> priced = edit;
    OrderItem& item = priced.edited;
    refuseUnstorable({item.qty, item.unitCost, item.fixedPrice});
    // Set in the edited record before apply(), so that a new quantity or price carries its total
    // with it.
    item.totalCost = PricedLine{item.qty, item.unitCost, item.fixedPrice}.total();

    Transaction transaction(db, BVTODET);
    const auto saved = transaction.apply(priced);
    transaction.commit();
    return saved;
}

std::optional<QString> whyNotDeleteItem(const TableFolder& db, const OrderItem& item)
{
    if (!db[BVTODEX].by(tags::BVTODEX1).under(item.oType, item.orderNo, item.itemNo).isEmpty())
        return "Unable to delete - Exchanges Exist";
    if (!db[BVTRDET].by(tags::BVTRDET2).under(item.oType, item.orderNo, item.itemNo).isEmpty())
        return "Unable to delete - Receipts or Returns Exist";
    if (!db[BVTOINV].by(tags::BVTOINV1).under(item.oType, item.orderNo, item.itemNo).isEmpty())
        return "Unable to delete - Invoices Exist";
    return std::nullopt;
}

bool deleteItem(Database& db, const Stored<OrderItem>& item)
{
    Transaction transaction(db, BVTODET, BVTODEX, BVTRDET, BVTOINV);
    const auto fresh = transaction.reread(item);
    if (!fresh)
        return false;
    // Asked again of the reread item, because a receipt, exchange or invoice may have been entered
    // since the user chose to delete.
    if (const auto refusal = whyNotDeleteItem(db, *fresh))
        throw Failure(*refusal);
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

Decimal netTotalOf(const TableFolder& db, const Text<3>& oType, const Text<10>& code)
{
    const bool hire = isRental(db, oType);
    Decimal total;
    // With one item fixed at 50.00 and another of 2 at 30.00, a hire order comes to 50.00 and a
    // material order to 110.00.
    for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1).under(oType, code))
        if (!hire || item.fixedPrice)
            total += item.totalCost;
    return total;
}

std::optional<Stored<Order>> storeNetTotal(Database& db, const Stored<Order>& order)
{
    Transaction transaction(db, BVTORDR, BVTODET);
    auto fresh = transaction.reread(order);
    if (!fresh)
        return std::nullopt;
    const Number<12, 2> total = netTotalOf(db, fresh->oType, fresh->code);
    if (!total.fitsColumn())
        throw Failure("The order's net total of " + total.toGrouped() + " is too large to store");
    // An unchanged total is not written again; the caller still gets the order as reread.
    if (fresh->netTotal != total) {
        fresh->netTotal = total;
        transaction.update(*fresh);
    }
    transaction.commit();
    return fresh;
}

std::vector<HistoryLine> receiptHistory(const TableFolder& db, const Text<3>& oType, const Text<10>& code)
{
    std::vector<HistoryLine> history;
    const auto notes = db[BVTRECP].by(tags::BVTRECP1);
    for (const ReceiptLine& line : db[BVTRDET].by(tags::BVTRDET2).under(oType, code)) {
        const auto note = notes.startingWith(line.recpNo).first();
        history.push_back({.line = line, .date = note ? note->date : Date()});
    }
    // The walk below needs each item's lines side by side and in date order. Being stable, the
    // sort leaves an item's lines from the same note as the index gave them.
    std::ranges::stable_sort(history, [](const HistoryLine& left, const HistoryLine& right) {
        return std::tie(left.line.orderItem, left.date, left.line.recpNo) <
               std::tie(right.line.orderItem, right.date, right.line.recpNo);
    });
    for (auto first = history.begin(); first != history.end();) {
        const auto last = std::find_if(first, history.end(), [&](const HistoryLine& line) {
            return line.line.orderItem != first->line.orderItem;
        });
        Decimal balance = getOItemQty(db, oType, code, first->line.orderItem);
        for (auto line = first; line != last; ++line) {
            line->openBal = balance;
            // From 10 ordered, a line with 6 received closes at 4, and a following line with 2
            // returned closes at 6. Nothing here stops the balance at nought, so receiving more
            // than was ordered takes it below.
            balance = balance - line->line.qty + line->line.returned;
            line->closeBal = balance;
        }
        first->finalBal = balance;
        first = last;
    }
    return history;
}

} // namespace borvantis::orders
