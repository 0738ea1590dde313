#pragma once

#include "platform/values/text.h"

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// The check of a vendor at the moment it is put on an order: shows its details and what speaks for or against it,
/// and gives true when the user accepts it. A vendor marked "do not use" or red-carded leaves rejection the only way
/// out; a missing health and safety assessment only warns. A code that names no vendor may be accepted.
bool vendorDetails(Context& context, const Text<10>& vendor);

} // namespace borvantis::vendors
