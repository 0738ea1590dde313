#pragma once

#include "platform/store/format/index_file.h"
#include "platform/store/format/memo_file.h"
#include "platform/store/table_folder.h"

#include <unordered_map>

namespace borvantis::store {

enum class FileRole { rows, memos, index };

/// A container goes by its file name, and every other table by its name without ".DBF".
bool isContainerName(std::string_view table);
QString fileNameOf(std::string_view table, FileRole role);
/// The name as the folder spells it, or the empty text.
QString findFile(const QStringList& names, const QString& name);

/// Opens a file for writing where that is allowed, even in a read-only folder: it may have a crash to mend.
std::optional<SharedFile> openShared(const QString& path, const FolderOptions& options);

struct Opening {
    bool exclusive = false;
    bool withIndex = true;
    bool afterCrash = false; ///< the header may count rows that never reached the disc
};

/// The open files of one table, marked as in shared or exclusive use.
///
/// While steps are kept, the latch that reads take is kept until the step ends, and under it the row count and the
/// rows read, since no writer of ours can change them meanwhile; a write of ours lets go of it first, since one
/// unlock would drop both.
class TableFiles final : StepKeeper {
public:
    /// Throws TableMissing, TableInUse or TableDamaged.
    TableFiles(const QString& folder, const std::string& table, const FolderOptions& options, Opening opening);
    TableFiles(const TableFiles&) = delete;
    ~TableFiles();

    const Opening opening;
    const SharedFile rows;
    std::shared_ptr<const Layout> layout;
    std::optional<IndexFile> index;

    /// As stored now.
    RowNumber rowCount() const;
    /// As stored when the step's latch was taken, read once under it; otherwise as stored now.
    RowNumber keptRowCount();
    /// Also dates the change.
    void writeRowCount(RowNumber count) const;
    void dateChange();
    std::string readRows(RowNumber first, std::size_t count = 1) const;
    /// A row read under the step's latch, or nothing.
    const std::string* keptRow(RowNumber row) const;
    /// Kept while the step's latch is, up to a limit.
    void keepRow(RowNumber row, const std::string& bytes);
    /// Reads large stretches, with the rows marked deleted.
    void forEachRow(const std::function<void(std::string_view row, RowNumber number)>& visit,
                    const RowProgress& progress = {}) const;

    /// Keeps readers and writers of rows and tags apart. It is held only while bytes move, or while steps are kept,
    /// for reading until the step ends; the lock returned is then empty.
    HeldLock latch(os::LockKind kind);
    void letGoOfStep() noexcept override;
    /// Held by the one transaction that may write to the table. Other programs know nothing of it.
    HeldLock lockForWriting() const;

    std::span<Tag> tags() { return index ? index->tags() : std::span<Tag>(); }
    /// Throws TableMissing, or Failure for a tag that we cannot read.
    Tag& tag(std::string_view name);
    /// The entries that each of these tags should have.
    std::vector<Node> collectKeys(const std::vector<Tag*>& tags, const RowProgress& progress = {}) const;

private:
    HeldLock take(os::LockKind kind);

    HeldLock inUse_;
    std::string dated_;

    // What the step keeps.
    HeldLock kept_;
    std::chrono::steady_clock::time_point keptSince_;
    std::optional<RowNumber> keptCount_;
    std::unordered_map<RowNumber, std::string> keptRows_;
    std::size_t keptBytes_ = 0;
};

/// The locks by which every program keeps the others off the rows that it is changing. Asking again for one that is
/// held does nothing; all go together, so an inner piece of work cannot drop a lock that an outer one relies on.
class RowLocks {
public:
    explicit RowLocks(const TableFiles& files) : files_(files) {}

    void lockHeader();
    void lockRows(RowNumber first, RowNumber count = 1);

private:
    const TableFiles& files_;
    std::vector<HeldLock> held_;
    std::set<RowNumber> rows_;
    bool hasHeader_ = false;
    bool hasAllRows_ = false;
};

} // namespace borvantis::store
