#pragma once

#include "platform/values/text.h"

#include <functional>
#include <optional>

namespace borvantis {
struct Context;
namespace suppliers {
struct SupplierCheck;
}
} // namespace borvantis

namespace borvantis::contracts {

/// What the register and its contract forms reach in the rest of the program. The program gives all of them.
struct RegisterLinks {
    /// The supplier details check before a contract's first signature and when a supplier is chosen; true when the
    /// supplier was accepted. Without it no supplier is accepted.
    std::function<bool(Context&, const suppliers::SupplierCheck&)> supplierDetails;
    /// The search of a job box; nothing if the user quits. Without it the box has no search.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt)> pickJob;
    /// The search of a supplier box, by trade; nothing if the user quits. Without it the box has no search.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt)> pickSupplier;
};

/// The register of subcontracts and services orders, with their variations and payments.
void runContracts(Context& context, const RegisterLinks& links = {});

} // namespace borvantis::contracts
