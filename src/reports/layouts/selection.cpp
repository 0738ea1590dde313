/*
 * Words the report filters for the line under a title. Each helper turns one filter into a phrase,
 * with a blank filter read as everything, and selectionLine joins the phrases.
 */
#include "reports/layouts/selection.h"

#include "common/lookups.h"

namespace borvantis::reports {

QString selectionLine(const QStringList& parts)
{
    // Parts are joined as given: an empty one is not skipped and would leave two separators side
    // by side.
    return parts.join(QStringLiteral(" · "));
}

QString jobPart(const Filters& filters)
{
    return filters.projectNo.isBlank() ? "All jobs" : "Job " + filters.projectNo.trimmed();
}

QString supplierPart(const TableFolder& db, const Filters& filters)
{
    return filters.party.isBlank() ? "All suppliers"
                                   : "Supplier " + filters.party.trimmed() + " " + getSupplierDesc(db, filters.party);
}

QString vendorPart(const TableFolder& db, const Filters& filters)
{
    return filters.party.isBlank() ? "All vendors"
                                   : "Vendor " + filters.party.trimmed() + " " + getVendorDesc(db, filters.party);
}

QString windowOf(const Filters& filters, DateOrder order)
{
    // With neither end set the result is empty. Once this is ruled out, an empty start means that
    // the end is set, so each later branch formats just dates that exist.
    if (filters.from.isEmpty() && filters.to.isEmpty())
        return {};
    if (filters.from.isEmpty())
        return "up to " + filters.to.toText(order);
    if (filters.to.isEmpty())
        return "from " + filters.from.toText(order);
    return filters.from.toText(order) + " to " + filters.to.toText(order);
}

} // namespace borvantis::reports
