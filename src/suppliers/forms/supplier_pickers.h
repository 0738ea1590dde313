#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {

struct Context;

namespace suppliers {

/// The search of a supplier box: the user picks a trade and then one of its suppliers. Nothing if the user quits
/// either step; a supplier with a red card cannot be chosen.
std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt = {});

} // namespace suppliers
} // namespace borvantis
