#pragma once

// The forms that raise and change variations and payments. The contract register runs them for the contract it
// stands on; each gives back the row it stored, or nothing if the user quit.

#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::variations {

std::optional<Stored<Variation>> addVariation(Context& context, const Stored<Contract>& contract, const Text<3>& type);
/// `shown` is the variation as the register last read it: what an approval locks is judged from it, and the save
/// is decided on the row as it is by then.
std::optional<Stored<Variation>> editVariation(Context& context, const Stored<Variation>& shown);

std::optional<Stored<Payment>> addPayment(Context& context, const Stored<Contract>& contract);
/// Only looks, with no way to save, once both signatures are on it.
std::optional<Stored<Payment>> editPayment(Context& context, const Stored<Payment>& shown);

} // namespace borvantis::variations
