#pragma once

#include "contracts/forms/contract_register.h"
#include "contracts/rules/finding.h"
#include "platform/forms/grid.h"

namespace borvantis::contracts {

/// What the user asked the register to do after the search.
struct FoundContract {
    /// The sort heading of the box that was sought; empty when every box was empty.
    QString heading;
    std::optional<Stored<Contract>> contract;
};

/// The search dialog. Nothing if the user closed it, also after a search that found nothing.
std::optional<FoundContract> findContract(Context& context);

/// The register's search: a contract found becomes current, and the register is then sorted by the box that found
/// it. After Close it is as it was.
void findInRegister(Context& context, Grid<Stored<Contract>>& contracts);

} // namespace borvantis::contracts
