/*
 * Works out what a contract's variations and payments add up to, from the rows themselves each
 * time. ledgerOf starts with two values of the contract, adds the rows that are not cancelled
 * through the count overloads, and returns the sums with the lists. requireTotalsFit goes through
 * the same sums, so a change must be written before it is called, or it is not counted.
 */
#include "variations/rules/ledger.h"

#include "common/lookups.h"
#include "platform/values/checks.h"
#include "tables/database.h"
#include "variations/rules/valuation.h"

namespace borvantis::variations {

namespace {

QString textOf(const std::vector<Status>& statuses, const QString& code)
{
    const auto found = std::ranges::find(statuses, code, &Status::code);
    return found == statuses.end() ? code : found->text;
}

void count(Totals& totals, const Variation& variation)
{
    totals.sellValue += variation.suppCost;
    // The reported cost counts here whether signed or not, and once more as approved or pending. A
    // let value of 1,000 with 200 approved and 50 pending makes a final value of 1,250.
    totals.finalValue += variation.reptCost;
    (isApproved(variation) ? totals.approvedVariations : totals.pendingVariations) += variation.reptCost;
}

void count(Totals& totals, const Payment& payment)
{
    (isApproved(payment) ? totals.approvedPayments : totals.pendingPayments) += thisPayment(payment).net();
    if (isApproved(payment))
        totals.retentionHeld += payment.thisRet;
}

} // namespace

std::vector<Status> variationStatuses()
{
    return {{"CAN", "Cancelled"},
            {"INI", "Initiated"},
            {"SUB", "With Subcontractor/Supplier"},
            {"AGR", "Agreed"},
            {"APR", "Approved"}};
}

std::vector<Status> paymentStatuses()
{
    return {{"CAN", "Cancelled"}, {"INI", "Initiated"}, {"APR", "Approved"}};
}

QString statusText(const Variation& variation)
{
    return textOf(variationStatuses(), variation.vStatus.trimmed());
}

QString statusText(const Payment& payment)
{
    return textOf(paymentStatuses(), payment.pStatus.trimmed());
}

bool isCancelled(const Variation& variation)
{
    return variation.vStatus == "CAN";
}

bool isCancelled(const Payment& payment)
{
    return payment.pStatus == "CAN";
}

bool isApproved(const Variation& variation)
{
    return !variation.approvedBy.isBlank();
}

bool isApproved(const Payment& payment)
{
    // With just one signature a payment still counts as pending.
    return !payment.approvedBy.isBlank() && !payment.approv2dBy.isBlank();
}

Ledger ledgerOf(const Database& db, const Contract& contract)
{
    Ledger ledger{.totals = {.sellValue = contract.budget, .finalValue = contract.letValue}};
    for (const auto& variation : db[BVTVARI].by(tags::BVTVARI1).under(contract.code)) {
        if (!isCancelled(variation))
            count(ledger.totals, variation);
        // This decides only what is listed. A final account with no reported cost has already
        // added its sell cost to the totals above.
        if (!variation.reptCost.isZero() || !vTypeFinal(db, variation.vType))
            ledger.variations.push_back(variation);
    }
    // Stable, so rows with the same prefix and number stay in the order of the index.
    std::ranges::stable_sort(ledger.variations, [](const Variation& left, const Variation& right) {
        return std::tie(left.prefix, left.identNo) < std::tie(right.prefix, right.identNo);
    });

    ledger.payments = db[BVTPAYA].by(tags::BVTPAYA1).under(contract.code).toVector();
    for (const Payment& payment : ledger.payments) {
        if (!isCancelled(payment))
            count(ledger.totals, payment);
    }
    return ledger;
}

void requireTotalsFit(const Database& db, const Contract& contract)
{
    const Totals totals = ledgerOf(db, contract).totals;
    // Each total takes the type of the contract's `finValue`, so all six are measured against that
    // column.
    for (const decltype(Contract::finValue) total :
         {totals.approvedVariations, totals.pendingVariations, totals.finalValue, totals.approvedPayments,
          totals.pendingPayments, totals.retentionHeld}) {
        if (!total.fitsColumn())
            throw Refusal("This would bring a total of the contract to " + total.toGrouped() + ", which is too large.");
    }
}

} // namespace borvantis::variations
