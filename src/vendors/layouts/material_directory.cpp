/*
 * Builds the printed directory of vendors grouped by the category they supply. For each category
 * in code order, vendorsOf follows the links to the vendor rows, and the vendors found become one
 * group of the table. Vendors marked "do not use" are listed as well, with their standing beside
 * them, unlike in the pickers.
 */
#include "vendors/layouts/material_directory.h"

#include "common/codes.h"
#include "platform/print/layout.h"
#include "tables/vendors.h"

namespace borvantis::vendors {

namespace {

/// A link may outlive its vendor.
std::vector<Vendor> vendorsOf(const Database& db, const Material& material)
{
    std::vector<Vendor> linked;
    for (const VendorMaterial& link : db[BVTVMAT].by(&VendorMaterial::material).under(material.code)) {
        if (const auto vendor = db[BVTVEND].by(&Vendor::code).find(link.vendor))
            linked.push_back(*vendor);
    }
    return linked;
}

// "Do Not Use" outranks "Preferred" when a vendor has both marks, and a vendor with neither gets
// an empty cell.
QString standingOf(const Vendor& vendor)
{
    return vendor.nrb ? "Do Not Use" : vendor.preferred ? "Preferred" : "";
}

} // namespace

print::Document materialDirectory(const print::Letterhead& from, const Database& db)
{
    print::Table directory({{"Ref.", 24}, {"Vendor"}, {"Contact", 31}, {"Telephone", 26}, {"Standing", 22}});
    for (const Material& material : inCodeOrder(db, BVTMATL)) {
        const auto linked = vendorsOf(db, material);
        // Tested on the vendors found and not on the links, so a category whose linked vendors
        // have all been deleted gets no heading.
        if (linked.empty())
            continue;
        directory.beginGroup(material.code.trimmed() + " - " + material.descrip.str());
        for (const Vendor& vendor : linked)
            directory.row(
                {vendor.code.str(), vendor.desc.str(), vendor.contact.str(), vendor.tfNo.str(), standingOf(vendor)});
        directory.endGroup();
    }
    return print::report({.from = from, .title = "Materials Directory"}, {directory});
}

} // namespace borvantis::vendors
