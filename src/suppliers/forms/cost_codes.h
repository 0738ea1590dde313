#pragma once

#include "common/codes.h"

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

/// The register of cost codes, which are also the trades.
void runCostCodes(Context& context);

/// Picks a trade. Nothing if the user quits.
std::optional<Code> selTrade(Context& context, const Code& startAt = {});

} // namespace borvantis::suppliers
