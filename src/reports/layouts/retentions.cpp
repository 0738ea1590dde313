#include "reports/layouts/retentions.h"

#include "common/lookups.h"

namespace borvantis::reports {
namespace {

/// What the report covers, so that a page on the desk says which job, supplier and date it was printed for.
QString selectionOf(const print::Letterhead& from, const TableFolder& db, const Filters& filters)
{
    QStringList asked;
    if (!filters.projectNo.isBlank())
        asked << "Job " + filters.projectNo.trimmed();
    if (!filters.party.isBlank())
        asked << "Supplier " + filters.party.trimmed() + " " + getSupplierDesc(db, filters.party);
    if (!filters.to.isEmpty())
        asked << "Due by " + filters.to.toText(from.dateOrder);
    return asked.isEmpty() ? "All jobs and suppliers" : asked.join(", ");
}

} // namespace

print::Document retention(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                          const std::vector<Stored<Contract>>& contracts)
{
    print::Table table({{"Contract No.", 40},
                        {"Job", 18},
                        {"Supplier"},
                        {"Description"},
                        {"Retention %", 20, print::Holds::figures},
                        {"Due", 22},
                        {"Held", 28, print::Holds::sums}});
    for (const Contract& contract : contracts)
        table.row({contract.contractNo, contract.projectNo,
                   getSupplierDesc(db, contract.supplier) + "\n" + contract.supplier.trimmed(), contract.descrip,
                   Decimal(contract.retPercent), contract.retDue, Decimal(contract.retValue)});
    table.total("Total retention held");
    return print::report({.from = from,
                          .title = "Retentions Held",
                          .reference = selectionOf(from, db, filters),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace borvantis::reports
