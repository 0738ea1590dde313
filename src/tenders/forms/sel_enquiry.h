#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Picks an enquiry of the companion job register, starting on `startAt` when it holds it, else on the first.
/// Nothing if the user closes the picker, chooses from an empty list, or when the register has no enquiries, in
/// which case nothing shows at all.
std::optional<Text<10>> selEnquiry(Context& context, const Text<10>& startAt = {});

} // namespace borvantis::tenders
