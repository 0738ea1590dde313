#pragma once

#include "tables/companions.h"
#include "tables/database.h"

#include <QTemporaryDir>

namespace borvantis::test {

/// Makes every table, empty and at the latest version, in a folder that is made if need be. Only the version row is
/// there: no users, no project record, no cost codes. Nothing waits for the disc.
void createEmptyDatabase(const QString& folder);

/// Opens a database as one more workstation would, but without waiting for the disc or long for a lock.
Database openDatabase(const QString& folder, Access access = Access::shared);

/// Appends one row.
template <class Row>
Stored<Row> add(TableFolder& folder, const TableOf<Row>& table, const std::type_identity_t<Row>& row)
{
    Transaction transaction(folder, table);
    auto stored = transaction.append(table, row);
    transaction.commit();
    return stored;
}

/// Changes a stored row as someone at another desk might: `change(db, shown, [](Contract& row) { ... })`.
template <class Row, class Change>
Stored<Row> change(TableFolder& folder, const Stored<Row>& row, Change how)
{
    Transaction transaction(folder, *row.storedIn);
    auto fresh = transaction.reread(row).value();
    how(fresh);
    transaction.update(fresh);
    transaction.commit();
    return fresh;
}

template <class Row>
void erase(TableFolder& folder, const Stored<Row>& row)
{
    Transaction transaction(folder, *row.storedIn);
    transaction.remove(row);
    transaction.commit();
}

/// A record or job number as it is stored: number(12) is "        12".
inline Text<10> number(int value)
{
    return Text<10>::rightJustified(QString::number(value));
}

/// A fresh, empty database that is deleted afterwards.
class TestDatabase : private QTemporaryDir, public Database {
public:
    TestDatabase();

    using Database::path;
};

/// The folders of both companion products with all their tables, entered in a database's parameters.
/// They start empty; add() writes to `quennick` and `morrowdesk` as to any folder.
class Companions {
    QTemporaryDir root_;

public:
    explicit Companions(TableFolder& db);

    /// Job 1001 for "Harbour Estates Ltd" at "Quay Road, Bristol", running from 5 January to 18 December 2026,
    /// and job 1002 for "Northfield Council" at "Mill Lane, Bath", which is not confirmed. Enquiry 482 is the
    /// council's.
    Companions& withUsualJobs();

    /// A confirmed job of the financial year "26".
    Stored<Job> addJob(int code, const QString& client, const QString& descrip, const QString& location);
    void addClient(const QString& code, const QString& name);
    Stored<CompanionUser> addUser(const QString& nameRef, const QString& password, const QString& surname = {});

    TableFolder quennick;
    TableFolder morrowdesk;
};

} // namespace borvantis::test
