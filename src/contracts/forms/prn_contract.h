#pragma once

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// The print of the documents that go to the subcontractor with an order, as often as the user asks, until Close.
void prnContract(Context& context, const Stored<Contract>& contract);

} // namespace borvantis::contracts
