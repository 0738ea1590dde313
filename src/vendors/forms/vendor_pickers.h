#pragma once

#include "common/codes.h"
#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// The search of a vendor box: the user picks a category and then one of its vendors. Nothing if the user quits
/// either step. Vendors marked "do not use" are not offered, and a red-carded one cannot be chosen.
std::optional<Text<10>> pickVendorByMaterial(Context& context, const Text<10>& startAt = {});

/// The second step alone: the vendors of the category, starting on `startAt` when it is among them.
std::optional<Text<10>> selVendor(Context& context, const Code& material, const Text<10>& startAt = {});

/// The register's search by category, with each category's vendors and their contacts: the vendor chosen, or
/// nothing.
std::optional<Text<10>> selVendorByMatl(Context& context);

} // namespace borvantis::vendors
