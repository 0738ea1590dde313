#pragma once

#include "platform/store/engine/table_files.h"
#include "platform/store/format/tree.h"

namespace borvantis::store {

/// What a transaction has done to one table: the locks that it holds, and its rows, in memory until the commit.
class Pending {
public:
    struct Change {
        std::string before; ///< as on disc; empty for a new row
        Record after;
    };

    /// Takes the table's writer lock.
    explicit Pending(TableFiles& files) : files_(files), writing_(files.lockForWriting()), locks_(files) {}

    const std::map<RowNumber, Change>& changes() const { return changes_; }
    const Record* find(RowNumber row) const;
    RowNumber appended() const { return appended_; }
    RowLocks& locks() { return locks_; }

    /// The number that a new row gets. From the first call on, no other program can append.
    RowNumber nextRow();
    /// Sets the values of self-numbering columns.
    void numberColumns(Record& record);
    /// Throws WriteRefused if the change would leave a tag that we do not understand out of step.
    void put(RowNumber row, Change change);
    /// Takes back a put(), given what find() gave before it.
    void restore(RowNumber row, std::optional<Record> earlier);

    /// Where the changed rows now stand in a tag.
    const std::set<Position>& positions(const Tag& tag);

    // The steps of a commit, in order.
    void prepare();
    bool changesKeys() const { return !keyChanges_.empty(); }
    void changeTrees();
    void write();
    /// Before the journal entry, since a commit whose rows all reached the disc is finished after a crash.
    void syncMemos();
    void sync(bool withTags);

private:
    void requireTagsKept(const Change& change) const;
    void list(RowNumber row, bool listed);
    void requireUnique(Tag& tag, const std::vector<TreeChange>& changes);

    TableFiles& files_;
    HeldLock writing_;
    RowLocks locks_;
    std::map<RowNumber, Change> changes_;
    std::optional<RowNumber> storedRows_;
    RowNumber appended_ = 0;
    std::map<const Tag*, std::set<Position>> positions_; ///< only of the tags that have been read
    std::map<Tag*, std::vector<TreeChange>> keyChanges_;
    bool wroteMemos_ = false;
};

} // namespace borvantis::store
