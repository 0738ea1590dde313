#pragma once

// The form that gives a supplier or a vendor a new reference.

#include "common/user.h"
#include "suppliers/rules/reference_change.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

struct ReferenceForm {
    /// "Supplier" or "Vendor", in the caption, the labels and the messages.
    QString subject;
    std::function<bool(const TableFolder&, const Text<10>&)> exists;
    /// Gives the party the new code; `merging` when the user has agreed to merge it into the one that holds it.
    std::function<ReferenceChanged(Database&, const User&, const Text<10>& from, const Text<10>& to, bool merging)>
        change;
    /// Whether a code that is taken may be merged into; otherwise it is refused.
    bool mayMerge = false;
    /// The vendors' form shows the box for the new code above the old one; the suppliers' the other way round.
    bool newAboveOld = false;
};

/// The code the party has then, or nothing if the user leaves with none.
std::optional<Text<10>> changePartyRef(Context& context, const Text<10>& code, const ReferenceForm& use);

} // namespace borvantis::suppliers
