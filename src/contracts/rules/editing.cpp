/*
 * Checks and saves an edited contract, and stores its review separately. saveContract works with
 * three states of the row: loaded is what the user started from, edited what the user wants, and
 * fresh what the table holds now. It checks the edit, lays the changes over the fresh row, works
 * out the totals again and, if the number has changed, moves the dependent rows and documents with
 * it. The checks and estimates can also be called on their own before saving.
 */
#include "contracts/rules/editing.h"

#include "common/lookups.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/raising.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::contracts {

namespace {

template <class Record, class Member>
Check mustComplete(const Record& record, Member member, const QString& label)
{
    return require(record, member, "You must complete the '" + label + "'");
}

/// Another contract on the job let to the supplier; the contract itself, under its number as shown, does not count.
bool letElsewhere(const Database& db, const Contract& edited, const Contract& loaded)
{
    // The stored row still carries the old number. Under a newly typed one, the contract would
    // find itself and be taken for a second order to the same supplier.
    Contract asShown = edited;
    asShown.code = loaded.code;
    return supplierAlreadyLet(db, asShown);
}

/// Rows that hang from a contract by its number.
template <class Row>
void renumber(Transaction& transaction, const Rows<Row>& rows, const Text<10>& code)
{
    // The rows are collected before the first update, since each update changes the very number by
    // which they are being found.
    for (Stored<Row> row : rows.toVector()) {
        row.contract = code;
        transaction.update(row);
    }
}

} // namespace

bool isLocked(const Contract& contract, const ContractType& type)
{
    // One signature is enough to lock, even where two are needed for approval. A second signature
    // counts only for a type that takes two.
    return !contract.approvedBy.isBlank() || (needsTwoSignatures(type) && !contract.approv2dBy.isBlank());
}

Decimal estimatedFinalValue(const Database& db, const Contract& contract)
{
    // Variations are looked up by the contract's number, so the number passed in must be the one
    // they are stored under at that moment.
    return contract.budget + getContractVariSuppCost(db, contract.code);
}

Decimal estimatedFinalCost(const Contract& contract)
{
    return contract.letValue + contract.appValue + contract.pndValue;
}

bool marginBelowZero(const Database& db, const Contract& edited)
{
    // A margin of exactly zero passes: a value of 1000 against a cost of 1000 is not below zero.
    return estimatedFinalValue(db, edited) < estimatedFinalCost(edited);
}

Checks changedValueChecks(const Database& db, const Contract& edited, const Contract& loaded, const ContractType& type)
{
    return jobChecks(db, edited) +
           Checks{
               refuseIf([&] { return letElsewhere(db, edited, loaded); }, [&edited] { return alreadyLetText(edited); }),
               mustComplete(edited, &Contract::code, "Order No."),
               mustComplete(edited, &Contract::date, "Date"),
               mustComplete(edited, &Contract::supplier, "Supplier"),
               refuseIf(
                   [&] {
                       // The supplier is looked up only when it has changed, so a contract whose
                       // supplier was deleted later can still be saved.
                       return edited.supplier != loaded.supplier &&
                              !db[BVTSUPP].by(tags::BVTSUPP).contains(edited.supplier);
                   },
                   "The 'Supplier' has been deleted")
                   .at(&Contract::supplier),
               refuseIf([&] { return type.maxValue > 0 && edited.letValue > type.maxValue; },
                        [&type] {
                            return "The 'Let Value' cannot exceed the Maximum Value for a " + type.descrip.trimmed() +
                                   " of [" + type.maxValue.toPicture("9,999,999,999.99").trimmed() + "]";
                        })
                   .at(&Contract::letValue),
               mustComplete(edited, &Contract::letValue, "Let Value"),
           };
}

// The number is tested for duplicates only when it has changed, as an unchanged one would find the
// contract's own row. A retention of 5 percent needs a period, while zero percent may go with a
// period of zero.
Checks changedTermChecks(const Database& db, const Contract& edited, const Contract& loaded)
{
    return Checks{
               refuseIf([&edited] { return edited.retPercent < 0; }, "'Retention Percent' cannot be less than Zero")
                   .at(&Contract::retPercent),
               refuseIf([&edited] { return edited.retPeriod < 0; }, "'Retention Period' cannot be less than Zero")
                   .at(&Contract::retPeriod),
               refuseIf([&edited] { return edited.retPercent > 0 && edited.retPeriod == 0; },
                        "'Retention Period' must be completed when a retention percent is entered")
                   .at(&Contract::retPeriod),
               mustComplete(edited, &Contract::descrip, "Description"),
               mustComplete(edited, &Contract::signatory, "Dir. Responsible"),
               mustComplete(edited, &Contract::endDt, "Complete Works By"),
               mustComplete(edited, &Contract::costCode, "Cost Code"),
               refuseIf(
                   [&] { return edited.code != loaded.code && db[BVTCONT].by(tags::BVTCONT1).contains(edited.code); },
                   "The 'Contract/Order No.' already exists")
                   .at(&Contract::code),
           } +
           levyQuestions(edited);
}

