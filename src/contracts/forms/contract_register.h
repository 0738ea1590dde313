#pragma once

#include "platform/values/text.h"

#include <functional>

namespace borvantis {
struct Context;
namespace suppliers {
struct SupplierCheck;
}
} // namespace borvantis

namespace borvantis::contracts {

/// What the register opens that is reached through the program: each that is not given says that it is to come.
struct RegisterLinks {
    /// The supplier details check before a contract's first signature; true when the supplier was accepted. Without
    /// it no first signature can be given.
    std::function<bool(Context&, const suppliers::SupplierCheck&)> supplierDetails;
};

/// The register of subcontracts and services orders, with their variations and payments.
void runContracts(Context& context, const RegisterLinks& links = {});

} // namespace borvantis::contracts
