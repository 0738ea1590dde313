#pragma once

#include "tables/orders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

/// Prints the order to the preview, the printer or the PDF printer. Printing changes no stored field.
void prnOrder(Context& context, const Text<3>& oType, const Text<10>& code);

} // namespace borvantis::orders
