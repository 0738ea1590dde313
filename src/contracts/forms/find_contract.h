#pragma once

#include "contracts/forms/contract_register.h"
#include "contracts/rules/finding.h"
#include "platform/forms/grid.h"

namespace borvantis::contracts {

/// What the user asked the register to do after the search.
struct FoundContract {
    /// The tag of the box that was sought; none when every box was empty.
    const TagOf<Contract>* order = nullptr;
    std::optional<Stored<Contract>> contract;
};

/// The search dialog. Nothing if the user closed it, also after a search that found nothing.
std::optional<FoundContract> findContract(Context& context);

/// The register's search: a contract found becomes current, and the register is then sorted by the column whose
/// order is that of the box that found it, which `columnOf` gives. After Close it is as it was.
void findInRegister(Context& context, Grid<Stored<Contract>>& contracts,
                    const std::function<GridColumnHandle(const TagOf<Contract>&)>& columnOf);

} // namespace borvantis::contracts
