/*
 * Works out what to tell the user about a vendor and whether an order may go to it. findingsFor
 * gathers the full text and flags for the form, while refusalToOrder gives a single reason or
 * none. Both bar a vendor for the same two causes, so a new cause has to be added to both.
 */
#include "vendors/rules/vendor_findings.h"

namespace borvantis::vendors {

VendorFindings findingsFor(const Vendor& vendor, bool redCard)
{
    VendorFindings found;
    const auto line = [&](const QString& text) { found.text += text + "\r\n"; };
    if (vendor.nrb) {
        line("** This Vendor Has Been Blocked ***");
        line("DO NOT PLACE ORDERS OR CONTRACTS WITH THEM");
        found.blocks = true;
    }
    if (!vendor.hsAssess) {
        line("No H&S Assessment has been completed on this Vendor");
        found.noHsAssessment = true;
    }
    // Runs before the comments are added, since they would make the text non-empty. A preferred
    // vendor without an assessment gets the assessment line and not "PREFERRED Vendor".
    if (found.text.isEmpty())
        line(vendor.preferred ? "PREFERRED Vendor" : "No Issues Noted With This Vendor");
    if (!vendor.comments.isBlank()) {
        line("--- Terms Agreed/Comments ---");
        line(vendor.comments.str());
    }
    // A red card sets the flag but adds no line, so callers must read blocks and not judge by the
    // text.
    found.blocks = found.blocks || redCard;
    return found;
}

std::optional<QString> refusalToOrder(const Vendor& vendor, bool redCard)
{
    // Comes first, so a vendor that is both barred and red-carded is refused with this message.
    if (vendor.nrb)
        return "** This Vendor Has Been Blocked ***\r\nDO NOT PLACE ORDERS OR CONTRACTS WITH THEM";
    if (redCard)
        return "The vendor " + vendor.code.trimmed() + " has a red card, so no order can be placed with them.";
    return std::nullopt;
}

} // namespace borvantis::vendors
