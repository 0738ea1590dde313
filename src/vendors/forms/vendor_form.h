#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// Records a new vendor: its code, or nothing if the user quits.
std::optional<Text<10>> addVendorDetails(Context& context);

/// Changes a vendor's details, but for its code. True if saved. A code that names no vendor shows blank fields,
/// which cannot be saved.
bool editVendorDetails(Context& context, const Text<10>& code);

} // namespace borvantis::vendors
