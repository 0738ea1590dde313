/*
 * Works out which documents a contract still has to send, and records on the contract those that
 * have gone. documentsToIssue reads the print flags, and markIssued raises them once the contract
 * is fully approved. The cis document has no flag: it depends on the supplier alone and is due
 * again each time until a tax reference is there.
 */
#include "contracts/rules/document_set.h"

#include "contracts/rules/approval.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::contracts {

DocumentSet documentsToIssue(const Database& db, const Contract& contract, const ContractType& type)
{
    const auto supplier = db[BVTSUPP].by(tags::BVTSUPP).find(contract.supplier);
    return {
        .order = !contract.prnOrder,
        .design = contract.designResp && !contract.prnDesign,
        .terms = !contract.prnTerms,
        .appendix = type.appendix && !contract.prnAppx,
        .cis = !supplier || supplier->taxExmpt.isBlank(),
    };
}

bool markIssued(Database& db, const Stored<Contract>& shown, const DocumentSet& issued)
{
    Transaction transaction(db, BVTCONT);
    auto fresh = transaction.reread(shown);
    if (!fresh || !isFullyApproved(*fresh, typeOf(db, *fresh)))
        return false;
    const auto flags = [](Contract& row) { return std::tie(row.prnOrder, row.prnDesign, row.prnTerms, row.prnAppx); };
    // The tuple type is spelled out to copy the values. With auto it would hold references into
    // the row, and the comparison below would never see a change.
    const std::tuple<bool, bool, bool, bool> before = flags(*fresh);
    fresh->prnOrder = fresh->prnOrder || issued.order;
    fresh->prnDesign = fresh->prnDesign || issued.design;
    fresh->prnTerms = fresh->prnTerms || issued.terms;
    fresh->prnAppx = fresh->prnAppx || issued.appendix;
    if (flags(*fresh) != before)
        transaction.update(*fresh);
    transaction.commit();
    return true;
}

} // namespace borvantis::contracts
