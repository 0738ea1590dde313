/*
 * Walks the supplier trades in index order, joining each to its supplier and card, until the
 * trades run out or the tally calls a halt.
 */
#include "reports/rules/trade_directory.h"

namespace borvantis::reports {

std::vector<TradeEntry> tradeDirectory(const Database& db, const Filters&, Date today, Tally& tally)
{
    std::vector<TradeEntry> entries;
    for (const auto& trade : db[BVTSTRA].by(tags::BVTSTRA1)) {
        // Stopping early still returns the entries gathered so far.
        if (!tally.next())
            break;
        const auto supplier = db[BVTSUPP].by(&Supplier::code).find(trade.supplier);
        entries.push_back({trade.trade, supplier ? Supplier(*supplier) : Supplier{.code = trade.supplier},
                           supplierRedCard(db, trade.supplier, today)});
    }
    return entries;
}

} // namespace borvantis::reports
