#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/tenders.h"

#include <vector>

namespace borvantis::reports {

/// Filters::ticks of the tender summaries.
inline constexpr Tick unevaluatedOnly{0}; ///< enquiries not yet evaluated, let or cancelled
inline constexpr Tick unreturnedOnly{1};  ///< tenderers who have not returned their tender

/// A tenderer, with the enquiry it was invited to.
struct TenderLine {
    Tenderer tenderer; ///< its reqdDt is the enquiry's: the date by which every tender is required
    TenderEnquiry enquiry;
    QString tenderNo; ///< the enquiry's without its blanks, and no longer than 20
};

/// The summary opens on what is still awaited: the tenders not returned of the enquiries still open.
void tenderSummaryDefaults(Filters& filters, Date today);
/// The vendor summary opens on every tenderer of the enquiries raised since the start of last month or so.
void tenderVendorSummaryDefaults(Filters& filters, Date today);

/// The tenderers of the enquiries of the type, the job or enquiry when a type is chosen, and the raiser: by type
/// (enquiries before jobs), job, enquiry number and supplier. An enquiry without tenderers gives no line.
std::vector<TenderLine> tenderSummary(const Database& db, const Filters& filters, Date today, Tally& tally);
/// The same of the supplier, or of every supplier, and of the enquiries raised in the window, those undated too: by
/// supplier, type, job and enquiry number.
std::vector<TenderLine> tenderVendorSummary(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
