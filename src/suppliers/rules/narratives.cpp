/*
 * Keeps the dated narratives of suppliers and vendors, and works out the alert text that goes with
 * a change. Whether a red card stands is not stored apart: it is read from the newest narrative,
 * so the code leans on narrativesRows giving the newest first. Adding, editing and removing each
 * open a transaction, pass the red card gate and find rows again by key before they write. Leaving
 * by a refusal or an early return skips the commit.
 */
#include "suppliers/rules/narratives.h"

#include "platform/values/clock.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::suppliers {
namespace {

const QString lineBreak = QStringLiteral("\r\n");

QString timeOfDay(const QDateTime& moment)
{
    return moment.time().toString("hh:mm:ss");
}

std::optional<Stored<Narrative>> newestOf(const TableFolder& db, PartyType type, const Text<10>& code)
{
    return narrativesRows(db, type, code).first();
}

// Gives nothing when the party has fewer than two narratives.
std::optional<Stored<Narrative>> secondNewestOf(const TableFolder& db, PartyType type, const Text<10>& code)
{
    auto cursor = narrativesRows(db, type, code).cursor();
    if (cursor.first() && cursor.next())
        return cursor.row();
    return std::nullopt;
}

// The reverse of typeCode, except that any code other than "V" counts as a supplier.
PartyType typeOf(const Narrative& narrative)
{
    return narrative.nType == "V" ? PartyType::vendor : PartyType::supplier;
}

/// Under a red card only a signatory with the password goes on.
void passRedCard(const TableFolder& db, const User& user, PartyType type, const Text<10>& code, NarrativeAct act,
                 Authority authority)
{
    // Both halves are needed: a signatory without the password is refused, and so is a password
    // from someone who is no signatory. A party without narratives has no red card and passes.
    if (isRedCard(newestOf(db, type, code)) && !(user.signatory && authority.passwordGiven))
        throw Refusal(signatoryNeededText(act));
}

// The author is not part of the key, so two users cannot each have a narrative on the same party
// in the same second.
bool sameKey(const Narrative& one, const Narrative& other)
{
    return one.nType == other.nType && one.supplier == other.supplier && one.raisedDt == other.raisedDt &&
           one.raisedTm == other.raisedTm;
}

/// The narrative as it is now, found by its key, since its row may have moved.
std::optional<Stored<Narrative>> fresh(const TableFolder& db, const Narrative& shown)
{
    for (auto& narrative : narrativesRows(db, typeOf(shown), shown.supplier)) {
        if (sameKey(narrative, shown))
            return narrative;
    }
    return std::nullopt;
}

// The order of the tests matters. Red comes first, so red after red is again "Issued Red Card".
// Lifting comes before yellow, so POOR after VBAD reads "(POOR) Rescinded Red Card for ", while
// POOR after OK reads "Issued Yellow Card for ".
QString statusText(const Text<4>& status, const std::optional<Stored<Narrative>>& previous)
{
    if (status == redCardStatus)
        return "Issued Red Card for ";
    if (isRedCard(previous))
        return "(" + status.trimmed() + ") Rescinded Red Card for ";
    if (status == yellowCardStatus)
        return "Issued Yellow Card for ";
    return status.trimmed() + " Comment on ";
}

// The party and the text come from `about`, the name, date and time from `signedAs`. The first
// line break ends the subject, so nothing before it may hold a break.
QString alertOf(const QString& statusText, const Narrative& about, const Narrative& signedAs, DateOrder order,
                const QString& by = " by ")
{
    return statusText + partyWord(typeOf(about)) + " : " + about.supplier.trimmed() + by + signedAs.raisedBy.trimmed() +
           " on " + signedAs.raisedDt.toText(order) + " at " + signedAs.raisedTm.trimmed() + lineBreak +
           about.comments.str();
}

} // namespace

Text<1> typeCode(PartyType type)
{
    return type == PartyType::vendor ? "V" : "S";
}

QString partyWord(PartyType type)
{
    return type == PartyType::vendor ? "Vendor" : "Supplier";
}

