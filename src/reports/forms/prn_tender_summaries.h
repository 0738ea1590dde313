/*
 * Opens the dialogs of the two tender enquiry summary reports.
 */
#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

void prnTenderEnquirySummary(Context& context);
void prnTenderEnquiryVendorSummary(Context& context);

} // namespace borvantis::reports
