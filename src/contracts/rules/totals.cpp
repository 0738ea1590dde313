/*
 * Works out a contract's totals and status codes from its ledger, and the margins shown beside
 * them. storeTotals() compares first and writes only on a difference, while withTotals() fills in
 * a copy and stores nothing. Both go through putTotals(), so they cannot disagree on the rules.
 */
#include "contracts/rules/totals.h"

#include "common/colours.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

/// Fills in what the ledger of the contract, as it was stored, makes of its totals and status codes.
void putTotals(const Database& db, Contract& contract, const Contract& stored, const variations::Totals& totals)
{
    contract.appValue = totals.approvedVariations;
    contract.pndValue = totals.pendingVariations;
    contract.appPay = totals.approvedPayments;
    contract.pndPay = totals.pendingPayments;
    contract.retValue = totals.retentionHeld;
    // While no total moves, the final value stays as the contract's own form saved it.
    if (!BVTCONT.same(contract, stored))
        contract.finValue = totals.finalValue;

    // The codes come last, since they are taken from the contract with its new totals in place.
    contract.appImage = contractApprovedImage(db, contract.approvedBy, contract.approv2dBy, contract.cType);
    contract.varImage = contractVariationsImage(contract);
    contract.payImage = contractPaymentsImage(contract);
}

Account recomputed(const Database& db, const Stored<Contract>& stored)
{
    Account account{stored, variations::ledgerOf(db, stored)};
    putTotals(db, account.contract, stored, account.ledger.totals);
    return account;
}

} // namespace

std::optional<Account> storeTotals(Database& db, const Stored<Contract>& contract)
{
    const auto seen = db.reread(contract);
    if (!seen)
        return std::nullopt;
    if (Account account = recomputed(db, *seen); db.isReadOnly() || BVTCONT.same(account.contract, *seen))
        return account;

    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA);
    // The first reading was made outside the transaction, so the row and its ledger are read again
    // here; writing the earlier account could undo a change made in between.
    const auto fresh = transaction.reread(contract);
    if (!fresh)
        return std::nullopt;
    Account account = recomputed(db, *fresh);
    transaction.update(account.contract);
    transaction.commit();
    return account;
}

Contract withTotals(const Database& db, const Contract& contract)
{
    Contract totalled = contract;
    putTotals(db, totalled, contract, variations::ledgerOf(db, contract).totals);
    return totalled;
}

Decimal margin(Decimal sellValue, Decimal cost)
{
    // A sell value of 200 and a cost of 150 give 50 * 100 / 200 = 25.00. Zero is caught first
    // because it would be the divisor.
    return sellValue.isZero() ? Decimal(-100) : (sellValue - cost).scaledBy(100, sellValue, 2);
}

Decimal margin(const Account& account)
{
    return margin(account.ledger.totals.sellValue, account.contract.finValue);
}

Decimal margin(const Variation& variation)
{
    // Here suppCost is the sell value and reptCost the cost.
    return margin(variation.suppCost, variation.reptCost);
}

QString marginText(Decimal margin)
{
    return margin.toText(2) + " % Mgn";
}

} // namespace borvantis::contracts
