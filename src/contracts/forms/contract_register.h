#pragma once

#include "contracts/forms/contract_places.h"

namespace borvantis::contracts {

/// The register of subcontracts and services orders, with their variations and payments.
void runContracts(Context& context);

} // namespace borvantis::contracts
