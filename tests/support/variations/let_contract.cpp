/*
 * Sets up contract 57 for tests that call the rules directly, without forms. The constructor
 * stores the users, types and contract; the draft methods then build values that are not yet
 * stored, and vary and pay hand such a draft to the rules to be raised. A test that needs an
 * unusual row changes a draft and raises it itself.
 */
#include "support/variations/let_contract.h"

#include "support/users/user_rows.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"
#include "variations/rules/variations.h"

namespace borvantis::test {

// Catches Failure alone, so any other exception goes on to GoogleTest and fails the test. An act
// that completes gives the empty text.
QString refusalOf(const std::function<void()>& act)
{
    try {
        act();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return {};
}

LetContract::LetContract()
{
    addUserRows(db, {clerk, ann, bob, cat, buyer, foreman, accountant, admin});
    add(db, BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 2});
    add(db, BVTVTYP, {.code = "VO", .descrip = "Variation Order", .prefix = "V"});
    add(db, BVTVTYP, {.code = "DW", .descrip = "Daywork", .prefix = "D"});
    add(db, BVTVTYP, {.code = "FA", .descrip = "Final Account", .prefix = "F", .flag = true});
    contract = add(db, BVTCONT,
                   {.code = number(57),
                    .cType = "SC",
                    .supplier = "ACME",
                    .budget = 12'500,
                    .letValue = 10'000,
                    .finValue = 10'000});
}

Variation LetContract::draftVariation(Decimal cost, const User& user, const Text<3>& type)
{
    Variation variation = variations::newVariation(db, contract, type, user, today);
    variation.cause = "CL";
    variation.descrip = "EXTRA DRAINAGE";
    variation.reptCost = cost;
    // Assigned from the right, so all three dates are the fixture's fixed day.
    variation.reptDate = variation.startDt = variation.endDt = today;
    return variation;
}

Payment LetContract::draftPayment(Decimal grossValue, const User& user)
{
    Payment payment = variations::newPayment(db, contract, user, today);
    // The same number on every draft, so a test that tells payments apart by invoice has to change
    // it.
    payment.invoiceNo = "INV-1";
    payment.grossVal = grossValue;
    // Both calls get nothing but the payment, so the gross value has to be filled in before them.
    variations::applyDiscountNote(payment);
    variations::applyRetentionNote(payment);
    return payment;
}

Stored<Variation> LetContract::vary(Decimal cost, const User& user, const Text<3>& type)
{
    Variation variation = draftVariation(cost, user, type);
    return variations::raiseVariation(db, contract, variation, user, today);
}

Stored<Payment> LetContract::pay(Decimal grossValue, const User& user)
{
    Payment payment = draftPayment(grossValue, user);
    return variations::raisePayment(db, contract, payment, user, today);
}

} // namespace borvantis::test
