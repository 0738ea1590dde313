#pragma once

// Who supplies a category: the vendors linked to it, found through the links' tag, never by reading every vendor.

#include "common/codes.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::vendors {

enum class VendorOrder { byCode, byName };

/// The vendors linked to the category and not marked "do not use". A link whose vendor is gone adds nothing.
std::vector<Stored<Vendor>> vendorsOfMaterial(const TableFolder& db, const Code& material, VendorOrder order);

} // namespace borvantis::vendors
