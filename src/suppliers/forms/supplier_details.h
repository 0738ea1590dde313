#pragma once

#include "platform/values/date.h"
#include "platform/values/text.h"

namespace borvantis {

struct Context;

namespace suppliers {

/// The supplier to be checked, and the work it is being chosen for.
struct SupplierCheck {
    Text<10> supplier;
    /// The job of the contract; when blank, whether the supplier is already let a contract on it is not asked.
    Text<10> projectNo;
    /// The contract being approved or edited, which does not count as one already let.
    Text<10> contractCode;
    /// The job's end, or the empty date when it has none, which skips the tests against it.
    Date jobEnd;
};

/// The compliance check of a supplier at the moment it is chosen for work: shows its details and findings, and
/// gives true when the user accepts it. A finding that forbids acceptance (no director's approval, no public
/// liability details, a red card) leaves rejection the only way out.
bool supplierDetails(Context& context, const SupplierCheck& check);

} // namespace suppliers
} // namespace borvantis
