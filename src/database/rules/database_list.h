#pragma once

#include "platform/os/paths.h"
#include "platform/store/store.h"

namespace borvantis::database {
struct ListEntry;
}

namespace borvantis::tags {
extern const TagOf<database::ListEntry> DTAFILES; ///< desc
} // namespace borvantis::tags

namespace borvantis::database {

/// A database that this workstation can open. Its folder need not exist yet.
struct ListEntry {
    Text<60> desc;
    Text<250> path; ///< as typed, ending in a separator; empty while the entry is being added by hand
};
extern const TableOf<ListEntry> DTAFILES;

/// The description of an entry that is still being added by hand.
inline const QString newDatabase = QStringLiteral("<NEW DATABASE>");

struct ScanResult {
    int possibilities = 0;
    int added = 0;
    int alreadyListed = 0;
};

/// The workstation's list of databases, BVTFiles. Every refusal is a Refusal, with its title.
class DatabaseList {
public:
    /// Makes the list if it is missing, and packs it unless someone else has it open. The folder must exist.
    DatabaseList(os::FileSystem& files, const QString& docLocation, os::Mounts mounts = {});

    /// In order of description.
    Rows<ListEntry> entries() const { return folder_[DTAFILES].by(tags::DTAFILES); }

    /// The entry of a new database in a folder of its own below the base folder.
    Stored<ListEntry> addNew(const Text<60>& desc, const QString& basePath, const QString& path);
    /// The entry to fill in by hand: the one left from last time, or a new one.
    Stored<ListEntry> placeholder();
    void save(const Edit<ListEntry>& edit);
    /// The folder and its data stay.
    void remove(const Stored<ListEntry>& entry);

    /// Adds the databases directly below a folder that the list lacks. `found` is told how many names may be
    /// databases, and `adding` each title.
    ScanResult scan(const QString& path, const std::function<void(const QString&)>& adding = {},
                    const std::function<void(int possibilities)>& found = {});
    /// Follows a renamed folder. Entries below it keep the rest of their path.
    void followRename(const QString& from, const QString& to);

private:
    QString local(const QString& path) const;
    bool listsPath(const QString& path) const;
    Stored<ListEntry> append(const ListEntry& entry);

    TableFolder folder_;
    os::Mounts mounts_;
};

/// With a separator at its end, unless it is empty or just a drive.
QString asFolder(const QString& path);

} // namespace borvantis::database
