#pragma once

// Every write to a vendor. Each decides on the row as it is now, under the lock, and tests the user's rights there,
// whatever the form showed.

#include "common/user.h"
#include "suppliers/rules/party_links.h"
#include "suppliers/rules/reference_change.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::vendors {

/// A vendor's materials.
inline const suppliers::LinkTable<VendorMaterial> materialLinks{BVTVMAT, &VendorMaterial::vendor,
                                                                &VendorMaterial::material};

/// Appends a new vendor, neither marked "do not use" nor ticked for the vendor lists. Only a user with authority
/// makes it preferred. Throws Refusal if the code is taken; the test and the append are one step.
Stored<Vendor> addVendor(Database& db, const User& user, Vendor vendor);

/// Writes only the fields that the form changed, never the code or the marks of the register, and "preferred" only
/// for a user with authority. Nothing if the vendor has been deleted meanwhile.
std::optional<Stored<Vendor>> editVendor(Database& db, const User& user, const Edit<Vendor>& edit);

enum class DoNotUse { set, lifted, gone };
/// Marks the vendor "do not use", or lifts the mark, as the shown row invited. For a user with authority who has
/// given the signatory password; a row already in that state is left as it is.
DoNotUse setDoNotUse(Database& db, const User& user, const Stored<Vendor>& shown);

/// The register's "Pref Vend" tick, which anyone may set. False if the vendor is gone.
bool setPrefVend(Database& db, const Stored<Vendor>& shown, bool ticked);

/// Deletes the vendor alone: its orders, receipts, links and narratives keep its code. False if it was gone.
bool deleteVendor(Database& db, const Stored<Vendor>& shown);

/// A vendor's orders, receipts, materials, narratives and the order types that name it by default move with it.
/// Vendors are never merged.
suppliers::PartyBook<Vendor> vendorBook();
/// For any user who has given the signatory password, which the register asks for. Throws Refusal when the new
/// code is taken or the vendor is gone.
void changeVendorReference(Database& db, const Text<10>& from, const Text<10>& to);

} // namespace borvantis::vendors