const std::vector<CodeText>& narrativeStatuses()
{
    static const std::vector<CodeText> statuses = {
        {"GOOD", "Happy With Supplier/Vendor"},
        {"OK", "Supplier/Vendor Satisfactory"},
        {"POOR", "'Yellow Carded'"},
        {"VBAD", "'Red Carded'"},
    };
    return statuses;
}

Rows<Narrative> narrativesRows(const TableFolder& db, PartyType type, const Text<10>& code)
{
    // The type is part of the search, so a supplier and a vendor with the same code keep separate
    // narratives.
    return db[BVTNARR].by(tags::BVTNARR1).under(typeCode(type), code);
}

std::vector<Stored<Narrative>> narrativesOf(const TableFolder& db, const Party& party)
{
    return narrativesRows(db, party.type, party.code).toVector();
}

QString narrativeLine(const Narrative& narrative, DateOrder order)
{
    // The author and the rating keep their width, so that the lines of the list and of the copy stand in columns.
    return narrative.raisedBy.padded() + ' ' + narrative.raisedDt.toText(order) + ' ' + narrative.raisedTm.str() +
           ": " + narrative.nStatus.padded() + lineBreak + narrative.comments.str();
}

bool isRedCard(const std::optional<Stored<Narrative>>& newest)
{
    return newest && newest->nStatus == redCardStatus;
}

bool mergeLiftsRedCard(const TableFolder& db, PartyType type, const Text<10>& from, const Text<10>& to)
{
    const auto one = newestOf(db, type, from);
    const auto other = newestOf(db, type, to);
    if (!isRedCard(one) && !isRedCard(other))
        return false;
    // Dates are compared first and times only on the same day. The times are "hh:mm:ss" texts with
    // leading zeros, so their text order is their time order.
    const auto later = [](const Narrative& left, const Narrative& right) {
        return std::pair(left.raisedDt, left.raisedTm) > std::pair(right.raisedDt, right.raisedTm);
    };
    // If `from` has VBAD on 3 May and `to` has OK on 4 May, the OK is newest after the merge and
    // the card is lifted. With the dates swapped the red card stays newest and the answer is
    // false. When both have the same moment, `other` is taken.
    const auto& newest = !other || (one && later(*one, *other)) ? one : other;
    return !isRedCard(newest);
}

QString signatoryNeededText(NarrativeAct act)
{
    const QString verb = act == NarrativeAct::add ? "add" : act == NarrativeAct::edit ? "edit" : "delete";
    return "You will need signatory authority to " + verb + " a comment to a 'red carded' supplier/vendor";
}

Checks narrativeChecks(const NewNarrative& entry)
{
    return {
        require(entry, &NewNarrative::text, "You must enter some narrative"),
        require(entry, &NewNarrative::status, "You must select a status"),
    };
}

NarrativeSaved addNarrative(Database& db, const User& loggedIn, const Party& party, const NewNarrative& entry,
                            const Clock& clock, const std::function<void()>& wait, Authority authority, DateOrder order)
{
    // The rights are taken as they stand now, not as they were at login, and the gate below judges
    // by them.
    const User user = users::rightsAsNow(db, loggedIn);
    enforce(narrativeChecks(entry));
    // Each pass takes a new transaction, a new time and a new look at the card, so a red card
    // issued during the wait is obeyed. If the party already has a narrative at 10:15:07, the loop
    // waits and tries again until the clock shows a free second.
    for (;;) {
        {
            Transaction transaction(db, BVTNARR);
            passRedCard(db, user, party.type, party.code, NarrativeAct::add, authority);
            const QDateTime now = clock.now();
            Narrative narrative{.nType = typeCode(party.type),
                                .raisedBy = user.nameRef,
                                .raisedDt = Date(now.date()),
                                .raisedTm = timeOfDay(now),
                                .supplier = party.code,
                                .nStatus = entry.status,
                                .comments = entry.text};
            if (!fresh(db, narrative)) {
                // This must be read before the append: afterwards the newest narrative would be
                // the new one, and a lifted red card would go unnoticed.
                const auto previous = newestOf(db, party.type, party.code);
                auto added = transaction.append(BVTNARR, narrative);
                transaction.commit();
                return {added, alertOf(statusText(entry.status, previous), added, added, order)};
            }
        }
        // No lock is held while the clock moves on.
        wait();
    }
}

