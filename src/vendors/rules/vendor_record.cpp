/*
 * Holds the QA statuses a vendor may be given and the fields that must be filled in before saving.
 * The statuses are the suppliers' list without "AP".
 */
#include "vendors/rules/vendor_record.h"

namespace borvantis::vendors {

const std::vector<CodeText>& vendorQaStatuses()
{
    // Filtered once, on the first call, and kept, so the reference handed out stays good for the
    // rest of the run.
    static const std::vector<CodeText> statuses = [] {
        std::vector<CodeText> kept;
        for (const auto& status : suppliers::qaStatuses()) {
            if (status.code != "AP")
                kept.push_back(status);
        }
        return kept;
    }();
    return statuses;
}

Checks vendorChecks(const Vendor& vendor)
{
    return {
        require(vendor, &Vendor::invAddress, "You Must Complete the Accounts / H.O. Address"),
        require(vendor, &Vendor::contact, "You Must Complete a contact"),
        require(vendor, &Vendor::tfNo, "You Must Complete a telephone number"),
        require(vendor, &Vendor::qaBy, "You Must Complete the QA Review By"),
        require(vendor, &Vendor::qaRevw, "You Must Complete the QA Review Date"),
        require(vendor, &Vendor::qaStatus, "You Must Complete the QA Status"),
    };
}

} // namespace borvantis::vendors
