#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

/// While a tender enquiry is being prepared, anyone may add a supplier and the quality details are not asked for.
struct SupplierFormUse {
    bool tenderRegisterOpen = false;
};

/// Records a new supplier: its code, or nothing if the user quits.
std::optional<Text<10>> addSupplierDetails(Context& context, SupplierFormUse use = {});

/// Changes a supplier's details, but for its code. True if saved. A code that names no supplier shows blank fields,
/// which cannot be saved.
bool editSupplierDetails(Context& context, const Text<10>& code, SupplierFormUse use = {});

} // namespace borvantis::suppliers
