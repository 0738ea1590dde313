#pragma once

#include "platform/os/file_system.h"

namespace borvantis::database {

inline const QString lockFileName = QStringLiteral("LOCKED.DCT");

/// LOCKED.DCT, held while a database is created, packed or restructured, and removed afterwards.
class LockFile {
public:
    /// Null if the folder already has one, or it cannot be made.
    static std::unique_ptr<LockFile> take(os::FileSystem& files, const QString& folder);

    LockFile(const LockFile&) = delete;
    ~LockFile();

private:
    LockFile(os::FileSystem& files, QString path, std::unique_ptr<os::File> held);

    os::FileSystem& files_;
    QString path_;
    std::unique_ptr<os::File> held_;
};

/// Whether someone is working on the database's structure. A lock file that nobody holds is removed.
bool isLocked(os::FileSystem& files, const QString& folder);

} // namespace borvantis::database
