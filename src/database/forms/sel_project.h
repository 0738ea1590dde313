#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {

struct Context;

namespace database {

/// Picks a confirmed job from the companion job register, starting on the first whose code begins with `startAt`.
/// Nothing if the user closes the picker, or when the register is not there, in which case nothing shows at all.
std::optional<Text<10>> selProject(Context& context, const Text<10>& startAt = {});

} // namespace database
} // namespace borvantis
