#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Lets the user pick a confirmed job of the companion register, starting at the one given. Nothing if the user
/// quits, and nothing, without a window, if there is no register.
std::optional<Text<10>> selProject(Context& context, const Text<10>& startAt = {});

} // namespace borvantis::database
