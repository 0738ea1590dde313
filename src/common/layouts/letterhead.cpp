/*
 * Builds the heading of printed documents from the first project record and the date format
 * parameter.
 */
#include "common/layouts/letterhead.h"

#include "tables/parameters.h"
#include "tables/project.h"

namespace borvantis {

print::Letterhead letterheadOf(const TableFolder& db, Date today)
{
    // An empty project table gives a default record instead of stopping the print.
    const auto firm = db[BVTPJ].first().value_or(Stored<ProjectRecord>{});
    const bool monthFirst = getDescByRef(db, parameter::dateFormat).startsWith("US");
    return {.name = firm.projTitle.trimmed(),
            .address = firm.address.trimmed(),
            .logo = QImage::fromData(firm.logo.bytes()),
            .dateOrder = monthFirst ? DateOrder::monthFirst : DateOrder::dayFirst,
            .printedOn = today};
}

} // namespace borvantis
