/*
 * Carries out the register's buttons for contracts, variations, payments and their papers. An
 * action that needs a current row does nothing without one; otherwise it opens the dialog or
 * printout and then refreshes the register, because totals and printed marks may have changed in
 * the database. Variations and payments share the templates for deleting and printing, which
 * differ only in the calls and the list that gets the focus. The focus is set last, after the
 * refresh.
 */
#include "contracts/forms/contract_register_form.h"

#include "contracts/forms/contract_appendix.h"
#include "contracts/forms/contract_form.h"
#include "contracts/forms/contract_types.h"
#include "contracts/forms/final_account.h"
#include "contracts/forms/prn_contract.h"
#include "contracts/forms/prn_variations.h"
#include "contracts/rules/appendix.h"
#include "contracts/rules/deleting.h"
#include "tables/database.h"
#include "variations/forms/variation_codes.h"
#include "variations/forms/variation_forms.h"

namespace borvantis::contracts {

void ContractRegister::raiseVariation()
{
    if (!contract_)
        return;
    const auto type = variations::selectVType(context_);
    if (!type)
        return;
    if (const auto added = variations::addVariation(context_, *contract_, type->code))
        refreshContract(*added);
    contracts_.focus(); // the new totals show in the contract's row
}

void ContractRegister::changeVariation()
{
    // A final account is neither edited nor deleted as an ordinary variation; settleAccount() is
    // its way in.
    if (!variation_ || isFinalAccount())
        return;
    if (const auto saved = variations::editVariation(context_, *variation_))
        refreshContract(*saved);
    contracts_.focus();
}

void ContractRegister::removeVariation()
{
    if (variation_ && !isFinalAccount())
        removeRow(*variation_);
}

void ContractRegister::raisePayment()
{
    if (!contract_)
        return;
    if (const auto added = variations::addPayment(context_, *contract_))
        refreshContract(*added);
    payments_.focus();
}

void ContractRegister::changePayment()
{
    if (!payment_)
        return;
    if (const auto saved = variations::editPayment(context_, *payment_))
        refreshContract(*saved);
    payments_.focus();
}

void ContractRegister::removePayment()
{
    if (payment_)
        removeRow(*payment_);
}

// Checks whether the row may go, asks the user, deletes it and refreshes, in that order, so nobody
// is asked to confirm a deletion that would be refused. The row is a reference to the form's own
// current row, which the refresh may replace, so it must not be used after refreshContract().
template <class Row>
void ContractRegister::removeRow(const Stored<Row>& row)
{
    constexpr bool isVariation = std::is_same_v<Row, Variation>;
    if (!passes(deletionChecks(db_, row))) {
        // A refusal leaves the user on the page's list, at the row that stays.
        if constexpr (isVariation)
            variations_.focus();
        else
            payments_.focus();
        return;
    }
    // If the user declines, nothing has changed yet and no refresh is needed.
    if (!confirm("Are you sure", isVariation ? "Delete Variation" : "Delete Payment", MessageIcon::exclamation))
        return;
    if constexpr (isVariation)
        deleteVariation(db_, row);
    else
        deletePayment(db_, row);
    refreshContract();
    contracts_.focus();
}

void ContractRegister::raiseContract()
{
    // The type of the contract in view is offered first: a job's orders are mostly of one type.
    const auto type = selectCType(context_, contract_ ? contract_->cType : Code());
    if (!type)
        return;
    if (const auto added = contracts::addContract(context_, *type)) {
        // The list is loaded again before the selection, as the new contract is not in it until
        // then. The selection in turn must come before openAppendix(), which works on the current
        // contract and not on `added`.
        contracts_.reload();
        contracts_.select(*added);
        if (type->appendix)
            openAppendix();
    }
}

void ContractRegister::openAppendix()
{
    if (!contract_)
        return;
    // Runs before the editor so that there is an appendix to edit when the contract has none yet.
    makeContractAppendix(db_, *contract_);
    editContractAppendix(context_, *contract_);
    contracts_.reload();
}

void ContractRegister::changeContract()
{
    if (!contract_)
        return;
    if (const auto saved = contracts::editContract(context_, *contract_)) {
        contracts_.reload();
        contracts_.select(*saved);
    }
}

// Needs both a contract and a row, as the paper is laid out from the two together. The refresh
// follows whatever the outcome was, also after a mere preview or a cancelled print.
template <class Row>
void ContractRegister::printOne(const std::optional<Stored<Row>>& row)
{
    if (!contract_ || !row)
        return;
    if constexpr (std::is_same_v<Row, Variation>)
        contracts::printVariation(context_, *contract_, *row);
    else
        contracts::printPaymentCertificate(context_, *contract_, *row);
    refreshContract(*row);
    // Back to the list, on the row just printed, whose Printed tick may now show.
    if constexpr (std::is_same_v<Row, Variation>)
        variations_.focus();
    else
        payments_.focus();
}

void ContractRegister::printLog(int page)
{
    if (!contract_)
        return;
    // Any page other than the variations page prints the payment log.
    page == variationsPage ? contracts::printVariationLog(context_, *contract_)
                           : contracts::printPaymentLog(context_, *contract_);
}

void ContractRegister::settleAccount()
{
    if (!contract_)
        return;
    contracts::finalAccountAgreement(context_, *contract_);
    // Settling can add the final account or change its amounts, so the contracts are loaded again
    // even if the dialog was closed.
    contracts_.reload();
    payments_.focus();
}

void ContractRegister::printDocuments()
{
    if (!contract_)
        return;
    prnContract(context_, *contract_);
    // A run may have marked documents as issued on the contract, which the list shows only after
    // loading it again.
    contracts_.reload();
}

void ContractRegister::removeContract()
{
    // The tests run from left to right and stop at the first that fails. A user without the right
    // to delete is never asked for the password, and the confirmation appears only after the
    // password has been given.
    if (!contract_ || !mayDeleteContracts(context_.user) || !passwordGiven() ||
        !confirm("Are You Sure", "Delete Contract/Order", MessageIcon::exclamation))
        return;
    deleteContract(db_, *contract_, context_.user);
    warn("Contract / Purchase Order Deleted", "Done");
    contracts_.reload();
    contracts_.focus();
}

// The buttons that call these are made with the form, in the file of its constructor.
template void ContractRegister::printOne(const std::optional<Stored<Variation>>&);
template void ContractRegister::printOne(const std::optional<Stored<Payment>>&);

} // namespace borvantis::contracts
