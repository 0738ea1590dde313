/*
 * Reads the companion's jobs, enquiries, clients and documents, writes back documents and missing
 * delivery addresses, and finds or makes folders in its tree of papers. JobRegister and
 * DocumentRegister each hold an optional folder, and lookups that may meet an absent table test
 * for it before they touch rows. Writes take a Transaction, read the row again inside it and only
 * then append or update, so they work on the current state and not on what a form loaded earlier.
 * The folder functions build on the job lookups: getTenderEnquiryLocation extends the path from
 * registerFolder and falls back to the caller's own folder.
 */
#include "common/companions.h"

#include "platform/os/paths.h"
#include "platform/store/steps.h"
#include "platform/store/transaction.h"
#include "platform/values/checks.h"
#include "tables/tenders.h"

#include <QDir>
#include <QFileInfo>

namespace borvantis {

namespace {

// Any other type, a blank one included, is treated as a job.
bool meansEnquiry(const Text<3>& enqType)
{
    return enqType.startsWith("E");
}

/// The first folder in `parent` whose name passes the test, or else one made under `name`. It ends in "/". The tree
/// is shared, so a link planted in it is passed over and never steers our files elsewhere.
std::optional<QString> foundOrMade(const QString& parent, const QString& name,
                                   const std::function<bool(const QString&)>& isWanted)
{
    for (const QString& present : os::foldersIn(parent)) {
        // A link with a matching name does not end the search, so a real folder further on can
        // still be used.
        if (isWanted(present) && os::isRealFolder(parent + present))
            return parent + present + '/';
    }
    // mkdir makes one level only and fails if the name is already taken, so a link passed over
    // above leads to nothing here rather than being followed.
    if (!os::isOnePathComponent(name) || !QDir(parent).mkdir(name))
        return std::nullopt;
    return parent + name + '/';
}

std::optional<QString> foundOrMade(const QString& parent, const QString& name)
{
    // Ignores case, so a folder typed by hand as "correspondence" is used again instead of gaining
    // a twin.
    return foundOrMade(parent, name,
                       [&](const QString& present) { return present.compare(name, Qt::CaseInsensitive) == 0; });
}

/// Without a root for jobs the companion keeps no tree at all, whatever it says of enquiries.
QString treeRoot(const Database& db, bool ofEnquiries)
{
    // One row holds both roots: its notes give the one for jobs and its comment the one for
    // enquiries.
    const auto quennick = db.companion(QRVPM);
    const auto roots = quennick ? (*quennick)[QRVPM].by(tags::QRVPM).find("0", "-2") : std::nullopt;
    if (!roots || roots->notes.isBlank())
        return {};
    return db.localFolder(ofEnquiries ? roots->comment.str() : roots->notes.str());
}

} // namespace

Rows<Job> JobRegister::jobs() const
{
    // value() throws when there is no register, so callers must test isPresent() first.
    return folder_.value()[QRVJOBS].by(tags::QRVJOBS1);
}

std::optional<TableFolder> JobRegister::holding(const TableDefinition& table) const
{
    if (!isPresent())
        return std::nullopt;
    // A list of jobs looks up a client on every row, and asking the folder each time whether it holds the clients
    // would list it and look at its journal for every row: a round trip or several on a shared drive. The user's
    // step lists the folder once, and the next step asks again, so a table that the companion adds or drops shows.
    if (areStepsKept())
        return db_.companion(table);
    return folder_->has(table.name()) ? std::optional(folder_->sharing()) : std::nullopt;
}

bool JobRegister::hasEnquiries() const
{
    return holding(QRVENQ).has_value();
}

Rows<JobEnquiry> JobRegister::enquiries() const
{
    return folder_.value()[QRVENQ].by(tags::QRVENQ1);
}

std::optional<Stored<Job>> JobRegister::job(const Text<10>& code) const
{
    return isPresent() ? jobs().find(code) : std::nullopt;
}

std::optional<Stored<JobEnquiry>> JobRegister::enquiry(const Text<10>& code) const
{
    return hasEnquiries() ? enquiries().find(code) : std::nullopt;
}

std::optional<RegisterEntry> JobRegister::entry(const Text<3>& enqType, const Text<10>& code) const
{
    // Both kinds of row are handed back as a RegisterEntry, which lets callers read the code,
    // client, description and site without knowing which they have.
    if (meansEnquiry(enqType))
        return enquiry(code);
    return job(code);
}

QString JobRegister::getEnqClientNameByRef(const QString& client) const
{
    const auto folder = holding(QRVCLNT);
    if (!folder)
        return {};
    const auto row = (*folder)[QRVCLNT].by(tags::QRVCLNT).find(client);
    return row ? row->desc : QString();
}

QString JobRegister::prnEnqFinYear(const Text<10>& code) const
{
    const auto row = job(code);
    return row ? row->finYear : QString();
}

QString JobRegister::prnJobFullDesc(const Text<10>& code) const
{
    const auto row = job(code);
    return row ? (row->descrip.trimmed() + ' ' + row->location.trimmed()).trimmed() : QString();
}

Rows<RegisteredDocument> DocumentRegister::of(const Text<3>& dType, const Text<10>& code) const
{
    return folder_.value()[QRVDOCS].by(tags::QRVDOCS1).under(dType, code);
}

bool DocumentRegister::holdsAny(const Text<3>& dType, const Text<10>& code) const
{
    // isPresent() must come first, as of() throws without a folder.
    return isPresent() && !of(dType, code).isEmpty();
}

int DocumentRegister::widthOf(std::string_view column) const
{
    const Structure structure = folder_.value().structureOf(QRVDOCS.name());
    const TableColumn* found = structure.column(column);
    return found ? found->width : 0;
}

namespace {

std::optional<Stored<RegisteredDocument>> sameDocument(const TableFolder& folder, const RegisteredDocument& document)
{
    // Type, code, originator and document number together identify a document. change() and
    // withdraw() leave these four alone, so a row loaded earlier can still be found by them.
    return folder[QRVDOCS].by(tags::QRVDOCS1).find(document.dType, document.code, document.madeBy, document.clientDrg);
}

} // namespace

std::vector<Stored<RegisteredDocument>> DocumentRegister::open(const DocumentKey& key,
                                                               const std::optional<DocumentKey>& parent)
{
    if (key.code.isBlank())
        return {};
    // The usual opening ends here without a transaction: there is no parent to copy from, or the
    // register already has rows.
    if (!parent || parent->code.isBlank() || !of(key).isEmpty())
        return of(key).toVector();

    TableFolder& folder = folder_.value();
    Transaction transaction(folder, QRVDOCS);
    // Tested again inside the transaction, because another workstation may have seeded the
    // register since the first test.
    if (of(key).isEmpty()) {
        // Copied as records, so the columns that only the companion knows come along.
        const auto copies = folder[QRVDOCS.name()].by(tags::QRVDOCS1).under(parent->dType, parent->code).toVector();
        // The parent's rows were gathered into a vector beforehand, so appending to the same table
        // cannot disturb the walk. Each is taken by value because its type and code are rewritten.
        for (Record copy : copies) {
            copy.setText("DTYPE", key.dType.str()).setText("CODE", key.code.str());
            transaction.append(QRVDOCS.name(), copy);
        }
    }
    transaction.commit();
    return of(key).toVector();
}

Stored<RegisteredDocument> DocumentRegister::add(const RegisteredDocument& document)
{
    TableFolder& folder = folder_.value();
    Transaction transaction(folder, QRVDOCS);
    // Looked for inside the transaction, so two workstations cannot both find the document missing
    // and add it. The refusal leaves before anything is appended.
    if (sameDocument(folder, document))
        throw Refusal("Document Has Already Been Entered", "Problem", &RegisteredDocument::clientDrg);
    RegisteredDocument added = document;
    added.comments = document.comments.str().trimmed();
    added.withdrawn = false;
    auto stored = transaction.append(QRVDOCS, added);
    transaction.commit();
    return stored;
}

std::optional<Stored<RegisteredDocument>> DocumentRegister::change(const Edit<RegisteredDocument>& edit)
{
    TableFolder& folder = folder_.value();
    Transaction transaction(folder, QRVDOCS);
    // The row is read afresh and the edit laid over it. If one user changes the title while
    // another changes the revision, both changes survive, because each writes only the field that
    // differs from what was loaded.
    auto fresh = sameDocument(folder, edit.loaded);
    if (!fresh)
        return std::nullopt;
    const auto copyChanged = [&](auto RegisteredDocument::*member) {
        if (!(edit.loaded.*member == edit.edited.*member))
            (*fresh).*member = edit.edited.*member;
    };
    copyChanged(&RegisteredDocument::revNo);
    copyChanged(&RegisteredDocument::dateRecd);
    copyChanged(&RegisteredDocument::drgTitle);
    // Kept apart from the other fields because comments are compared as text and trimmed when
    // written, as add() does.
    if (edit.loaded.comments.str() != edit.edited.comments.str())
        fresh->comments = edit.edited.comments.str().trimmed();
    transaction.update(*fresh);
    transaction.commit();
    return fresh;
}

std::optional<Stored<RegisteredDocument>> DocumentRegister::withdraw(const RegisteredDocument& document, bool withdrawn)
{
    TableFolder& folder = folder_.value();
    Transaction transaction(folder, QRVDOCS);
    auto fresh = sameDocument(folder, document);
    if (!fresh)
        return std::nullopt;
    fresh->withdrawn = withdrawn;
    transaction.update(*fresh);
    transaction.commit();
    return fresh;
}

std::optional<Stored<Job>> findJob(const Database& db, const Text<10>& code)
{
    return JobRegister(db).job(code);
}

QString getClientNameByRefNo(const Database& db, const Text<3>& enqType, const Text<10>& code)
{
    const JobRegister jobs(db);
    const auto entry = jobs.entry(enqType, code);
    // The client's code comes from the job or enquiry and its name from the clients' table; if
    // either is missing the text is empty.
    return entry ? jobs.getEnqClientNameByRef(entry->client) : QString();
}

QString getJobDescripByRefNo(const Database& db, const Text<3>& enqType, const Text<10>& code)
{
    const auto entry = JobRegister(db).entry(enqType, code);
    return entry ? entry->descrip : QString();
}

QString getEnqAddress(const Database& db, const Text<10>& code)
{
    const auto job = findJob(db, code);
    return job ? job->location : QString();
}

void offerDeliveryAddress(const Database& db, const Text<10>& code, const QString& address)
{
    auto quennick = db.companion(QRVJOBS);
    const auto seen = quennick ? (*quennick)[QRVJOBS].by(tags::QRVJOBS1).find(code) : std::nullopt;
    // A first look without a transaction, so that the table is not claimed when the job is
    // unknown, already has an address or the database is read-only.
    if (!seen || !seen->delAddr.isBlank() || db.isReadOnly())
        return;

    Transaction transaction(*quennick, QRVJOBS);
    // Read again because someone may have filled in the address, or removed the job, since the
    // first look.
    if (auto job = transaction.reread(*seen); job && job->delAddr.isBlank()) {
        job->delAddr = address;
        transaction.update(*job);
    }
    transaction.commit();
}

std::optional<QString> registerFolder(const Database& db, const Text<3>& enqType, const Text<10>& code, Date today)
{
    const bool isEnquiry = meansEnquiry(enqType);
    const QString root = treeRoot(db, isEnquiry);
    const JobRegister jobs(db);
    const auto entry = jobs.entry(enqType, code);
    if (root.isEmpty() || !entry)
        return std::nullopt;

    // The prefix keeps the two number series apart in the shared tree: enquiry 205 is filed as
    // "E205", job 205 as "205".
    const QString number = (isEnquiry ? "E" : "") + entry->code.trimmed();
    const QString name =
        QStringList{number, entry->client.trimmed(), entry->descrip.trimmed(), entry->location.trimmed()}.join(' ');
    // Checked before the year's folder is looked for, so an unusable name leaves no empty year
    // folder behind.
    if (!os::isOnePathComponent(name))
        return std::nullopt;

    // An enquiry is read a second time for its entry date, while a job is filed by its start date.
    // If the enquiry has gone meanwhile, the blank row's date is used.
    const Date filed = isEnquiry ? jobs.enquiry(code).value_or(Stored<JobEnquiry>()).entryDate : entry->startDate;
    // An entry without a date is filed under today's year.
    const QString year = QString::number((filed.isEmpty() ? today : filed).year()) + " YEAR";
    // Any folder that begins with the year's text serves, whatever number follows. The name given
    // here is used only for the first entry of a year, so "2026 YEAR 1001 to PRESENT" also takes
    // job 1002.
    const auto yearFolder = foundOrMade(root, year + ' ' + number + " to PRESENT", [&](const QString& present) {
        return present.startsWith(year, Qt::CaseInsensitive);
    });
    // The PCs that share the tree drop blanks at the end of a folder's name.
    return yearFolder ? foundOrMade(*yearFolder, name.trimmed()) : std::nullopt;
}

QString getTenderEnquiryLocation(const Database& db, const TenderEnquiry& enquiry, const QString& ownFolder, Date today)
{
    const Date firstInCompanionTree(2011, 2, 16);
    // Older enquiries, and those of other types, stay in their own folder without the companion
    // being consulted.
    if (enquiry.raisedDt < firstInCompanionTree || (enquiry.type != "JOB" && enquiry.type != "ENQ"))
        return ownFolder;

    QStringList below{"Correspondence", enquiry.costCode.str(), "Tender" + enquiry.code.str()};
    // An empty cost code drops its level: "Correspondence/C12/Tender45" becomes
    // "Correspondence/Tender45".
    below.removeAll(QString());
    // Tested before registerFolder(), which may make folders, so a name that cannot be used leaves
    // no trace in the tree.
    if (!std::ranges::all_of(below, os::isOnePathComponent))
        return ownFolder;
    auto folder = registerFolder(db, enquiry.type, enquiry.projectNo, today);
    if (!folder)
        return ownFolder;

    // Each pass goes one level deeper, with the folder just found or made as the parent of the
    // next.
    for (const QString& name : below) {
        const QString path = *folder + name + '/';
        // A folder that could not be made is still the place, but a link or a file under its name is not ours.
        if (const QFileInfo present(*folder + name);
            (present.exists() || present.isSymLink()) && !os::isRealFolder(path))
            return ownFolder;
        folder = foundOrMade(*folder, name).value_or(path);
    }
    return *folder;
}

} // namespace borvantis
