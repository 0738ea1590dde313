#pragma once

#include "contracts/layouts/papers.h"
#include "tables/variations.h"

namespace borvantis::contracts {

/// It goes to the subcontractor, so it shows neither the sell cost nor our own comments.
print::Document variationNote(const Papers& papers, const Variation& variation);

/// By type and number, with the cancelled ones but without a final account that adjusts nothing.
print::Document variationLog(const Papers& papers);

/// `settlement` is the contract's variation of the final-account type.
print::Document finalAccountAgreement(const Papers& papers, const Variation& settlement);

} // namespace borvantis::contracts
