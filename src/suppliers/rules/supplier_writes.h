#pragma once

// Every write to a supplier. Each decides on the row as it is now, under the lock, and tests the user's rights there,
// whatever the form showed.

#include "common/user.h"
#include "suppliers/rules/party_links.h"
#include "suppliers/rules/reference_change.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

/// The refusal of a write that needs a right the user lacks.
class NoAuthority : public Refusal {
public:
    NoAuthority() : Refusal("You do not have the authority to do this.") {}
};

/// A supplier's trades.
inline const LinkTable<SupplierTrade> tradeLinks{BVTSTRA, &SupplierTrade::supplier, &SupplierTrade::trade};

/// Appends a new supplier, with no approval and neither preferred flag. Those without authority may add one only
/// while a tender enquiry is being prepared, and never fill the restricted fields. Throws Refusal if the code is
/// taken; the test and the append are one step.
Stored<Supplier> addSupplier(Database& db, const User& user, Supplier supplier, bool tenderRegisterOpen);

/// Writes only the fields that the form changed, never the approval or the preferred flags, and the restricted
/// fields only for a user with authority. Nothing if the supplier has been deleted meanwhile.
std::optional<Stored<Supplier>> editSupplier(Database& db, const User& user, const Edit<Supplier>& edit);

enum class Approval { approved, unapproved, gone };
/// Approves or withdraws the approval, as the shown row invited. For a user with authority who has given the
/// signatory password; a row already in that state is left as it is.
Approval setApproval(Database& db, const User& user, const Stored<Supplier>& shown, bool approve, Date today);

/// "Pref Tend" and "Pref Supp", which anyone may tick. False if the supplier is gone.
bool setPreferred(Database& db, const Stored<Supplier>& shown, bool Supplier::*flag, bool ticked);

/// Why the supplier may not be deleted: contracts or tenders still name it.
std::optional<QString> whyNotDelete(const TableFolder& db, const Text<10>& code);
/// Deletes the supplier and its trades. Throws Refusal with whyNotDelete(). False if it was gone already.
bool deleteSupplier(Database& db, const Stored<Supplier>& shown);

/// Gives every supplier a trade for its default cost code where it lacks one. Superusers only. The count added.
int copyCostCodes(Database& db, const User& user);

/// The default cost code, from the details check. For a user with authority. False if the supplier is gone.
bool saveCostCode(Database& db, const User& user, const Text<10>& supplier, const Code& costCode);

/// The supplier's trades and narratives move with it, and those of a merged supplier join the one that stays.
PartyBook<Supplier> supplierBook();
/// For a user with authority.
ReferenceChanged changeSupplierReference(Database& db, const User& user, const Text<10>& from, const Text<10>& to,
                                         bool mergeAgreed);

} // namespace borvantis::suppliers
