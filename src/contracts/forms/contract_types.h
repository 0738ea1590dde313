#pragma once

#include "common/codes.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// The register of contract types. Its "Appendix" button hands the current type to `editDefaultAppendix`.
void runContractTypes(Context& context, const std::function<void(const Code& type)>& editDefaultAppendix);

/// Picks the type of a new contract, starting on `startAt` if there is such a type. Nothing if the user quits.
std::optional<Stored<ContractType>> selectCType(Context& context, const Code& startAt = {});

} // namespace borvantis::contracts
