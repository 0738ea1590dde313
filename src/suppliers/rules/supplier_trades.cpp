#include "suppliers/rules/supplier_trades.h"

#include <algorithm>
#include <set>

namespace borvantis::suppliers {
namespace {

/// Suppliers gathered once each, whatever the number of ways they are found.
class Gathered {
public:
    void add(const Stored<Supplier>& supplier)
    {
        if (codes_.insert(std::string(supplier.code.bytes())).second)
            list.push_back(supplier);
    }

    void addDefaults(const TableFolder& db, const Code& trade)
    {
        for (const auto& supplier : db[BVTSUPP].by(&Supplier::costCode, &Supplier::code).under(trade))
            add(supplier);
    }

    std::vector<Stored<Supplier>> list;

private:
    std::set<std::string> codes_;
};

} // namespace

std::vector<Stored<Supplier>> suppliersOfTrade(const TableFolder& db, const Code& trade, TradeSearch search)
{
    // The links come in the order of the suppliers' codes, whose rows are then read in one walk along that tag, so
    // that the rows that lie near one another come in one call: on a shared drive each call is a round trip.
    std::set<std::string> linked;
    for (const auto& link : db[BVTSTRA].by(&SupplierTrade::trade, &SupplierTrade::supplier).under(trade))
        linked.insert(std::string(link.supplier.bytes()));
    Gathered gathered;
    if (!linked.empty()) {
        const auto codes = db[BVTSUPP]
                               .by(&Supplier::code)
                               .from(Text<10>::fromBytes(*linked.begin()))
                               .upTo(Text<10>::fromBytes(*linked.rbegin()))
                               .whereKey([&linked](std::string_view key) { return linked.contains(std::string(key)); });
        // All in one batch, as far as the store allows, so that the rows lying near one another in the table are
        // read in one call, though the suppliers' codes do not follow the order of their rows.
        auto cursor = codes.cursor();
        cursor.expect(linked.size());
        for (bool found = cursor.first(); found; found = cursor.next())
            gathered.add(cursor.row());
    }
    if (search == TradeSearch::withDefaultCostCode)
        gathered.addDefaults(db, trade);
    std::sort(gathered.list.begin(), gathered.list.end(),
              [](const Supplier& one, const Supplier& other) { return one.code < other.code; });
    return gathered.list;
}

std::vector<Stored<Supplier>> suppliersOfTradePruned(Database& db, const Code& trade)
{
    Gathered gathered;
    {
        Transaction transaction(db, BVTSTRA, BVTSUPP);
        const auto suppliers = db[BVTSUPP].by(&Supplier::code);
        for (const auto& link :
             db[BVTSTRA].by(&SupplierTrade::trade, &SupplierTrade::supplier).under(trade).toVector()) {
            if (const auto supplier = suppliers.find(link.supplier))
                gathered.add(*supplier);
            else
                transaction.remove(link);
        }
        transaction.commit();
    }
    gathered.addDefaults(db, trade);
    std::stable_sort(gathered.list.begin(), gathered.list.end(),
                     [](const Supplier& one, const Supplier& other) { return one.desc < other.desc; });
    return gathered.list;
}

} // namespace borvantis::suppliers
