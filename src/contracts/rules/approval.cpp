/*
 * Decides from a row's signature fields and the user's rights whether that user may sign, withdraw
 * or do nothing. The actOn overloads hold the decision for contracts, variations and payments, and
 * the approvalButton overloads turn it into a caption and an enabled state. Contracts and
 * variations go through mayCommit with their amount, while payments ask for a signatory or a
 * superuser. A superuser is never offered Act::sign.
 */
#include "contracts/rules/approval.h"

#include "tables/database.h"
#include "variations/rules/ledger.h"

namespace borvantis::contracts {

using variations::isApproved;

namespace {

// The limit itself is still a small order: 500 passes, 500.01 does not.
constexpr int smallOrderLimit = 500;

/// Those in accounts sign payments, and so do not also commit the firm to them.
bool mayCommit(const User& user, Decimal amount)
{
    // The accounts bar applies to the signatory right alone; buySign, or smallOrder within the
    // limit, still lets someone in accounts commit.
    return (user.signatory && !user.accounts) || user.buySign || (user.smallOrder && amount <= smallOrderLimit);
}

bool hasSigned(const auto& row, const User& user)
{
    // A user without a nameRef would otherwise match the blank signature fields of an unsigned row
    // and seem to have signed it.
    return !user.nameRef.isBlank() && (row.approvedBy == user.nameRef || row.approv2dBy == user.nameRef);
}

} // namespace

ContractType typeOf(const Database& db, const Contract& contract)
{
    const auto type = db[BVTCTYP].by(tags::BVTCTYP1).find(contract.cType);
    return type ? type->row() : ContractType();
}

bool needsTwoSignatures(const ContractType& type)
{
    return type.approvals != 1;
}

bool isFullyApproved(const Contract& contract, const ContractType& type)
{
    // The first signature is needed in every case. A second one standing alone does not approve
    // the contract, even for a type that takes one signature.
    return !contract.approvedBy.isBlank() && (!contract.approv2dBy.isBlank() || !needsTwoSignatures(type));
}

Act actOn(const Contract& contract, const ContractType& type, const User& user)
{
    if (user.superUser)
        return isFullyApproved(contract, type) ? Act::withdraw : Act::nothing;
    if (!mayCommit(user, contract.letValue))
        return Act::nothing;
    // One's own signature comes before the state of the contract, so the first of two signatories
    // can withdraw while the second signature is still open.
    if (hasSigned(contract, user))
        return Act::withdraw;
    return isFullyApproved(contract, type) ? Act::nothing : Act::sign;
}

Act actOn(const Variation& variation, const User& user)
{
    if (user.superUser)
        return isApproved(variation) ? Act::withdraw : Act::nothing;
    if (!mayCommit(user, variation.reptCost))
        return Act::nothing;
    // Unlike on a contract, it does not matter who signed: whoever may commit the amount may also
    // withdraw the approval.
    return isApproved(variation) ? Act::withdraw : Act::sign;
}

Act actOn(const Payment& payment, const User& user)
{
    if (!user.signatory && !user.superUser)
        return Act::nothing;
    // This comes before the superuser rule, so a superuser who has signed can withdraw even while
    // the payment is not yet approved.
    if (hasSigned(payment, user))
        return Act::withdraw;
    if (user.superUser)
        return isApproved(payment) ? Act::withdraw : Act::nothing;
    return isApproved(payment) ? Act::nothing : Act::sign;
}

bool needsSupplierCheck(const Contract& contract)
{
    return contract.approvedBy.isBlank();
}

ApprovalButton approvalButton(const Contract& contract, const ContractType& type, const User& user)
{
    const Act act = actOn(contract, type, user);
    const QString name = type.descrip.trimmed();
    if (act == Act::withdraw)
        return {"Un-Approve " + name, true};
    if (isFullyApproved(contract, type))
        return {name + " Approved", mayCommit(user, contract.letValue)};
    return {"Approve " + name, act == Act::sign};
}

ApprovalButton approvalButton(const Variation& variation, const User& user)
{
    return {isApproved(variation) ? "'Un-Approve' Variation" : "'Approve' Variation",
            actOn(variation, user) != Act::nothing};
}

ApprovalButton approvalButton(const Payment& payment, const User& user)
{
    const Act act = actOn(payment, user);
    if (isApproved(payment) && act == Act::withdraw)
        return {"'Un-Approve' Payment", true};
    if (!isApproved(payment) && !hasSigned(payment, user))
        return {"'Approve' Payment", act == Act::sign};
    return {user.signatory ? "'Un-Approve' Payment" : "Approvals", user.signatory || user.superUser};
}

} // namespace borvantis::contracts
