#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

/// How the register is opened as a picker.
struct SupplierPick {
    /// The picker starts on the first supplier whose code begins so, or on the first of all: a filler that names
    /// no supplier, such as "?", starts it on the first.
    Text<10> startAt;
    /// Whether a supplier with a red card may be picked.
    bool enablePickBad = false;
    bool tenderRegisterOpen = false;
};

/// The register of suppliers, from which everything that is done to a supplier is reached.
void runSuppliers(Context& context, bool tenderRegisterOpen = false);

/// The register as a picker: the supplier chosen, or nothing if the user quits.
std::optional<Text<10>> pickSupplier(Context& context, const SupplierPick& pick);

} // namespace borvantis::suppliers
