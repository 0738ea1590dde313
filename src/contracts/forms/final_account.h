#pragma once

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// Settles the contract's final account, making it the first time, and shows the agreement to be signed. Once a
/// signatory has approved the adjustment, only the agreement is shown.
void finalAccountAgreement(Context& context, const Contract& contract);

} // namespace borvantis::contracts
