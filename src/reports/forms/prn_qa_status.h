/*
 * Opens the QA status exports for suppliers and for vendors.
 */
#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

void prnSupplierQaStatusSummary(Context& context);
void prnVendorQaStatusSummary(Context& context);

} // namespace borvantis::reports
