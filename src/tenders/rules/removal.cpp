#include "tenders/rules/removal.h"

#include "platform/store/errors.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/users.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::tenders {
namespace {

/// The archive is a pair of free tables beside the database's own, with the live table's columns as they are in
/// its file and no tags. Two workstations may make it at once: whoever comes second finds it made.
void makeArchive(const Database& db, const char* archive, const TableDefinition& live)
{
    if (db.has(archive))
        return;
    try {
        TableFolder free(db.path(), {.files = db.options().files, .patience = db.options().patience});
        free.create(archive, Structure{db.structureOf(live.name()).columns});
    } catch (const TableInUse&) {
        throw; // being made at another workstation this very moment
    } catch (const Failure& failure) {
        if (!db.has(archive))
            throw Failure("The archive of tender enquiries could not be made, so nothing was archived: " +
                          failure.text());
    }
}

bool sameEnquiry(const std::optional<Stored<TenderEnquiry>>& fresh, const TenderEnquiry& shown)
{
    return fresh && fresh->code == shown.code;
}

/// Throws TableInUse when another workstation holds the tables for longer than we wait.
bool archiveOnce(Database& db, const Stored<TenderEnquiry>& enquiry)
{
    makeArchive(db, archivedEnquiries, BVTTENQ);
    makeArchive(db, archivedTenderers, BVTTDETL);
    Transaction transaction(db, BVTTENQ, BVTTDETL, archivedEnquiries, archivedTenderers);
    const auto fresh = transaction.reread(enquiry);
    if (!sameEnquiry(fresh, enquiry))
        return false;
    // Copied whole, memos and any columns that a newer version added included.
    transaction.append(archivedEnquiries, db[BVTTENQ.name()].at(fresh->rowNumber).value());
    for (const auto& tenderer : tenderersOf(db, fresh->code).toVector()) {
        transaction.append(archivedTenderers, db[BVTTDETL.name()].at(tenderer.rowNumber).value());
        transaction.remove(tenderer);
    }
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

} // namespace

bool deleteEnquiry(Database& db, const Stored<TenderEnquiry>& enquiry, const User& user,
                   users::SignatoryConsent consent)
{
    {
        Transaction transaction(db, BVTTENQ, BVTTDETL, BVTTECO, BVTTAPPX, BVTUSER);
        users::signatoryAsNow(transaction, db, user, consent);
        const auto fresh = transaction.reread(enquiry);
        if (!sameEnquiry(fresh, enquiry))
            return false;
        if (!tenderersOf(db, fresh->code).isEmpty())
            throw Refusal("Tenderers exist, unable to delete Tender Enquiry", "Tenderers Exist");
        if (!db[BVTTECO].by(tags::BVTTECO2).under(fresh->code).isEmpty())
            throw Refusal("This Tender Enquiry has been used for Orders, unable to delete Tender Enquiry",
                          "Orders Exist");
        transaction.removeAll(db[BVTTAPPX].by(tags::BVTTAPP1).under(fresh->code));
        transaction.remove(*fresh);
        transaction.commit();
    }
    // The schedule that went with it; one that cannot be removed is left for whoever tidies the folder.
    removeIfThere(ownScheduleFile(db.path(), enquiry.code));
    return true;
}

bool archiveEnquiry(Database& db, const Stored<TenderEnquiry>& enquiry)
{
    // Two workstations archiving at once take turns; one that is kept waiting a while tries again, then gives up.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        try {
            return archiveOnce(db, enquiry);
        } catch (const TableInUse&) {
            if (attempt == attempts)
                throw Failure("The archive of tender enquiries is in use at another workstation, so nothing was "
                              "archived. Please try again in a moment.");
        }
    }
}

} // namespace borvantis::tenders
