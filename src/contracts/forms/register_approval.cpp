/*
 * Keeps the captions of the three approval buttons in step with the chosen rows and carries out a
 * press, for a contract, a variation or a payment. A press takes the same course in signContract()
 * and signRow(): find the act that is open to the user, ask for the password, sign or withdraw,
 * tell the outcome, refresh the register and give the focus back to the contracts. Only a contract
 * can also need its supplier accepted before it is signed.
 */
#include "contracts/forms/contract_register_form.h"

#include "common/companions.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::contracts {

void ContractRegister::setApprovalButton()
{
    const ApprovalButton button =
        contract_ ? approvalButton(*contract_, type_, context_.user) : ApprovalButton{"Approve", false};
    approveContract.setCaption(button.caption);
    // Only the contract's button is switched on or off here; the other two get just their
    // captions.
    approveContract.setEnabled(button.enabled);
    approveVariation.setCaption(variationButton().caption);
    approvePayment.setCaption(paymentButton().caption);
}

ApprovalButton ContractRegister::variationButton() const
{
    return variation_ ? approvalButton(*variation_, context_.user) : ApprovalButton{"'Approve' Variation", false};
}

ApprovalButton ContractRegister::paymentButton() const
{
    return payment_ ? approvalButton(*payment_, context_.user) : ApprovalButton{"'Approve' Payment", false};
}

Decimal ContractRegister::contractMarginNow() const
{
    return contract_ ? margin(ledger_.totals.sellValue, contract_->finValue) : Decimal();
}

bool ContractRegister::passwordGiven()
{
    return users::approvalSignatory(context_);
}

void ContractRegister::tell(const SigningReport& said)
{
    warn(said.text, said.title); // outcomes carry the exclamation mark, as refusals and the other notices do
}

void ContractRegister::signContract()
{
    if (!contract_)
        return;
    const Act act = actOn(*contract_, type_, context_.user);
    // The act is settled first, so a user with nothing to do here is not asked for a password.
    if (act == Act::nothing || !passwordGiven())
        return;
    const QString subject = type_.descrip.trimmed();
    Signing outcome = Signing::notAllowed;
    if (act == Act::withdraw) {
        outcome = withdraw(db_, *contract_, context_.user);
    } else {
        // The || opens the supplier's details only for a contract that needs the check and is
        // being signed. A failed check still goes on to sign(), which is given the verdict and
        // returns the outcome to report.
        const SupplierCheck verdict = !needsSupplierCheck(*contract_) || supplierAccepted(*contract_)
                                          ? SupplierCheck::passed
                                          : SupplierCheck::notPassed;
        outcome = sign(db_, *contract_, context_.user, context_.today(), verdict);
    }
    tell(report(outcome, act, subject));
    refreshContract();
    contracts_.focus();
}

bool ContractRegister::supplierAccepted(const Contract& contract)
{
    // A job that is not found leaves the end date blank.
    const auto job = findJob(db_, contract.projectNo);
    return context_.destinations.reach(to::supplierDetails, context_,
                                       {.supplier = contract.supplier,
                                        .projectNo = contract.projectNo,
                                        .contractCode = contract.code,
                                        .jobEnd = job ? job->endDate : Date()});
}

template <class Row>
void ContractRegister::signRow(const std::optional<Stored<Row>>& row, const QString& subject)
{
    if (!row)
        return;
    const Act act = actOn(*row, context_.user);
    if (act == Act::nothing || !passwordGiven())
        return;
    const Signing outcome =
        act == Act::sign ? sign(db_, *row, context_.user, context_.today()) : withdraw(db_, *row, context_.user);
    tell(report(outcome, act, subject));
    refreshContract(*row);
    contracts_.focus();
}

// The buttons that call these are made with the form, in the file of its constructor.
template void ContractRegister::signRow(const std::optional<Stored<Variation>>&, const QString&);
// The template's body is in this file alone, so another row type needs its own line here to link.
template void ContractRegister::signRow(const std::optional<Stored<Payment>>&, const QString&);

} // namespace borvantis::contracts
