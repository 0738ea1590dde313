/*
 * Records in the tables what came of the portal's acts. Each function does its work in a single
 * transaction and commits at the end, so leaving early or by an exception keeps the rows as they
 * were. Tenderers are changed through a before-and-after pair, while a cancellation rewrites an
 * enquiry freshly read inside the transaction.
 */
#include "tenders/rules/portal_writes.h"

#include "common/lookups.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/users.h"
#include "tenders/rules/portal.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::tenders::portal {

StatusApplied applyStatus(Database& db, const Text<10>& tenqNo, const QByteArray& answer)
{
    const auto listed = statusList(answer);
    // The default result has `read` false, which tells an unreadable answer from a list that
    // changed nothing.
    if (!listed)
        return {};
    StatusApplied applied{.read = true};
    Transaction transaction(db, BVTTDETL);
    for (const Stored<Tenderer>& tenderer : tenderersOf(db, tenqNo)) {
        Tenderer edited = tenderer;
        // Cleared before the lookup, so a former winner whom the list omits loses the flag too; a
        // listed tenderer gets it back from his line.
        edited.flag = false;
        if (const auto line = listed->find(tenderer.supplier); line != listed->end()) {
            const StatusLine& read = line->second;
            edited.retnDt = read.retnDt;
            edited.status = read.status;
            edited.flag = read.winner;
            edited.tenderBy = read.tenderBy;
            // Only the price is held back when it does not fit; the other columns of that line are
            // still written.
            if (bidFits(read.bidPrice))
                edited.bidPrice = read.bidPrice;
            else
                applied.pricesTooWide << tenderer.supplier.str();
        }
        transaction.apply(Edit{tenderer, edited});
    }
    transaction.commit();
    return applied;
}

std::optional<Stored<TenderEnquiry>> cancelEnquiry(Database& db, const Text<10>& code, const User& user,
                                                   const users::SignatoryConsent& consent, const QString& when,
                                                   const QString& whoBy)
{
    Transaction transaction(db, BVTTENQ, BVTUSER);
    // Checked inside the transaction that names the user table, ahead of any change, so a refusal
    // throws with nothing written.
    users::signatoryAsNow(transaction, db, user, consent);
    auto enquiry = db[BVTTENQ].by(tags::BVTTENQ1).find(code);
    // Read again within the transaction, so that the new comment is put above the comments as they
    // stand now and not above an older copy.
    if (enquiry)
        enquiry = transaction.reread(*enquiry);
    if (!enquiry)
        return std::nullopt;
    enquiry->status = "C";
    enquiry->comments = Memo("** CANCELLED **\r\nBy : " + user.nameRef.padded() + "\r\nOn : " + when + "\r\n" + whoBy +
                             "\r\n" + enquiry->comments.str());
    transaction.update(*enquiry);
    transaction.commit();
    return enquiry;
}

QStringList stampSent(Database& db, const Text<10>& tenqNo, Date today, const std::optional<Text<10>>& only)
{
    QStringList stamped;
    Transaction transaction(db, BVTTDETL);
    for (const Stored<Tenderer>& tenderer : tenderersOf(db, tenqNo)) {
        if ((only && tenderer.supplier != *only) || getSupplierEmail(db, tenderer.supplier).trimmed().isEmpty())
            continue;
        // With today the 10th, a sent date of the 3rd or the 10th stands, while an empty one or
        // the 15th becomes the 10th. Skipped tenderers are missing from the returned codes.
        if (!tenderer.sentDt.isEmpty() && tenderer.sentDt <= today)
            continue;
        Tenderer edited = tenderer;
        edited.sentDt = today;
        transaction.apply(Edit{tenderer, edited});
        stamped << tenderer.supplier.str();
    }
    transaction.commit();
    return stamped;
}

} // namespace borvantis::tenders::portal
