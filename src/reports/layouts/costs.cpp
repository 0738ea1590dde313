/*
 * Builds two costs reports from the same kind of rows through one shared function,
 * costsDocument(), with Kind choosing between them. One is a flat list, the other is grouped by
 * supplier with totals. The columns of money are common to both, so a change to them reaches both
 * reports; the second column, the grouping, the title and the line of selections differ by Kind.
 */
#include "reports/layouts/costs.h"

#include "common/lookups.h"
#include "reports/layouts/selection.h"

namespace borvantis::reports {
namespace {

using print::Holds;

enum class Kind { costs, byCostCode };

// Words the filters for the reader and selects nothing itself. The cost code and the remark on
// undated contracts appear for Kind::byCostCode alone, the remark only when a period is set, as
// "Any date" needs none.
QString selectionOf(const print::Letterhead& from, const TableFolder& db, const Filters& filters, Kind kind)
{
    const QString window = windowOf(filters, from.dateOrder);
    QStringList parts{jobPart(filters), supplierPart(db, filters), window.isEmpty() ? "Any date" : "Dated " + window};
    if (kind == Kind::byCostCode) {
        parts << (filters.costCode.isBlank() ? QString("All cost codes")
                                             : "Cost code " + filters.costCode.trimmed() + " " +
                                                   getCostCodeDesc(db, filters.costCode).trimmed());
        if (!window.isEmpty())
            parts << "undated contracts included";
    }
    // Any option other than overSellCost reads as all contracts.
    parts << (filters.option == overSellCost ? "Only contracts whose final value exceeds the sell cost"
                                             : "All contracts");
    return selectionLine(parts);
}

print::Document costsDocument(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                              const std::vector<CostLine>& rows, Kind kind)
{
    // The tick counts only for the report by cost code. The flat list has no supplier groups, so a
    // summary of it would have no supplier totals to show.
    const bool summary = kind == Kind::byCostCode && filters.ticks[summaryOnly];
    // Margin % holds figures and not sums, because percentages do not add up: margins of 10 and 30
    // on two sales of 100 are 10% and 30%, but 20% together, not 40%.
    print::Table table({{"Contract No. / Date", 38},
                        {kind == Kind::costs ? "Subcontractor / Works" : "Works / Cost Code"},
                        {"Sell Cost", 23, Holds::sums},
                        {"Var. Sell Cost", 23, Holds::sums},
                        {"Let Value", 23, Holds::sums},
                        {"Approved Var.", 23, Holds::sums},
                        {"Pending Var.", 23, Holds::sums},
                        {"Final Value", 24, Holds::sums},
                        {"Margin", 23, Holds::sums},
                        {"Margin %", 15, Holds::figures}},
                       {.summaryOnly = summary, .whenEmpty = "No contracts for this selection"});
    // Both branches below add their rows through this one function, so the cells keep the order of
    // the columns above in either report. A column added there needs its cell here.
    const auto add = [&](const CostLine& line) {
        const Contract& contract = line.contract;
        // The second line is the lesser, in smaller type.
        const print::Cell second =
            kind == Kind::costs
                ? print::Cell(getSupplierDesc(db, contract.supplier) + " (" + contract.supplier.trimmed() + ")")
                      .withNote(contract.descrip.trimmed())
                : print::Cell(contract.descrip.trimmed())
                      .withNote(contract.costCode.trimmed() + " " + getCostCodeDesc(db, contract.costCode).trimmed());
        // Only a margin below zero is marked; one of exactly zero prints plainly.
        const print::Cell margin = line.margin < 0 ? print::Cell(line.margin).warning() : print::Cell(line.margin);
        // The line break puts the contract's date under its number, as the column's heading
        // announces. The date follows the letterhead's order of day and month.
        table.row({contract.contractNo.trimmed() + "\n" + contract.date.toText(from.dateOrder), second,
                   Decimal(contract.budget), line.variSellCost, Decimal(contract.letValue), Decimal(contract.appValue),
                   Decimal(contract.pndValue), Decimal(contract.finValue), margin, print::Cell(line.marginPercent, 1)});
    };
    if (kind == Kind::costs) {
        for (const CostLine& line : rows)
            add(line);
    } else {
        // Nothing is sorted here, so the rows must come with each supplier's contracts together
        // for one group and one total each.
        for (const auto run : print::runsOf(rows, [](const CostLine& line) { return line.contract.supplier; })) {
            const Text<10>& supplier = run.front().contract.supplier;
            table.beginGroup(supplier.trimmed() + " " + getSupplierDesc(db, supplier));
            for (const CostLine& line : run)
                add(line);
            table.endGroup("Supplier total");
        }
    }
    // Closes either report, after the last group or the last row of the flat list.
    table.total("Total");
    const QString title = kind == Kind::costs ? "Costs Report" : "Costs By Cost Code Report";
    return print::report({.from = from,
                          .title = summary ? title + " (Summary)" : title,
                          .reference = selectionOf(from, db, filters, kind),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace

print::Document costsReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            const std::vector<CostLine>& rows)
{
    return costsDocument(from, db, filters, rows, Kind::costs);
}

print::Document costsByCostCodeReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                      const std::vector<CostLine>& rows)
{
    return costsDocument(from, db, filters, rows, Kind::byCostCode);
}

} // namespace borvantis::reports
