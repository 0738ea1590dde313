#include "vendors/rules/vendor_record.h"

namespace borvantis::vendors {

const std::vector<CodeText>& vendorQaStatuses()
{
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
        require(vendor.invAddress, "You Must Complete the Accounts / H.O. Address"),
        require(vendor.contact, "You Must Complete a contact"),
        require(vendor.tfNo, "You Must Complete a telephone number"),
        require(vendor.qaBy, "You Must Complete the QA Review By"),
        require(vendor.qaRevw, "You Must Complete the QA Review Date"),
        require(vendor.qaStatus, "You Must Complete the QA Status"),
    };
}

} // namespace borvantis::vendors