std::optional<NarrativeSaved> editNarrative(Database& db, const User& loggedIn, const Stored<Narrative>& shown,
                                            const NewNarrative& entry, Authority authority, DateOrder order)
{
    const User user = users::rightsAsNow(db, loggedIn);
    enforce(narrativeChecks(entry));
    Transaction transaction(db, BVTNARR);
    auto narrative = fresh(db, shown);
    if (!narrative)
        return std::nullopt;
    // The author is checked on the stored row, not on the copy shown.
    if (narrative->raisedBy != user.nameRef)
        throw Refusal("Only the author of a comment may edit it.");
    const PartyType type = typeOf(*narrative);
    // The gate looks at the party's newest narrative, so a red card also blocks changes to older
    // ones.
    passRedCard(db, user, type, narrative->supplier, NarrativeAct::edit, authority);
    // Found before the update and compared by key afterwards, which works because an edit leaves
    // type, party, date and time alone.
    const auto newest = newestOf(db, type, narrative->supplier);
    narrative->nStatus = entry.status;
    narrative->comments = entry.text;
    transaction.update(*narrative);
    // Only a change to the newest narrative can issue or rescind a card; any other is mailed as a comment.
    const bool isNewest = newest && sameKey(*newest, *narrative);
    const QString status = isNewest ? statusText(entry.status, secondNewestOf(db, type, narrative->supplier))
                                    : entry.status.trimmed() + " Comment on ";
    transaction.commit();
    return NarrativeSaved{*narrative, alertOf(status, *narrative, *narrative, order)};
}

NarrativeRemoval removeNarrative(Database& db, const User& loggedIn, const Stored<Narrative>& shown,
                                 Authority authority, DateOrder order)
{
    // The user table is part of the transaction too, as the rights are read inside it.
    Transaction transaction(db, BVTNARR, BVTUSER);
    const User user = users::rightsAsNow(db, loggedIn);
    if (!user.signatory && !user.superUser)
        throw NoAuthority();
    const PartyType type = typeOf(shown);
    // A superuser who is not a signatory gets past the test above, but is stopped here while a red
    // card stands.
    passRedCard(db, user, type, shown.supplier, NarrativeAct::remove, authority);
    auto newest = newestOf(db, type, shown.supplier);
    if (isRedCard(newest)) {
        // Only the rating changes; the text, author, date and time of the newest narrative stay on
        // record. This branch returns before `shown` is looked up, so the card is lifted even if
        // that narrative has gone.
        newest->nStatus = "OK";
        transaction.update(*newest);
        transaction.commit();
        const QString status = "(" + newest->nStatus.trimmed() + ") Rescinded Red Card for ";
        return {NarrativeRemoval::Outcome::rescinded, newest,
                alertOf(status, *newest, *newest, order, " Status Now By ")};
    }
    // Someone else may have deleted the narrative since it was shown; that is reported as gone and
    // not treated as an error.
    const auto narrative = fresh(db, shown);
    if (!narrative)
        return {NarrativeRemoval::Outcome::gone, std::nullopt, {}};
    transaction.remove(*narrative);
    transaction.commit();
    return {NarrativeRemoval::Outcome::deleted, std::nullopt, {}};
}

QString narrativesText(const std::vector<Stored<Narrative>>& narratives, DateOrder order)
{
    QString text;
    // The dashes follow the last narrative as well, and an empty list gives an empty text.
    for (const auto& narrative : narratives)
        text += narrativeLine(narrative, order) + lineBreak + QString(80, '-') + lineBreak;
    return text;
}

} // namespace borvantis::suppliers
