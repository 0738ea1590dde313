#pragma once

// The health and safety ratings that a supplier earns contract by contract. The latest rated contract gives the
// supplier its rating, which is never stored.

#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::suppliers {

struct HsEntry {
    Text<1> hsRate;
    Date hsDate;
    Text<8> hsBy;
    Memo hsNote;
};

/// Every contract of the supplier, whatever its state, oldest rating first and unrated ones before all.
std::vector<Stored<Contract>> contractsOfSupplier(const TableFolder& db, const Text<10>& supplier);
std::optional<Stored<Contract>> liveContract(const TableFolder& db, const Text<10>& code);
HsEntry hsEntryOf(const Contract& contract);

/// Writes the fields that differ from the contract as shown, and then dates the change. Anyone may rate. Gives the
/// contract as it now is, or nothing if it has been deleted.
std::optional<Stored<Contract>> storeHsEntry(Database& db, const Stored<Contract>& shown, const HsEntry& entry,
                                             Date today);

} // namespace borvantis::suppliers
