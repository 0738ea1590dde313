/*
 * Adds contract types with their default appendix rows, and words a type's value limit for
 * display. Type and rows are written in one transaction, so neither is stored without the other.
 */
#include "contracts/rules/contract_types.h"

namespace borvantis::contracts {

bool isNumberOfSignatures(Decimal approvals)
{
    return approvals == 1 || approvals == 2;
}

QString valueLimitText(const ContractType& type)
{
    return type.maxValue > 0 ? "Less than " + type.maxValue.toText(0) : "Unlimited";
}

Stored<ContractType> addContractType(Database& db, ContractType type, std::vector<AppendixRow> defaultAppendix)
{
    enforce({require(type, &ContractType::code, "You must enter a Type")});
    type.approvals = 1;

    Transaction transaction(db, BVTCTYP, BVTAPPX);
    auto added = addCode(db, BVTCTYP, type);
    // Items already held under this code are dropped before the append, so they keep their present
    // text and get no duplicate.
    std::erase_if(defaultAppendix, [&](const AppendixRow& row) {
        return db[BVTAPPX].by(tags::BVTAPPX1).contains(type.code, row.contract, row.itemNo);
    });
    for (AppendixRow& row : defaultAppendix) {
        row.cType = type.code;
        transaction.append(BVTAPPX, row);
    }
    transaction.commit();
    return added;
}

} // namespace borvantis::contracts
