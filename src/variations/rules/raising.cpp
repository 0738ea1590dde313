/*
 * Settles which contract a new record belongs to and whether raising it also approves it. Both
 * contract lookups end in one helper that turns a missing row into a Refusal.
 */
#include "variations/rules/raising.h"

#include "tables/database.h"
#include "tables/users.h"

namespace borvantis::variations {

namespace {

Stored<Contract> existing(const std::optional<Stored<Contract>>& contract)
{
    if (!contract)
        throw Refusal("Contract / Purchase Order has been deleted");
    return *contract;
}

} // namespace

Stored<Contract> freshContract(Transaction& transaction, const Stored<Contract>& shown)
{
    return existing(transaction.reread(shown));
}

Stored<Contract> contractNumbered(const Database& db, const Text<10>& code)
{
    return existing(db[BVTCONT].by(tags::BVTCONT1).find(code));
}

bool approvesByRaising(const Database& db, const User& user, const Text<8>& raisedBy)
{
    if (raisedBy != user.nameRef)
        return false;
    // The flag comes from the user table, not from `user`: a name without a row approves nothing.
    const auto row = db[BVTUSER].by(tags::BVTUSER1).find(raisedBy);
    return row && row->signatory;
}

} // namespace borvantis::variations
