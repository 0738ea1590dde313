/*
 * Proposes, raises and changes variations. Raising and saving each run in one transaction: they
 * take the acting user afresh, judge the input against the rows as they are now, and write a copy
 * that holds the fields the user may not set. The contract's totals are tested after the write and
 * before the commit, so a Refusal at that point leaves without committing.
 */
#include "variations/rules/variations.h"

#include "common/lookups.h"
#include "common/product.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/numbering.h"
#include "variations/rules/raising.h"

namespace borvantis::variations {

namespace {

Checks detailChecks(const Variation& variation)
{
    return {
        mustComplete(variation, &Variation::initiated, "Init. Date"),
        mustComplete(variation, &Variation::cause, "Cause"),
        mustComplete(variation, &Variation::vStatus, "Status"),
        mustComplete(variation, &Variation::descrip, "Description"),
        mustComplete(variation, &Variation::originator, "Originator"),
        mustComplete(variation, &Variation::reptDate, "Reported Date"),
    };
}

// Kept apart from detailChecks() because a save waives these two dates for a final account, while
// raising asks for them whatever the type.
Checks workDateChecks(const Variation& variation)
{
    return {mustComplete(variation, &Variation::startDt, "Start Date"),
            mustComplete(variation, &Variation::endDt, "Complete Date")};
}

// std::exchange puts the free number in and hands back the taken one, which the message still has
// to name. The member pointer also tells the Refusal which field it concerns.
[[noreturn]] void renewTakenNumber(const QString& name, Variation& entered, Text<10> Variation::*number,
                                   const Text<10>& free)
{
    const QString taken = std::exchange(entered.*number, free).str();
    throw Refusal("The " + name + " [" + taken +
                      "] now exists - probably entered by someone else, while you were working.\n\n"
                      "Click on 'Ok' and " +
                      systemName + " will find the next available number.",
                  "Problem", number);
}

// A serial number must be unique among all variations, an ident number only within its contract
// and type. One number is replaced per try: if both are taken, the serial number is refused first
// and the ident number on the next attempt.
void requireFreeNumbers(const Database& db, Variation& entered)
{
    if (db[BVTVARI].by(tags::BVTVARI2).contains(entered.serialNo))
        renewTakenNumber("Serial No.", entered, &Variation::serialNo, nextSerialNo(db));
    if (db[BVTVARI].by(tags::BVTVARI1).contains(entered.contract, entered.vType, entered.identNo))
        renewTakenNumber("Ident No.", entered, &Variation::identNo,
                         nextVariationNo(db, entered.contract, entered.vType));
}

/// What a signature on a variation stands for.
auto approvedTerms(const Variation& variation)
{
    // std::tie holds references, so the variation must outlive the tuple; a temporary must not be
    // passed.
    return std::tie(variation.initiated, variation.cause, variation.vStatus, variation.originator, variation.reptCost,
                    variation.workscope);
}

/// What a signature on a variation vouches for: its money.
auto amountsOf(const Variation& variation)
{
    return std::tie(variation.origCost, variation.reptCost, variation.suppCost);
}

// Assigning one tuple of references to the other overwrites each listed member of `changed`. This
// has to come after copyChanges(), which could otherwise bring an edited number or approval back
// in.
void keepIdentityAndApproval(const Variation& stored, Variation& changed)
{
    const auto fixed = [](auto& row) {
        return std::tie(row.contract, row.vType, row.serialNo, row.identNo, row.approvedBy, row.approvedDt,
                        row.printed);
    };
    fixed(changed) = fixed(stored);
}

} // namespace

// Tries the edit on a copy of the loaded row, much as saveVariation() does on the row it rereads.
// The answer is a forecast: what others have changed since loading is seen only by the save.
bool withdrawsSignature(const Database& db, const Stored<Variation>& loaded, const Variation& edited)
{
    Variation changed = loaded;
    BVTVARI.copyChanges(loaded, edited, changed);
    return isSigned(loaded) && !vTypeFinal(db, loaded.vType) && amountsOf(changed) != amountsOf(loaded);
}

bool isSigned(const Variation& variation)
{
    return !variation.approvedBy.isBlank() || !variation.approv2dBy.isBlank();
}

bool maySignForCosts(const User& user)
{
    return user.signatory || user.buySign;
}

// The numbers are proposed, not reserved, so raiseVariation() tests them again. A type without a
// row leaves the prefix at its default.
Variation newVariation(const Database& db, const Contract& contract, const Text<3>& type, const User& user, Date today)
{
    Variation variation;
    variation.contract = contract.code;
    variation.vType = type;
    if (const auto typeRow = db[BVTVTYP].by(tags::BVTVTYP1).find(type))
        variation.prefix = typeRow->prefix;
    variation.serialNo = nextSerialNo(db);
    variation.identNo = nextVariationNo(db, contract.code, type);
    variation.initiated = today;
    variation.vStatus = "INI";
    variation.originator = user.nameRef;
    return variation;
}

Stored<Variation> raiseVariation(Database& db, const Stored<Contract>& contract, Variation& entered,
                                 const User& loggedIn, Date today)
{
    enforce(Checks{mustComplete(entered, &Variation::serialNo, "Serial No."),
                   mustComplete(entered, &Variation::identNo, "Ident. No.")} +
            detailChecks(entered) + workDateChecks(entered));

    Transaction transaction(db, BVTCONT, BVTVARI, BVTUSER);
    const User user = users::actingUser(transaction, db, loggedIn);
    if (entered.originator != user.nameRef && !maySignForCosts(user))
        throw Refusal("You can only raise a variation in your own name.");
    const auto owner = freshContract(transaction, contract);
    // These go into `entered` before the numbers are tested, since the ident number is looked up
    // under the contract's present code, and a number as typed could miss a row stored with its
    // padding.
    entered.contract = owner.code;
    entered.serialNo = paddedNumber(entered.serialNo);
    entered.identNo = paddedNumber(entered.identNo);
    requireFreeNumbers(db, entered);

    // The prefix and the approval go into a copy, so `entered` does not carry them if the totals
    // refuse the variation.
    Variation variation = entered;
    if (const auto type = db[BVTVTYP].by(tags::BVTVTYP1).find(variation.vType))
        variation.prefix = type->prefix;
    const bool approved = approvesByRaising(db, user, variation.originator);
    // Both fields are set either way, so a first approval already present in `entered` is not
    // stored.
    variation.approvedBy = approved ? user.nameRef : Text<8>();
    variation.approvedDt = approved ? today : Date();

    auto raised = transaction.append(BVTVARI, variation);
    // Comes after the append so that the new row can count in the totals.
    requireTotalsFit(db, owner);
    transaction.commit();
    return raised;
}

Stored<Variation> saveVariation(Database& db, const Stored<Variation>& loaded, const Variation& edited,
                                const User& loggedIn)
{
    enforce(detailChecks(edited));

    Transaction transaction(db, BVTCONT, BVTVARI, BVTUSER);
    const User user = users::actingUser(transaction, db, loggedIn);
    const auto stored = transaction.reread(loaded);
    // What was typed is judged first, on the row as it is now or, if it has gone, as it was shown: the user hears
    // of every slip before hearing that there is nothing left to save it to.
    const Stored<Variation>& base = stored ? *stored : loaded;
    Stored<Variation> changed = base;
    BVTVARI.copyChanges(loaded, edited, changed);
    keepIdentityAndApproval(base, changed);

    // The type is read from the base row because an edit cannot change it. A type without a row is
    // treated as no final account: it needs its work dates, and changed amounts cost it its
    // signatures.
    const auto type = db[BVTVTYP].by(tags::BVTVTYP1).find(base.vType);
    const bool isFinalAccount = type && type->flag;
    // The increase is measured against the row as it is now: an edit from 500 to 550 is none if
    // the cost has meanwhile become 600.
    if (changed.reptCost > base.reptCost && !maySignForCosts(user)) {
        throw Refusal("You cannot INCREASE the reported cost after a variation has been approved. (it was " +
                          base.reptCost.toText(2) + ")",
                      "Problem", &Variation::reptCost);
    }
    if (!isFinalAccount)
        enforce(workDateChecks(edited));
    if (!stored)
        throw Refusal("Variation has been deleted", "Problem", &Variation::descrip);
    // The reread row decides, so an approval given while the form was open already locks these
    // terms. Terms the user left alone equal the stored ones and cannot cause the refusal.
    if (isApproved(*stored) && approvedTerms(changed) != approvedTerms(*stored)) {
        throw Refusal("This Variation has been approved by " + stored->approvedBy.trimmed() +
                      " - its date, cause, status, originator, reported cost and workscope can no longer be changed.");
    }

    if (type)
        changed.prefix = type->prefix;
    // A signature belongs to the amounts its signatory saw: once they change, the approval must be given again. The
    // final account's retention stays open to the end, whoever approved the account.
    if (!isFinalAccount && amountsOf(changed) != amountsOf(*stored)) {
        changed.approvedBy = changed.approv2dBy = {};
        changed.approvedDt = changed.approv2dDt = {};
    }
    transaction.update(changed);
    // Other edits skip this test, so a description can still be corrected on a contract whose
    // totals already fail it.
    if (changed.reptCost != stored->reptCost || isCancelled(changed) != isCancelled(*stored))
        requireTotalsFit(db, contractNumbered(db, changed.contract));
    transaction.commit();
    return changed;
}

} // namespace borvantis::variations
