#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::variations {

/// The registers of the three code tables that classify variations.
void runVariationTypes(Context& context);
void runVariationCauses(Context& context);
void runInitiatorTypes(Context& context);

} // namespace borvantis::variations
