/*
 * Reads a supplier's contracts with their health and safety ratings and writes a changed rating
 * back. storeHsEntry needs the contract as it was shown, because it compares the entry with that
 * to tell a change from an idle save.
 */
#include "suppliers/rules/hs_record.h"

#include <algorithm>

namespace borvantis::suppliers {

std::vector<Stored<Contract>> contractsOfSupplier(const TableFolder& db, const Text<10>& supplier)
{
    auto contracts = db[BVTCONT].by(&Contract::supplier, &Contract::code).under(supplier).toVector();
    // The sort must be stable: contracts rated on the same day, and the unrated ones, stay in code
    // order.
    std::stable_sort(contracts.begin(), contracts.end(),
                     [](const Contract& one, const Contract& other) { return one.hsDate < other.hsDate; });
    return contracts;
}

std::optional<Stored<Contract>> liveContract(const TableFolder& db, const Text<10>& code)
{
    return db[BVTCONT].by(&Contract::code).find(code);
}

HsEntry hsEntryOf(const Contract& contract)
{
    return {contract.hsRate, contract.hsDate, contract.hsBy, contract.hsNote};
}

std::optional<Stored<Contract>> storeHsEntry(Database& db, const Stored<Contract>& shown, const HsEntry& entry,
                                             Date today)
{
    Contract edited = shown;
    edited.hsRate = entry.hsRate;
    edited.hsDate = entry.hsDate;
    edited.hsBy = entry.hsBy;
    edited.hsNote = entry.hsNote;
    Transaction transaction(db, BVTCONT);
    // An unchanged entry writes nothing, so hsUpdated keeps its date. The new date is set only
    // after this test.
    if (hsEntryOf(edited).hsRate == shown.hsRate && edited.hsDate == shown.hsDate && edited.hsBy == shown.hsBy &&
        edited.hsNote == shown.hsNote)
        return transaction.reread(shown);
    edited.hsUpdated = today;
    auto stored = transaction.apply(Edit{shown, edited});
    transaction.commit();
    return stored;
}

} // namespace borvantis::suppliers
