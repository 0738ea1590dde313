#pragma once

#include "common/codes.h"

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// The register of plant and material categories.
void runMaterials(Context& context);

/// Picks a category. Nothing if the user quits.
std::optional<Code> selMaterial(Context& context, const Code& startAt = {});

} // namespace borvantis::vendors
