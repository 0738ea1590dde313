#pragma once

#include "contracts/forms/contract_register.h"
#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis::contracts {

/// Raises a contract of this type. Nothing if the user quits.
std::optional<Stored<Contract>> addContract(Context& context, const ContractType& type);
/// Changes a contract until its first signature; from then on it only shows it. Nothing if the user quits.
std::optional<Stored<Contract>> editContract(Context& context, const Stored<Contract>& shown);

} // namespace borvantis::contracts
