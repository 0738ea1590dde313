#pragma once

#include "platform/print/layout.h"
#include "reports/rules/tender_summaries.h"

namespace borvantis::reports {

/// By type and job, then by enquiry with its facts in the heading; a line for each tenderer. The bids of one
/// enquiry are alternatives, so nothing is added up.
print::Document tenderEnquirySummary(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                     const std::vector<TenderLine>& rows);
/// By supplier, the enquiry's facts in each line.
print::Document tenderEnquiryVendorSummary(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                           const std::vector<TenderLine>& rows);

} // namespace borvantis::reports
