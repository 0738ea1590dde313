// The lookups that read several rows.

#include "common/lookups.h"
#include "common/row_or_blank.h"
#include "common/text_functions.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/suppliers.h"
#include "tables/variations.h"

#include <set>

namespace borvantis {

QString getSuppTrades(const TableFolder& db, const Text<10>& supplier, const QString& ignoreCode)
{
    QString trades;
    for (const auto& row : db[BVTSTRA].by(tags::BVTSTRA2).under(supplier)) {
        // The walk goes up the tag, so putting each line in front of the others gives the falling
        // order.
        if (row.trade != ignoreCode)
            trades.prepend(row.trade.padded() + ' ' + getCostCodeDesc(db, row.trade).padded() + '\n');
    }
    return trades;
}

namespace {

/// The rating of the latest rated contract met so far; of two rated on one date, the earlier in code order.
struct Rating {
    QString rating;
    Date ratedOn;

    void meet(const Contract& contract)
    {
        // While ratedOn is empty, a rated contract is taken even if it has no date, so that a
        // dated one can still replace it. The comparison is strict, which keeps the first met of
        // two with the same date.
        if (!contract.hsRate.isBlank() && (ratedOn.isEmpty() || contract.hsDate > ratedOn)) {
            rating = contract.hsRate.str();
            ratedOn = contract.hsDate;
        }
    }
};

} // namespace

QString supplierHsRating(const TableFolder& db, const Text<10>& supplier)
{
    Rating rating;
    for (const auto& contract : db[BVTCONT].by(tags::BVTCONT5).under(supplier))
        rating.meet(contract);
    return rating.rating;
}

std::map<Text<10>, QString> supplierHsRatings(const TableFolder& db, const std::vector<Text<10>>& suppliers)
{
    std::map<Text<10>, Rating> ratings;
    std::set<std::string> wanted;
    for (const auto& supplier : suppliers) {
        // A supplier given twice gets one entry, and one without contracts still has its entry.
        ratings.try_emplace(supplier);
        wanted.insert(std::string(supplier.bytes()));
    }
    // The range below starts at the first and ends at the last entry of the map, so the map must
    // not be empty.
    if (wanted.empty())
        return {};
    constexpr std::size_t supplierWidth = decltype(Contract::supplier)::width;
    auto cursor = db[BVTCONT]
                      .by(tags::BVTCONT5)
                      .from(ratings.begin()->first)
                      .upTo(ratings.rbegin()->first)
                      .whereKey([&wanted](std::string_view key) {
                          // The range also covers suppliers that lie between the wanted ones. The
                          // key begins with the supplier, so these are passed over by its first
                          // bytes. The lambda refers to the local set, which must outlive the
                          // cursor.
                          return wanted.contains(std::string(key.substr(0, supplierWidth)));
                      })
                      .cursor();
    // A supplier has some ten contracts, and all of the page's are wanted in one batch.
    cursor.expect(16 * wanted.size());
    for (bool found = cursor.first(); found; found = cursor.next()) {
        const auto contract = cursor.row();
        ratings[contract.supplier].meet(contract);
    }
    std::map<Text<10>, QString> rated;
    // Each supplier asked for gets an entry here, with an empty text where no rated contract was
    // met.
    for (auto& [supplier, rating] : ratings)
        rated.emplace(supplier, std::move(rating.rating));
    return rated;
}

Decimal getContractVariSuppCost(const TableFolder& db, const Text<10>& contract)
{
    Decimal total;
    for (const auto& variation : db[BVTVARI].by(tags::BVTVARI1).under(contract)) {
        if (!variation.vStatus.startsWith("C"))
            total += variation.suppCost;
    }
    return total;
}

Decimal getContMargin(const TableFolder& db, const Text<10>& contract)
{
    // An unknown contract gives a blank row, whose budget counts as 0.
    const Contract row = rowOrBlank(db[BVTCONT].by(tags::BVTCONT1), contract);
    const Decimal sold = row.budget + getContractVariSuppCost(db, row.code);
    if (sold.isZero())
        return -100;
    // With a budget of 900, variations of 100 and a finValue of 750, this is (1000 - 750) * 100 /
    // 1000 = 25. The zero case has returned above, so the division is always possible.
    return sold.isNegative() ? Decimal() : (sold - row.finValue).scaledBy(100, sold, 10);
}

Decimal itemBalance(const TableFolder& db, const OrderItem& item)
{
    Decimal balance = item.qty;
    // What was returned counts as not received: for 10 ordered, with one line of 6 and one of 3 of
    // which 1 was returned, the balance is 10 - 6 - 2 = 2. Nothing stops it at zero, so lines
    // above the ordered quantity make it negative.
    for (const auto& line : db[BVTRDET].by(tags::BVTRDET2).under(item.oType, item.orderNo, item.itemNo))
        balance -= line.qty - line.returned;
    return balance;
}

Decimal quantityOnHire(const TableFolder& db, const Text<3>& oType, const Text<10>& code)
{
    Decimal onHire;
    // A negative balance of one item lowers the total of the others.
    for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(oType, code))
        onHire += itemBalance(db, item);
    return onHire;
}

