/*
 * Builds throwaway databases and companion folders for tests. A folder is made on disc, each table
 * of the schema is created in it and the version row follows; TestDatabase has this done before
 * its Database base opens the folder. Companions makes two more folders and enters their paths in
 * the given database.
 */
#include "support/tables/test_database.h"

#include "tables/parameters.h"
#include "tables/schema.h"

namespace borvantis::test {

namespace {

// Gives up on a lock after 200 ms, so a test of a held lock fails fast.
FolderOptions quickly(Access access = Access::shared)
{
    return {.access = access, .files = &os::unsyncedFileSystem(), .patience = std::chrono::milliseconds(200)};
}

// Returns the folder so that it can be made inside an initialiser, before the table folder opens
// it.
QString made(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

QString withEmptyDatabase(const QString& folder)
{
    // The database opened in this call is closed again before the caller opens its own.
    createEmptyDatabase(folder);
    return folder;
}

} // namespace

void createEmptyDatabase(const QString& folder)
{
    FolderOptions options = quickly();
    options.create = true;
    Database db(made(folder), options);
    for (const SchemaTable& entry : schema())
        db.create(*entry.table);
    setDescByRef(db, parameter::version, Text<30>::fromBytes(latestVersion));
}

Database openDatabase(const QString& folder, Access access)
{
    return Database(folder, quickly(access));
}

// QTemporaryDir is the first base, so filePath() already works here, and the folder is deleted
// only after the Database base is gone.
TestDatabase::TestDatabase() : Database(withEmptyDatabase(filePath("data") + '/'), quickly()) {}

Companions::Companions(TableFolder& db)
    : quennick(made(root_.filePath("quennick") + '/'), quickly()),
      morrowdesk(made(root_.filePath("morrowdesk") + '/'), quickly())
{
    const std::initializer_list<const TableDefinition*> jobTables = {&QRVJOBS, &QRVENQ,  &QRVCLNT,
                                                                     &QRVPM,   &QRVDOCS, &QRVPERF};
    for (const TableDefinition* table : jobTables)
        quennick.create(*table);
    morrowdesk.create(QRVUSR);
    // Both paths share one parameter: its notes hold the first folder, its comment the second.
    setNotesByRef(db, parameter::daysAndFolders, quennick.path());
    setCommentByRef(db, parameter::daysAndFolders, morrowdesk.path());
}

Companions& Companions::withUsualJobs()
{
    addClient("HARBOUR", "Harbour Estates Ltd");
    addClient("NORTH", "Northfield Council");
    addJob(1001, "HARBOUR", "Warehouse Refit", "Quay Road, Bristol");
    // addJob() stores every job as confirmed, so the date is cleared in a second transaction.
    change(quennick, addJob(1002, "NORTH", "School Roof", "Mill Lane, Bath"), [](Job& job) { job.confirmed.clear(); });

    JobEnquiry enquiry;
    // Stored right-justified in ten columns: seven spaces, then 482.
    enquiry.code = number(482);
    enquiry.client = "NORTH";
    enquiry.descrip = "Library Extension";
    enquiry.location = "High Street, Frome";
    enquiry.entryDate = Date(2011, 3, 1);
    add(quennick, QRVENQ, enquiry);
    return *this;
}

Stored<Job> Companions::addJob(int code, const QString& client, const QString& descrip, const QString& location)
{
    Job job;
    job.code = number(code);
    job.client = client;
    job.descrip = descrip;
    job.location = location;
    job.startDate = Date(2026, 1, 5);
    job.endDate = Date(2026, 12, 18);
    job.confirmed = "20251201";
    job.finYear = "26";
    return add(quennick, QRVJOBS, job);
}

void Companions::addClient(const QString& code, const QString& name)
{
    add(quennick, QRVCLNT, {.code = code, .desc = name});
}

Stored<CompanionUser> Companions::addUser(const QString& nameRef, const QString& password, const QString& surname)
{
    CompanionUser user;
    user.nameRef = nameRef;
    user.password = password;
    user.surname = surname;
    return add(morrowdesk, QRVUSR, user);
}

} // namespace borvantis::test
