/*
 * Makes the changes to a vendor's record and keeps the rules about who may make them. Rights are
 * read afresh through rightsAsNow, not taken from the login. Adding and editing overrule fields
 * the caller may not set and then hand over to the shared party rules, while marking and deleting
 * run their own transactions and reread the row first. vendorBook lists where a vendor's code is
 * stored, and changeVendorReference relies on it to rename the code.
 */
#include "vendors/rules/vendor_writes.h"

#include "suppliers/rules/narratives.h"
#include "suppliers/rules/party_writes.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::vendors {

using suppliers::NoAuthority;

// Whatever the caller filled in, a new vendor starts without these marks and without a cost code.
// A user with no authority cannot make it preferred either; that mark is dropped without an error.
Stored<Vendor> addVendor(Database& db, const User& loggedIn, Vendor vendor)
{
    const User user = users::rightsAsNow(db, loggedIn);
    vendor.nrb = vendor.flag = vendor.prefVend = false;
    vendor.costCode = {};
    if (!user.hasAnyAuthority())
        vendor.preferred = false;
    return suppliers::appendParty(db, BVTVEND, vendor);
}

// Fields that have their own route, or that this edit may not touch, are put back from the loaded
// row. A changed code is therefore ignored here and has to go through changeVendorReference.
std::optional<Stored<Vendor>> editVendor(Database& db, const User& loggedIn, const Edit<Vendor>& edit)
{
    const User user = users::rightsAsNow(db, loggedIn);
    Vendor edited = edit.edited;
    edited.code = edit.loaded.code;
    edited.nrb = edit.loaded.nrb;
    edited.flag = edit.loaded.flag;
    edited.costCode = edit.loaded.costCode;
    edited.prefVend = edit.loaded.prefVend;
    if (!user.hasAnyAuthority())
        edited.preferred = edit.loaded.preferred;
    return suppliers::applyPartyEdit(db, BVTVEND, Edit{edit.loaded, edited});
}

DoNotUse setDoNotUse(Database& db, const User& user, const Stored<Vendor>& shown)
{
    // Taken from the row as shown, so the user gets the change the button offered. If the shown
    // row is unmarked but the stored one has been marked since, nothing is written and the result
    // is still DoNotUse::set.
    const bool mark = !shown.nrb;
    // The user table is part of the transaction because the rights are read inside it, just before
    // the mark is written.
    Transaction transaction(db, BVTVEND, BVTUSER);
    if (!users::rightsAsNow(db, user).hasAnyAuthority())
        throw NoAuthority();
    auto vendor = transaction.reread(shown);
    if (!vendor)
        return DoNotUse::gone;
    if (vendor->nrb != mark) {
        vendor->nrb = mark;
        transaction.update(*vendor);
        transaction.commit();
    }
    return mark ? DoNotUse::set : DoNotUse::lifted;
}

bool setPrefVend(Database& db, const Stored<Vendor>& shown, bool ticked)
{
    return suppliers::setPartyFlag(db, BVTVEND, shown, &Vendor::prefVend, ticked);
}

// Removes the vendor's row alone. Its material links stay behind, so code that follows links must
// allow for a vendor that is not found.
bool deleteVendor(Database& db, const Stored<Vendor>& shown)
{
    Transaction transaction(db, BVTVEND);
    const auto vendor = transaction.reread(shown);
    if (!vendor)
        return false;
    transaction.remove(*vendor);
    transaction.commit();
    return true;
}

suppliers::PartyBook<Vendor> vendorBook()
{
    using suppliers::partyColumn;
    // The index starts with the supplier, so one vendor's orders are found without reading the
    // others.
    const auto orders = [](const TableFolder& db, const Text<10>& code) {
        return db[BVTORDR].by(&Order::supplier, &Order::oType, &Order::code).under(code);
    };
    const auto materials = [](const TableFolder& db, const Text<10>& code) { return materialLinks.of(db, code); };
    // Narratives are asked for by party type as well as by code, so that only the vendor's own are
    // taken.
    const auto narratives = [](const TableFolder& db, const Text<10>& code) {
        return suppliers::narrativesRows(db, suppliers::PartyType::vendor, code);
    };
    // The columns that hold a vendor's code outside its own table. A table that starts to store
    // the code needs an entry here, or a change of reference would leave the old code in it.
    return {
        .parties = BVTVEND,
        .subject = "Vendor",
        .columns =
            {
                partyColumn<Order>(BVTORDR, &Order::supplier, orders),
                partyColumn<VendorMaterial>(BVTVMAT, &VendorMaterial::vendor, materials),
                suppliers::scannedPartyColumn(BVTRECP, &Receipt::supplier),
                suppliers::scannedPartyColumn(BVTOTYP, &OrderType::supplier),
                partyColumn<Narrative>(BVTNARR, &Narrative::supplier, narratives),
            },
    };
}

// The new code is put in capitals before it is stored, so "ab12" becomes "AB12".
void changeVendorReference(Database& db, const Text<10>& from, const Text<10>& to)
{
    suppliers::changeReference(db, vendorBook(), from, Text<10>(to.str().toUpper()), false);
}

} // namespace borvantis::vendors
