#pragma once

#include "common/codes.h"
#include "tables/variations.h"

namespace borvantis {
struct Context;
}

namespace borvantis::variations {

/// The registers of the three code tables that classify variations.
void runVariationTypes(Context& context);
void runVariationCauses(Context& context);
void runInitiatorTypes(Context& context);

/// Picks the type of a new variation, starting on `startAt` if there is such a type. Final-account types are not
/// offered. Nothing if the user quits.
std::optional<Stored<VariationType>> selectVType(Context& context, const Code& startAt = {});

} // namespace borvantis::variations