QString getOItemSummary(const TableFolder& db, const Text<3>& oType, const Text<10>& code, bool outstandingOnly)
{
    QString summary;
    for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(oType, code)) {
        // The balance costs a walk along the item's lines, so it is worked out only when it
        // decides. The quantity shown is the one ordered, not the balance.
        if (!outstandingOnly || !itemBalance(db, item).isZero())
            summary += item.qty.toText(2) + " x " + item.descrip.str() + '\n';
    }
    return summary;
}

QString getOItemOnHire(const TableFolder& db, const Text<3>& oType, const Text<10>& code, bool outstandingOnly)
{
    QString column;
    for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(oType, code)) {
        const Decimal balance = itemBalance(db, item);
        if (!balance.isZero())
            column += balance.toText(0) + " STILL ON HIRE";
        // The choice of items must match getOItemSummary(), or the two columns drift apart. An
        // item whose description takes three lines adds three line ends, so that the next item's
        // text starts level with its description; a settled item adds the line ends alone.
        if (!balance.isZero() || !outstandingOnly)
            column += QString(memoLines(item.descrip.str()).size(), '\n');
    }
    return column;
}

std::optional<Text<3>> getNextExchNo(const TableFolder& db, const Text<10>& code, const Text<3>& oType,
                                     const Text<3>& itemNo)
{
    // The numbers are padded with zeros, so their order as text is their order as numbers and the
    // last row holds the highest: after "007" comes "008". Gaps lower down are not filled.
    const auto last = db[BVTODEX].by(tags::BVTODEX1).under(oType, code, itemNo).last();
    const auto next = last ? Decimal::leading(last->exchNo.bytes()).toInt() + 1 : 1;
    // 1000 would not fit the three characters of the key.
    if (next > 999)
        return std::nullopt;
    return Text<3>::zeroPadded(QString::number(next));
}

Decimal valueExchanges(const TableFolder& db, const Text<10>& code, const Text<3>& oType)
{
    Decimal total;
    for (const auto& exchange : db[BVTODEX].by(tags::BVTODEX1).under(oType, code))
        total += exchange.totalCost;
    return total;
}

QString listExchanges(const TableFolder& db, const Text<10>& code, const Text<3>& oType)
{
    QString list = "N/A";
    for (const auto& exchange : db[BVTODEX].by(tags::BVTODEX1).under(oType, code)) {
        // The item number is left out for item "001". Exchange 003 of item 002 at 45.50 reads "002
        // E003     45.50", the amount filling ten places.
        const QString item = exchange.itemNo == "001" ? QString() : exchange.itemNo.padded() + ' ';
        list += '\n' + item + 'E' + exchange.exchNo.padded() + exchange.totalCost.toText(2).rightJustified(10);
    }
    return list;
}

} // namespace borvantis
