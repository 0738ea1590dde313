#include "suppliers/rules/supplier_trades.h"

#include <algorithm>

namespace borvantis::suppliers {
namespace {

void addOnce(std::vector<Stored<Supplier>>& list, const Stored<Supplier>& supplier)
{
    if (std::none_of(list.begin(), list.end(), [&](const Supplier& listed) { return listed.code == supplier.code; }))
        list.push_back(supplier);
}

void addDefaults(const TableFolder& db, const Code& trade, std::vector<Stored<Supplier>>& list)
{
    for (const auto& supplier : db[BVTSUPP].by(&Supplier::costCode, &Supplier::code).under(trade))
        addOnce(list, supplier);
}

} // namespace

std::vector<Stored<Supplier>> suppliersOfTrade(const TableFolder& db, const Code& trade, TradeSearch search)
{
    std::vector<Stored<Supplier>> list;
    const auto suppliers = db[BVTSUPP].by(&Supplier::code);
    for (const auto& link : db[BVTSTRA].by(&SupplierTrade::trade, &SupplierTrade::supplier).under(trade)) {
        if (const auto supplier = suppliers.find(link.supplier))
            addOnce(list, *supplier);
    }
    if (search == TradeSearch::withDefaultCostCode)
        addDefaults(db, trade, list);
    std::sort(list.begin(), list.end(),
              [](const Supplier& one, const Supplier& other) { return one.code < other.code; });
    return list;
}

std::vector<Stored<Supplier>> suppliersOfTradePruned(Database& db, const Code& trade)
{
    std::vector<Stored<Supplier>> list;
    {
        Transaction transaction(db, BVTSTRA, BVTSUPP);
        const auto suppliers = db[BVTSUPP].by(&Supplier::code);
        for (const auto& link :
             db[BVTSTRA].by(&SupplierTrade::trade, &SupplierTrade::supplier).under(trade).toVector()) {
            if (const auto supplier = suppliers.find(link.supplier))
                addOnce(list, *supplier);
            else
                transaction.remove(link);
        }
        transaction.commit();
    }
    addDefaults(db, trade, list);
    std::stable_sort(list.begin(), list.end(),
                     [](const Supplier& one, const Supplier& other) { return one.desc < other.desc; });
    return list;
}

} // namespace borvantis::suppliers
