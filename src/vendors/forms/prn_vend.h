#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::vendors {

/// The vendor lists and, for signatories without buying authority, the export of order values.
void prnVend(Context& context);

} // namespace borvantis::vendors
