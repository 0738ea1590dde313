#include "contracts/rules/appendix.h"

#include "contracts/rules/approval.h"

namespace borvantis::contracts {

Rows<AppendixRow> appendixOf(const Database& db, const Code& type, const Text<10>& contract)
{
    return db[BVTAPPX].by("BVTAPPX1").under(type, contract);
}

bool changeAppendixRow(Database& db, const Edit<AppendixRow>& edit)
{
    Transaction transaction(db, BVTAPPX);
    const bool stillThere = transaction.apply(edit).has_value();
    transaction.commit();
    return stillThere;
}

void saveAsDefaults(Database& db, const Contract& contract, const User& user)
{
    if (!user.superUser)
        throw Refusal("Only a superuser may change the default appendix.");
    Transaction transaction(db, BVTAPPX);
    for (AppendixRow row : appendixOf(db, contract.cType, contract.code)) {
        row.contract = {};
        if (auto old = db[BVTAPPX].by("BVTAPPX1").find(row.cType, row.contract, row.itemNo)) {
            old->row() = row;
            transaction.update(*old);
        } else {
            transaction.append(BVTAPPX, row);
        }
    }
    transaction.commit();
}

bool markAppendixPrinted(Database& db, const Stored<Contract>& shown)
{
    Transaction transaction(db, BVTCONT);
    auto contract = transaction.reread(shown);
    if (!contract)
        return false;
    if (!isFullyApproved(*contract, typeOf(db, *contract)))
        return false;
    contract->prnAppx = true;
    transaction.update(*contract);
    transaction.commit();
    return true;
}

} // namespace borvantis::contracts