Stored<Contract> saveContract(Database& db, const Stored<Contract>& loaded, Contract& edited, const User& loggedIn)
{
    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA, BVTAPPX, BVTUSER);
    // The user is read again within the transaction, so the right to change 'Raised By' rests on
    // the present rights and not on those at login.
    const User user = users::actingUser(transaction, db, loggedIn);
    const auto fresh = transaction.reread(loaded);
    if (!fresh)
        throw Refusal("Contract / Purchase Order has been deleted");
    const ContractType type = typeOf(db, *fresh);
    if (isLocked(*fresh, type))
        throw Refusal("This " + type.descrip.trimmed() + " has been approved by someone else - Unable to Save");
    if (edited.raisedBy != loaded.raisedBy && !maySetRaisedBy(user))
        throw Refusal("Only a signatory or a buyer can change 'Raised By'.");
    // Numbers are right-justified before the checks, so that comparisons and lookups see them in
    // the form in which they are stored. The reference is built from the justified values, and
    // since edited is a reference, the caller's copy changes too.
    edited.code = Text<10>::rightJustified(edited.code.str());
    edited.projectNo = Text<10>::rightJustified(edited.projectNo.str());
    edited.contractNo = fullReference(edited);
    enforce(changedValueChecks(db, edited, loaded, type) + changedTermChecks(db, edited, loaded));

    // The save starts from the fresh row, not from edited, so that fields the user left alone keep
    // what others have written since the form was loaded.
    Stored<Contract> changed = *fresh;
    BVTCONT.copyChanges(loaded, edited, changed);
    // The totals are those of the row now, which the register may have brought up to date meanwhile.
    changed.finValue = estimatedFinalCost(changed);
    // With a budget of 1000, variations of 200 and a final cost of 900, contingcy is 1000 + 200 -
    // 900 = 300. Looked up under a new number, the variations would be missed and the result would
    // be 100.
    Contract underOldNumber = changed; // its variations move to the new number only below
    underOldNumber.code = fresh->code;
    changed.contingcy = estimatedFinalValue(db, underOldNumber) - changed.finValue;
    transaction.update(changed);
    // Both stay empty unless documents have to move. The folder is declared before the transaction
    // that works on it, and so outlives it.
    std::optional<TableFolder> quennick;
    std::optional<Transaction> documents;
    if (changed.code != fresh->code) {
        renumber(transaction, db[BVTVARI].by(tags::BVTVARI1).under(fresh->code), changed.code);
        renumber(transaction, db[BVTPAYA].by(tags::BVTPAYA1).under(fresh->code), changed.code);
        // Under a blank number the appendix rows are the type's defaults; renumbering them would
        // take the defaults away from the type.
        if (!fresh->code.isBlank()) {
            renumber(transaction, db[BVTAPPX].by(tags::BVTAPPX1).under(fresh->cType, fresh->code), changed.code);
            quennick = db.companion(QRVDOCS);
        }
    }
    // The contract's own document register is kept by the job register, and follows the contract to its new number.
    if (quennick) {
        documents.emplace(*quennick, QRVDOCS);
        // Documents are found by the type and the old number, both from the fresh row, since the
        // register has not been renumbered yet.
        for (Stored<RegisteredDocument> document :
             (*quennick)[QRVDOCS].by(tags::QRVDOCS1).under(fresh->cType, fresh->code).toVector()) {
            document.code = changed.code;
            documents->update(document);
        }
    }
    // Both folders change as one: after a crash or a failure at any call, whoever next opens either finds the
    // contract and its documents under the same number.
    documents ? transaction.commitWith(*documents) : transaction.commit();
    return changed;
}

// Copies just the six review fields onto the row as it is now, so other changes made since saving
// survive. There is no test of isLocked here, so a review can also be stored on an approved
// contract.
Stored<Contract> storeReview(Database& db, const Stored<Contract>& saved, const Contract& reviewed)
{
    Transaction transaction(db, BVTCONT);
    auto fresh = transaction.reread(saved);
    if (!fresh)
        throw Refusal("Contract / Purchase Order has been deleted");
    const auto review = [](auto& row) {
        return std::tie(row.contRevw, row.revwMtch, row.revwBy, row.revwDate, row.revwComm, row.mcd);
    };
    // Both sides are tuples of references, so this assignment writes straight into the fields of
    // the fresh row.
    review(*fresh) = review(reviewed);
    transaction.update(*fresh);
    transaction.commit();
    return *fresh;
}

} // namespace borvantis::contracts
