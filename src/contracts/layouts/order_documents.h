#pragma once

// The set that goes to a subcontractor with an order. Copy 0 has no copy label.

#include "contracts/layouts/papers.h"

namespace borvantis::contracts {

/// purchaseOrder() for a type with the simplified layout, else subcontract().
print::Document contractOrOrder(const Papers& papers, int copyNo);
print::Document purchaseOrder(const Papers& papers, int copyNo);
print::Document subcontract(const Papers& papers, int copyNo);

print::Document designResp(const Papers& papers);
print::Document contractConditions(const Papers& papers);
/// For blank papers, the default rows of the type.
print::Document appendix(const Papers& papers, int copyNo);
/// Asks the subcontractor for what is needed to verify them under the tax scheme.
print::Document cisVerification(const Papers& papers);

} // namespace borvantis::contracts
