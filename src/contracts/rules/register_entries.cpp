/*
 * Stores the smaller changes to a contract's register: comments, the health and safety assessment,
 * the mark on the final payment, and the built-in appendix rows. Comments and assessments go
 * through storeChanges, which refuses if the row has gone, and are skipped when nothing differs.
 * The final mark and the appendix touch several rows, so each uses one transaction for them all.
 */
#include "contracts/rules/register_entries.h"

#include "platform/values/checks.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::contracts {

namespace {

template <class Row>
void storeChanges(Database& db, const Stored<Row>& shown, const Row& edited, const QString& name)
{
    Transaction transaction(db, *shown.storedIn);
    if (!transaction.apply(Edit<Row>{shown, edited}))
        throw Refusal(name + " has been deleted");
    transaction.commit();
}

template <class Row>
void storeChangedComments(Database& db, const Stored<Row>& shown, const Memo& comments, const QString& name)
{
    // Unchanged comments open no transaction, so even a row deleted meanwhile raises no refusal
    // then.
    if (comments == shown.comments)
        return;
    Row edited = shown;
    edited.comments = comments;
    storeChanges(db, shown, edited, name);
}

const QString contractName = QStringLiteral("Contract / Purchase Order");

// The marker rows record which additions to the appendix have been merged. Only the first one
// missing is returned, so with both missing, two calls of mergeBuiltInAppendix are needed to store
// them.
std::optional<AppendixRow> missingMarker(const Database& db)
{
    const AppendixRow markers[] = {{.altDesc = "Facilites Schedule Added"},
                                   {.cType = "\x01", .altDesc = "Asbestos Training Added"}};
    for (const AppendixRow& marker : markers) {
        if (!db[BVTAPPX].by(tags::BVTAPPX1).contains(marker.cType, marker.contract, marker.itemNo))
            return marker;
    }
    return std::nullopt;
}

} // namespace

void storeComments(Database& db, const Stored<Contract>& shown, const Memo& comments)
{
    storeChangedComments(db, shown, comments, contractName);
}

void storeComments(Database& db, const Stored<Variation>& shown, const Memo& comments)
{
    storeChangedComments(db, shown, comments, "Variation");
}

void storeComments(Database& db, const Stored<Payment>& shown, const Memo& comments)
{
    storeChangedComments(db, shown, comments, "Payment");
}

void storeHealthAndSafety(Database& db, const Stored<Contract>& shown, const Contract& edited, Date today)
{
    // One list of fields serves both to compare and to assign, so a field added here is covered by
    // both. The update date stays out, as it follows from a change.
    const auto assessment = [](auto& row) { return std::tie(row.hsNote, row.hsRate, row.hsDate, row.hsBy); };
    if (assessment(edited) == assessment(shown))
        return;
    Contract changed = shown;
    assessment(changed) = assessment(edited);
    changed.hsUpdated = today;
    storeChanges(db, shown, changed, contractName);
}

void markFinalAccount(Database& db, const Stored<Payment>& shown, bool isFinal, const User& user)
{
    const QString refusal = QStringLiteral("Only a signatory can mark the final account.");
    const auto isSignatory = [](const User& now) { return now.signatory; };
    Transaction transaction(db, BVTPAYA, BVTUSER);
    users::actingUser(transaction, db, user, isSignatory, refusal);
    const auto marked = transaction.reread(shown);
    if (!marked)
        throw Refusal("Payment has been deleted");
    // Walking all payments of the contract keeps the mark on one at most. If payment 2 has it and
    // 3 is marked, 2 is cleared, 3 is set and 1 is not written. With isFinal false, the mark is
    // cleared from whichever payment has it.
    for (auto& payment : db[BVTPAYA].by(tags::BVTPAYA1).under(marked->contract)) {
        const bool wanted = isFinal && payment.rowNumber == marked->rowNumber;
        if (std::exchange(payment.finAcct, wanted) != wanted)
            transaction.update(payment);
    }
    transaction.commit();
}

void mergeBuiltInAppendix(Database& db, const std::vector<AppendixRow>& builtIn)
{
    if (db.isReadOnly() || !missingMarker(db))
        return;

    Transaction transaction(db, BVTAPPX, BVTCTYP);
    // Another user may have merged the rows since the first look, so the marker is sought again
    // inside the transaction.
    const auto marker = missingMarker(db);
    if (!marker)
        return;
    // The marker is committed together with the rows it stands for. If anything fails before that,
    // neither is stored and a later call tries again.
    transaction.append(BVTAPPX, *marker);
    for (const ContractType& type : db[BVTCTYP]) {
        // Each row is taken as a copy, since it is given the code of every contract type in turn:
        // 3 types and 20 rows make 60 entries.
        for (AppendixRow row : builtIn) {
            row.cType = type.code;
            if (auto existing = db[BVTAPPX].by(tags::BVTAPPX1).find(row.cType, row.contract, row.itemNo)) {
                // The built-in text replaces the whole content of a row with the same key,
                // including changes made to it; rows with other keys are left alone.
                existing->row() = row;
                transaction.update(*existing);
            } else {
                transaction.append(BVTAPPX, row);
            }
        }
    }
    transaction.commit();
}

} // namespace borvantis::contracts
