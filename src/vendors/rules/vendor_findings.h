#pragma once

// What the check of a vendor finds when it is put on an order.

#include "tables/vendors.h"

#include <optional>

namespace borvantis::vendors {

struct VendorFindings {
    /// Lines ended by CR LF.
    QString text;
    /// Marked "do not use" or red-carded: the vendor cannot be accepted.
    bool blocks = false;
    /// No health and safety assessment, which is marked on the form.
    bool noHsAssessment = false;
};

/// `vendor` is blank when its code names none.
VendorFindings findingsFor(const Vendor& vendor, bool redCard);

/// Why no order may be placed with the vendor as his row stands now, or nothing when one may: marked "do not use",
/// or red-carded. The raising rule asks it again inside its transaction, whatever the form found.
std::optional<QString> refusalToOrder(const Vendor& vendor, bool redCard);

} // namespace borvantis::vendors
