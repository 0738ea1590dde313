#pragma once

// The export of the money placed with suppliers or vendors, summed per party and per year or month, to a sheet
// that the desktop opens.

#include "common/user.h"
#include "platform/forms/choices.h"
#include "platform/office/sheet.h"
#include "suppliers/rules/period_sums.h"
#include "tables/database.h"

#include <functional>

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

struct ValuesExport {
    /// "Supplier" or "Vendor", in the names, the caption and the labels.
    QString subject;
    /// The sheet's name in the temporary folder, replaced by each export.
    QString fileName;
    /// The parties that may be chosen, as code and name.
    std::vector<Choice> parties;
    /// A chosen party counts whole, not as the beginning of a code.
    bool wholeParty = false;
    std::function<std::vector<PeriodSum>(const Database&, const User&, const PeriodFilter&)> sums;
    std::function<office::Sheet(const std::vector<PeriodSum>&)> sheet;
};

/// The form stays open after an export, so that several can be made in turn.
void exportValues(Context& context, const ValuesExport& use);

} // namespace borvantis::suppliers
