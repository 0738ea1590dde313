#pragma once

// The printed lists of vendors. Each takes the vendors to list, in the order wanted.

#include "platform/print/layout.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::vendors {

/// Addresses, contacts, main materials and standing.
print::Document vendorDetails(const print::Letterhead& from, const TableFolder& db, const QString& title,
                              const std::vector<Stored<Vendor>>& rows);

/// The quality review of each vendor, with its assessments and marks.
print::Document vendorRegister(const print::Letterhead& from, const QString& title,
                               const std::vector<Stored<Vendor>>& rows);

/// The vendors of one category, as the search by category lists them.
print::Document vendorsByMaterial(const print::Letterhead& from, const QString& title,
                                  const std::vector<Stored<Vendor>>& rows);

} // namespace borvantis::vendors
