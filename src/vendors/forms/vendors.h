#pragma once

#include "platform/values/text.h"

#include <QString>

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// The register of vendors, from which everything that is done to a vendor is reached.
void runVendors(Context& context);

/// The register as a picker, started on the first vendor whose code begins with `startAt` (on the first of all when
/// none does, as for a run of hyphens): the vendor chosen, or nothing if the user quits. A red-carded vendor cannot
/// be chosen; one marked "do not use" can, and the details check refuses it afterwards.
std::optional<Text<10>> pickVendor(Context& context, const QString& startAt);

} // namespace borvantis::vendors
