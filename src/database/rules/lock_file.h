#pragma once

#include "platform/os/held_file.h"
#include "platform/values/failure.h"
#include "tables/database.h"

namespace borvantis::database {

inline const QString lockFileName = QStringLiteral("LOCKED.DCT");

struct UnableToLock : Failure {
    UnableToLock() : Failure("Unable to Lock System") {}
};

struct DatabaseInUse : Failure {
    DatabaseInUse() : Failure("Cannot Update - the Project is in use by another User") {}
};

/// LOCKED.DCT, held while a database is created, packed or restructured, and removed afterwards.
class LockFile {
public:
    /// Throws UnableToLock if the folder already has one, or it cannot be made.
    explicit LockFile(const QString& folder);
    LockFile(const LockFile&) = delete;
    ~LockFile();

private:
    std::optional<os::HeldFile> held_;
};

/// A database that nobody else is in, or can enter, while this lives. The caller must have closed its own first.
class LockedDatabase : private LockFile, public Database {
public:
    /// Makes the container if it is missing. Throws UnableToLock or DatabaseInUse, and then leaves no lock file.
    LockedDatabase(os::FileSystem& files, const QString& folder);
};

/// Whether someone is working on the database's structure. A lock file that nobody holds is removed, and a database
/// that a restore which died left aside takes its name back, so this comes before any other look into the folder.
bool isLocked(const QString& folder);

} // namespace borvantis::database
