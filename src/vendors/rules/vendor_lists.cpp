#include "vendors/rules/vendor_lists.h"

namespace borvantis::vendors {

std::vector<Stored<Vendor>> vendorsOfMaterial(const TableFolder& db, const Code& material, VendorOrder order)
{
    std::vector<Stored<Vendor>> found;
    const auto vendors = db[BVTVEND].by(&Vendor::code);
    // The links come in vendor order, so a vendor linked twice is linked twice in a row: comparing with the link
    // before keeps each vendor once without searching the whole list at every link.
    std::optional<Text<10>> previous;
    for (const auto& link : db[BVTVMAT].by(&VendorMaterial::material, &VendorMaterial::vendor).under(material)) {
        if (previous == link.vendor)
            continue;
        previous = link.vendor;
        const auto vendor = vendors.find(link.vendor);
        if (vendor && !vendor->nrb)
            found.push_back(*vendor);
    }
    if (order == VendorOrder::byName)
        std::stable_sort(found.begin(), found.end(),
                         [](const Vendor& a, const Vendor& b) { return a.desc.str() < b.desc.str(); });
    return found;
}

} // namespace borvantis::vendors
