#include "reports/layouts/retentions.h"

#include "common/lookups.h"
#include "reports/layouts/selection.h"

#include <map>

namespace borvantis::reports {
namespace {

using print::Holds;

/// A contract without a due date is always listed, so the line says so whenever a date was asked for.
QString selectionOf(const print::Letterhead& from, const TableFolder& db, const Filters& filters)
{
    return selectionLine({jobPart(filters), supplierPart(db, filters),
                          filters.to.isEmpty() ? QString("Any due date")
                                               : "Due on or before " + filters.to.toText(from.dateOrder) +
                                                     ", and contracts with no due date"});
}

/// What is due by the day of printing stands out, for the surveyor to release.
print::Cell dueOf(const Contract& contract, Date printedOn)
{
    if (contract.retDue.isEmpty())
        return print::Cell("Not set").quiet();
    const print::Cell due(contract.retDue);
    return contract.retDue <= printedOn ? due.warning() : due;
}

} // namespace

print::Document retention(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                          const std::vector<Stored<Contract>>& contracts)
{
    print::Table table({{"Contract No.", 40},
                        {"Job", 16},
                        {"Subcontractor"},
                        {"Works"},
                        {"Date", 20},
                        {"Complete Works", 20},
                        {"Ret. %", 14, Holds::figures},
                        {"Months", 15, Holds::figures}, // the heading in one line
                        {"Final Value", 26, Holds::sums},
                        {"Retention Held", 28, Holds::sums},
                        {"Due", 22}},
                       {.whenEmpty = "No retention held for this selection"});
    std::map<Text<10>, QString> names; // each supplier looked up once: most hold retention on many contracts
    const auto nameOf = [&](const Text<10>& code) {
        auto found = names.find(code);
        if (found == names.end())
            found = names.emplace(code, getSupplierDesc(db, code).trimmed() + "\n" + code.trimmed()).first;
        return found->second;
    };
    for (const Contract& contract : contracts)
        table.row({contract.contractNo, contract.projectNo, nameOf(contract.supplier), contract.descrip, contract.date,
                   contract.endDt, Decimal(contract.retPercent), print::Cell(Decimal(contract.retPeriod), 0),
                   Decimal(contract.finValue), Decimal(contract.retValue), dueOf(contract, from.printedOn)});
    table.total(QString("Total (%1 contracts)").arg(contracts.size()));
    return print::report({.from = from,
                          .title = "Retentions Held",
                          .reference = selectionOf(from, db, filters),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace borvantis::reports
