#include "vendors/rules/vendor_lists.h"

namespace borvantis::vendors {

std::vector<Stored<Vendor>> vendorsOfMaterial(const TableFolder& db, const Code& material, VendorOrder order)
{
    std::vector<Stored<Vendor>> found;
    const auto vendors = db[BVTVEND].by(&Vendor::code);
    for (const auto& link : db[BVTVMAT].by(&VendorMaterial::material, &VendorMaterial::vendor).under(material)) {
        const auto vendor = vendors.find(link.vendor);
        const bool listed =
            std::any_of(found.begin(), found.end(), [&](const auto& row) { return row.code == link.vendor; });
        if (vendor && !vendor->nrb && !listed)
            found.push_back(*vendor);
    }
    if (order == VendorOrder::byName)
        std::stable_sort(found.begin(), found.end(),
                         [](const Vendor& a, const Vendor& b) { return a.desc.str() < b.desc.str(); });
    return found;
}

} // namespace borvantis::vendors
