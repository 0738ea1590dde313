#pragma once

#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"

namespace borvantis::test {

/// A vendor with every detail that saving asks for, assessed for health and safety, and reviewed by ANN.
Vendor reviewedVendor(const QString& code, const QString& name = "JEWSON LTD");

/// A narrative of a vendor, on the day given.
Stored<Narrative> addVendorNarrative(TableFolder& db, const QString& vendor, const QString& status, Date raised,
                                     const QString& time = "09:00:00");

} // namespace borvantis::test
