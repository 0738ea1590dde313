/*
 * Proposes, checks and stores a new contract. The form starts from newContract, whose order number
 * is only a proposal and reserves nothing. raiseContract then reads the user again, brings the
 * keys to their stored form, runs newContractChecks, judges the supplier and looks for the number
 * once more before it appends the row. Until the commit at its end nothing is stored, but
 * corrections to the entered contract remain with the caller even when it throws. The check
 * builders return conditions that refer to the contract they were given, so it must outlive them.
 */
#include "contracts/rules/raising.h"

#include "common/colours.h"
#include "common/companions.h"
#include "common/product.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/totals.h"
#include "suppliers/rules/supplier_findings.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/rules/users.h"
#include "variations/rules/raising.h"

namespace borvantis::contracts {

namespace {

/// Numbers freed by deletion are used again, but only this far back, so that a proposal stays near the newest.
constexpr int reuseWindow = 600;
constexpr int usualRetention = 5;
constexpr int usualRetentionMonths = 12;

Text<10> orderNo(std::int64_t number)
{
    // Justified to ten characters so that the index, which compares text, keeps the numbers in
    // order: 999 comes before 1000.
    return Text<10>::rightJustified(QString::number(number));
}

std::int64_t numberOf(const Text<10>& code)
{
    // A code that is not wholly a number, such as "A12" or a blank one, gives 0, which
    // proposeOrderNo takes as no number.
    bool isNumber = false;
    const auto number = code.trimmed().toLongLong(&isNumber);
    return isNumber ? number : 0;
}

template <class Record, class Member>
Check mustComplete(const Record& record, Member member, const QString& label)
{
    return require(record, member, "You must complete the '" + label + "'");
}

// A let value above the sell cost only raises a question, while one above the type's maximum is
// refused. A maximum of 0 means no limit: with 50,000 set, 60,000 is refused, and with 0 it
// passes. The conditions hold references to both arguments.
Checks valueChecks(const Contract& contract, const ContractType& type)
{
    const QString sure = "\nAre you sure you want to do this?";
    return {
        mustComplete(contract, &Contract::letValue, "Let Value"),
        confirmIf([&contract] { return contract.letValue > contract.budget; },
                  "The 'Let Value' should not exceed the 'Sell Cost' when creating a new contract/order." + sure)
            .at(&Contract::letValue),
        refuseIf([&contract, &type] { return type.maxValue > 0 && contract.letValue > type.maxValue; },
                 [&type] {
                     return "The 'Let Value' cannot exceed the Maximum Value for a " + type.descrip.trimmed() +
                            " of [" + type.maxValue.toPicture("9,999,999,999.99").trimmed() + "]";
                 })
            .at(&Contract::letValue),
    };
}

// A retention of 3% raises a question, 5% or more passes, and a negative one is refused. A period
// of 6 or 24 months raises a question and 12 does not. A period of 0 is accepted only when there
// is no percentage to hold.
Checks retentionChecks(const Contract& contract)
{
    const QString sure = "\nAre you sure you want to do this?";
    return {
        confirmIf([&contract] { return contract.retPercent > 0 && contract.retPercent < usualRetention; },
                  "'Retention Percent' should be 5%, you will need Director Approval for less." + sure)
            .at(&Contract::retPercent),
        refuseIf([&contract] { return contract.retPercent < 0; }, "'Retention Percent' cannot be less than Zero")
            .at(&Contract::retPercent),
        confirmIf([&contract] { return contract.retPeriod > 0 && contract.retPeriod != usualRetentionMonths; },
                  "'Retention Period' should be 12 Months, you will need Director Approval for anything different." +
                      sure)
            .at(&Contract::retPeriod),
        refuseIf([&contract] { return contract.retPeriod < 0; }, "'Retention Period' cannot be less than Zero")
            .at(&Contract::retPeriod),
        refuseIf([&contract] { return contract.retPercent > 0 && contract.retPeriod == 0; },
                 "'Retention Period' must be completed when a retention percent is entered")
            .at(&Contract::retPeriod),
    };
}

} // namespace

Checks jobChecks(const Database& db, const Contract& contract)
{
    const JobRegister jobs(db);
    // The later conditions take a copy of this function, because it is local here and they run
    // after jobChecks has returned.
    const auto job = [&db, &contract] { return findJob(db, contract.projectNo); };
    Checks checks{require(contract, &Contract::projectNo, "You must enter a Project/Job No.")};
    if (!jobs.isPresent())
        return checks;
    // The second condition reads the job without testing that there is one, so it must stay behind
    // the refusal for a missing job.
    return checks + Checks{
                        refuseIf([job] { return !job(); }, "The specified project does not exist in Quennick.")
                            .at(&Contract::projectNo),
                        refuseIf([job] { return !job()->isConfirmed(); },
                                 "A Letter of Confirmation has not yet been sent for the specified Project.\n"
                                 "Send Confirmation and Update Quennick before continuing.")
                            .titled("No Letter of Confirmation")
                            .at(&Contract::projectNo),
                    };
}

// At most one of the two questions applies to a contract: the first if labour is not ticked, the
// second if it is ticked without the levy. With both ticked there is nothing to ask.
Checks levyQuestions(const Contract& contract)
{
    return {
        confirmIf([&contract] { return !contract.labour; },
                  "Have you considered whether or not this is a 'Labour Only' Sub-contract?")
            .titled("Labour Only")
            .at(&Contract::labour),
        confirmIf([&contract] { return contract.labour && !contract.citbLevy; },
                  "Have you considered whether the CITB Levy can be deducted from this Sub-contract?")
            .titled("Deduct CITB Levy")
            .at(&Contract::citbLevy),
    };
}

Text<10> proposeOrderNo(const Database& db)
{
    const auto byNumber = db[BVTCONT].by(tags::BVTCONT1);
    // An old order lettered by hand sorts above the numbered ones; it must not send the proposal back to 1.
    std::int64_t highest = 0;
    // Walking down from the top, the first code that reads as a number above 0 is the highest in
    // use. If there is none, the register counts as unnumbered and the proposal is 1.
    for (const Contract& contract : byNumber.reversed()) {
        if ((highest = numberOf(contract.code)) > 0)
            break;
    }
    if (highest <= 1)
        return orderNo(highest < 1 ? 1 : 2);
    // One walk down the numbers in use finds the highest free one; a look-up of each number in turn would cost
    // a round trip to the server apiece.
    const std::int64_t lowest = std::max<std::int64_t>(1, highest - reuseWindow);
    // With 1000, 999 and 997 in use, wanted starts at 999, drops to 998 when 999 is met, and is
    // left there when 997 shows the gap. If 400 to 999 are all taken, it falls to 399, below the
    // lowest of 400, and 1001 is proposed.
    std::int64_t wanted = highest - 1;
    for (const Contract& contract : byNumber.reversed()) {
        if (wanted < lowest)
            break;
        // A code such as "0998" reads as 998 but is not the key that orderNo would make, so it
        // does not take up that number.
        const std::int64_t number = numberOf(contract.code);
        if (contract.code != orderNo(number) || number > wanted)
            continue; // no number, or the highest itself, or a number held twice
        // The walk has passed the place where wanted would stand, so that number is free.
        if (number < wanted)
            break;
        --wanted;
    }
    return wanted >= lowest ? orderNo(wanted) : orderNo(highest + 1);
}

// Built from the job, type, number and cost code as they are at the call. Whoever changes one of
// them has to call this again, as raiseContract does after justifying the keys and after replacing
// a taken number.
Text<24> fullReference(const Contract& contract)
{
    const QString job = contract.projectNo.trimmed();
    return (job.isEmpty() ? QString() : job + "/") + contract.cType.trimmed() + "/" + contract.code.trimmed() + "/" +
           contract.costCode.str();
}

QString marginPercentText(const Contract& contract)
{
    // Without a sell cost there is nothing to divide by. A sell cost of 50,000 with a let value of
    // 44,000 gives "12 %", and a let value of 55,000 gives "-10 %".
    if (contract.budget == 0)
        return "0 %";
    return (contract.budget - contract.letValue).scaledBy(100, contract.budget, 0).toText(0) + " %";
}

bool maySetRaisedBy(const User& user)
{
    return user.signatory || user.buySign;
}

Contract newContract(const Database& db, const Text<3>& type, const User& user, Date today)
{
    Contract contract;
    contract.code = proposeOrderNo(db);
    contract.cType = type;
    contract.date = today;
    contract.raisedBy = user.nameRef;
    contract.designResp = true;
    contract.retPercent = usualRetention;
    contract.retPeriod = usualRetentionMonths;
    contract.supervisn = true;
    // This comes last because the reference is made from the number and type set above.
    contract.contractNo = fullReference(contract);
    return contract;
}

bool supplierAlreadyLet(const Database& db, const Contract& contract)
{
    // Without this, a contract with no supplier yet would match any other on the job that has none
    // either.
    if (contract.supplier.isBlank())
        return false;
    for (const Contract& other : db[BVTCONT].by(tags::BVTCONT3).under(contract.projectNo)) {
        // The contract's own row, known by its code, is no reason to refuse it.
        if (other.supplier == contract.supplier && other.code != contract.code)
            return true;
    }
    return false;
}

QString alreadyLetText(const Contract& contract)
{
    return "One or more contracts/orders have ALREADY been let to :\n" + contract.supplier.trimmed() +
           "\non this Project/Job No.\n\nThis is no longer permitted.";
}

// The order decides which message comes first. A blank supplier is asked for before the look-up,
// which would otherwise call it deleted. The conditions refer to the database, the contract and
// the type, so the result must be used while all three exist.
Checks newContractChecks(const Database& db, const Contract& contract, const ContractType& type)
{
    return jobChecks(db, contract) +
           Checks{
               refuseIf([&db, &contract] { return supplierAlreadyLet(db, contract); },
                        [&contract] { return alreadyLetText(contract); }),
               mustComplete(contract, &Contract::code, "Order No."),
               mustComplete(contract, &Contract::date, "Date"),
               mustComplete(contract, &Contract::supplier, "Supplier"),
               refuseIf([&db, &contract] { return !db[BVTSUPP].by(tags::BVTSUPP).contains(contract.supplier); },
                        "The 'Supplier' has been deleted")
                   .at(&Contract::supplier),
           } +
           valueChecks(contract, type) + retentionChecks(contract) +
           Checks{
               mustComplete(contract, &Contract::descrip, "Description"),
               mustComplete(contract, &Contract::signatory, "Dir. Responsible"),
               mustComplete(contract, &Contract::endDt, "Complete Works By"),
               mustComplete(contract, &Contract::costCode, "Cost Code"),
           } +
           levyQuestions(contract);
}

namespace {

/// The form asked the supplier details check when the supplier was entered; the supplier may have lost his approval,
/// his insurance details or his good name at another desk since, and nothing may be let to him then.
void refuseBarredSupplier(Transaction& transaction, const Database& db, const Contract& entered, Date today)
{
    // The row is found by its code and then read again through the transaction, so the judgement
    // rests on the supplier as it is now. If either step finds nothing, the supplier counts as
    // deleted.
    const auto row = db[BVTSUPP].by(tags::BVTSUPP).find(entered.supplier);
    const auto supplier = row ? transaction.reread(*row) : std::nullopt;
    if (!supplier)
        throw Refusal("The 'Supplier' has been deleted", "Problem", &Contract::supplier);
    if (const auto refusal = suppliers::refusalToRaise(*supplier, supplierRedCard(db, supplier->code, today), today))
        throw Refusal(*refusal, "Supplier Not Accepted", &Contract::supplier);
}

} // namespace

Stored<Contract> raiseContract(Database& db, Contract& entered, const User& loggedIn, Date today)
{
    Transaction transaction(db, BVTCONT, BVTUSER, BVTSUPP, BVTNARR);
    // The rights checked below, and the signature stored at the end, come from this user as read
    // in the transaction, not from the copy made at log-in.
    const User user = users::actingUser(transaction, db, loggedIn);
    if (entered.raisedBy != user.nameRef && !maySetRaisedBy(user))
        throw Refusal("Only a signatory or a buyer can raise a contract in another user's name.", "Problem",
                      &Contract::raisedBy);
    // A typed "17" has to become the stored form of the key before any check or look-up, or it
    // would match neither an existing order number nor the other contracts of the job. The
    // reference follows, as it contains both.
    entered.code = Text<10>::rightJustified(entered.code.str());
    entered.projectNo = Text<10>::rightJustified(entered.projectNo.str());
    entered.contractNo = fullReference(entered);
    const ContractType type = typeOf(db, entered);
    enforce(newContractChecks(db, entered, type));
    refuseBarredSupplier(transaction, db, entered, today);
    if (db[BVTCONT].by(tags::BVTCONT1).contains(entered.code)) {
        // The exchange puts the new proposal into the caller's contract and hands back the old
        // number for the message. The reference must follow the new number, so that the next try
        // starts from a matching pair.
        const QString taken = std::exchange(entered.code, proposeOrderNo(db)).str();
        entered.contractNo = fullReference(entered);
        throw Refusal("The Current Order No. [" + taken +
                          "] now exists - probably entered by someone else, while you were working.\n\n"
                          "Click on 'Ok' and " +
                          systemName + " will find the next available number.",
                      "Problem", &Contract::code);
    }

    // The derived figures and the approval go into a copy, so the caller's contract stays as
    // entered.
    Contract contract = entered;
    contract.finValue = contract.letValue;
    // What is left of the sell cost after letting: 50,000 less 44,000 leaves 6,000. It is negative
    // if the let value is the higher.
    contract.contingcy = contract.budget - contract.letValue;
    const bool approved = variations::approvesByRaising(db, user, contract.raisedBy);
    // The approver and the date are set together or left blank together.
    contract.approvedBy = approved ? user.nameRef : Text<8>();
    contract.approvedDt = approved ? today : Date();
    auto raised = transaction.append(BVTCONT, withTotals(db, contract));
    transaction.commit();
    return raised;
}

} // namespace borvantis::contracts
