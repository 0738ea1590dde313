#pragma once

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// The less frequent work on a contract: its tender enquiries, the document registers of its job and of itself,
/// its risk assessment form, and blank copies of its form and its type's appendix to fill in by hand.
void advancedContracts(Context& context, const Stored<Contract>& contract);

} // namespace borvantis::contracts
