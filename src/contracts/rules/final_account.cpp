/*
 * Finds, opens and settles the variation that serves as a contract's final account. The row from
 * openFinalAccount goes through settlementOf into a Settlement, where agreeFinalValue moves the
 * figures, and settle writes them back. Both writing functions work inside a transaction and look
 * at the rows as they stand there, so the row that a form still shows is not relied on.
 */
#include "contracts/rules/final_account.h"

#include "platform/values/checks.h"
#include "tables/database.h"
#include "variations/rules/numbering.h"

namespace borvantis::contracts {

namespace {

constexpr int usualRetention = 5;

} // namespace

std::optional<VariationType> finalAccountType(const Database& db)
{
    for (const VariationType& type : db[BVTVTYP].by(tags::BVTVTYP1)) {
        if (type.flag)
            return type;
    }
    return std::nullopt;
}

Stored<Variation> openFinalAccount(Database& db, const Contract& contract, const VariationType& type, const User& user,
                                   Date today)
{
    Transaction transaction(db, BVTVARI);
    // A second call for the same contract and type returns the row already stored and leaves its
    // figures alone. Nothing has been written by then, so no commit is needed.
    if (const auto existing = db[BVTVARI].by(tags::BVTVARI1).under(contract.code, type.code).first())
        return *existing;
    Variation settlement;
    settlement.contract = contract.code;
    settlement.vType = type.code;
    settlement.prefix = type.prefix;
    settlement.serialNo = variations::nextSerialNo(db);
    settlement.identNo = Text<10>::zeroPadded("1");
    settlement.cause = "OT";
    settlement.descrip = type.descrip.str();
    settlement.comments = "Account Settlement";
    settlement.initiated = today;
    settlement.originator = user.nameRef;
    settlement.vStatus = "INI";
    // A let value of 90,000 with approved variations of 10,000 gives a retention of 5,000.
    settlement.origCost = Decimal(contract.letValue + contract.appValue).percent(usualRetention);
    auto opened = transaction.append(BVTVARI, settlement);
    transaction.commit();
    return opened;
}

bool isSignedOff(const Variation& settlement)
{
    return !settlement.approvedBy.isBlank() && settlement.approvedBy != systemApprover;
}

void Settlement::agreeFinalValue(Decimal finalValue)
{
    // With an approved total of 100,000, a final value of 98,000 gives an adjustment of -2,000 and
    // a retention of 4,900. The parameter hides the member function of the same name.
    adjustment = finalValue - approvedTotal();
    retention = finalValue.percent(usualRetention);
}

QString Settlement::retentionText() const
{
    // A percentage of zero cannot be worked out, so this case must leave before the division.
    if (finalValue() == 0)
        return "? %";
    return retention.scaledBy(100, finalValue(), 2).toText(2) + " %";
}

Settlement settlementOf(const Contract& contract, const Variation& settlement)
{
    // An approved adjustment is in the contract's approved variations already.
    const Decimal counted = settlement.approvedBy.isBlank() ? Decimal() : Decimal(settlement.reptCost);
    // Taking the approved adjustment out keeps finalValue() from counting it twice: with 8,000
    // approved, of which -2,000 is the adjustment, 10,000 remains here and the -2,000 is added
    // once.
    return {.letValue = contract.letValue,
            .approvedVariations = contract.appValue - counted,
            .adjustment = settlement.reptCost,
            .retention = settlement.origCost};
}

Stored<Variation> settle(Database& db, const Stored<Variation>& shown, const Settlement& agreed, Date today)
{
    Transaction transaction(db, BVTVARI);
    auto fresh = transaction.reread(shown);
    if (!fresh)
        throw Refusal("Something is awry", {});
    if (isSignedOff(*fresh))
        throw Refusal("This Final Account has been approved by " + fresh->approvedBy.trimmed() +
                      " meanwhile - its figures can no longer be changed.");
    fresh->reptCost = agreed.adjustment;
    fresh->origCost = agreed.retention;
    // A signatory's approval has been refused above, so approvedBy is either blank or the system's
    // here. An account that stays at zero keeps its first approval date, and one whose adjustment
    // becomes other than zero loses the system's approval.
    if (fresh->reptCost == 0 && fresh->approvedBy.isBlank()) {
        fresh->approvedBy = systemApprover;
        fresh->approvedDt = today;
    } else if (fresh->reptCost != 0 && fresh->approvedBy == systemApprover) {
        fresh->approvedBy = {};
        fresh->approvedDt = {};
    }
    transaction.update(*fresh);
    transaction.commit();
    return *fresh;
}

} // namespace borvantis::contracts
