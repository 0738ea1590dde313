/*
 * Prints the subcontractors trade by trade in one landscape table, with the number of entries in
 * each trade's heading. The entries are taken in the order given and none is left out, which is
 * why the line under the title is fixed text. Approval and name are worded by the supplier lists'
 * own helpers.
 */
#include "reports/layouts/trade_directory.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "suppliers/layouts/supplier_lists.h"

namespace borvantis::reports {
namespace {

// Only the red card is marked as a warning. No card gives an empty cell, as would any value
// without a case of its own.
print::Cell cardOf(Card card)
{
    switch (card) {
    case Card::red: return print::Cell("Red card").warning();
    case Card::yellow: return "Yellow card";
    case Card::none: break;
    }
    return {};
}

} // namespace

print::Document tradeDirectoryList(const print::Letterhead& from, const TableFolder& db,
                                   const std::vector<TradeEntry>& rows)
{
    print::Table table({{"Subcontractor"},
                        {"Contact", 40},
                        {"Telephone", 30},
                        {"Mobile", 30},
                        {"Post Town", 34},
                        {"Approval", 34},
                        {"Card", 22}},
                       {.whenEmpty = "No supplier trades are recorded"});
    for (const auto run : print::runsOf(rows, &TradeEntry::trade)) {
        const Text<3>& trade = run.front().trade;
        // A blank trade has no code to look up, so it gets a fixed name. Trade 12 described as
        // "Roofing", with five entries, is headed "12 - Roofing (5)".
        const QString name =
            trade.isBlank() ? "(no trade)" : trade.trimmed() + " - " + getCostCodeDesc(db, trade).trimmed();
        table.beginGroup(QString("%1 (%2)").arg(name).arg(run.size()));
        for (const TradeEntry& entry : run) {
            const Supplier& supplier = entry.supplier;
            // The approval is worded only if the supplier has a `desc` or a `taxSeenBy`; with both
            // blank the cell is left empty.
            table.row({suppliers::nameAndCode(supplier), supplier.contact.trimmed(), supplier.tfNo.trimmed(),
                       supplier.mobNo.trimmed(), lastLineBarOne(supplier.invAddress.str()),
                       supplier.desc.isBlank() && supplier.taxSeenBy.isBlank()
                           ? QString()
                           : suppliers::approvalOf(supplier, from.dateOrder),
                       cardOf(entry.card)});
        }
        table.endGroup();
    }
    return print::report({.from = from,
                          .title = "Trade Directory",
                          .reference = "All trades · all subcontractors",
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace borvantis::reports
