#pragma once

#include "platform/store/engine/table_files.h"

namespace borvantis::store {

/// All that is needed to take back a commit, or to finish one that replaces files.
struct JournalEntry {
    struct Row {
        RowNumber number = 0;
        std::string before; ///< empty for a new row
        std::string after;
    };
    struct Table {
        std::string name;
        bool changesKeys = false;
        std::vector<Row> rows = {}; ///< ascending
    };
    struct Move {
        QString from; ///< empty: the target is removed
        QString to;
    };

    std::vector<Table> tables = {};
    std::string replaced = {}; ///< the table whose files the moves replace
    std::vector<Move> moves = {};
};

/// A folder's journal. Its first byte says whether a commit is under way, and whoever commits holds its lock;
/// so a commit under way whose lock is free was cut short.
class Journal {
public:
    enum class State : char {
        clear = 0,
        writing = 'W', ///< rows are being written: after a crash, take them back
        moving = 'M',  ///< the rows stand, and files are being replaced: after a crash, finish
    };
    using Recovery = std::function<void(State, const JournalEntry&)>;
    /// Shared by nested users; the last one unlocks. Null if the folder has no journal yet.
    using Lock = std::shared_ptr<HeldLock>;

    Journal(const QString& folder, const FolderOptions& options, Recovery recover)
        : folder_(folder), options_(options), recover_(std::move(recover))
    {}

    bool exists();
    /// One read. False also while we ourselves hold the lock.
    bool isBusy();
    /// Waits for a commit under way and mends one that was cut short. None starts while the result is held.
    Lock settle();
    /// Likewise, and only the holder may call what follows.
    Lock lockForCommit();
    /// Held by whoever is making a new table, whose files cannot yet be locked.
    HeldLock lockForCreating();

    /// These return once the journal is on the disc.
    void begin(const JournalEntry& entry);
    void setState(State state);
    /// Empties the file after a large entry or a replacement of files, once it is clear.
    void shrink() noexcept;

private:
    void create();
    State state() const;
    Lock hold(os::LockKind kind);
    std::optional<JournalEntry> read() const;

    const QString& folder_;
    const FolderOptions& options_;
    Recovery recover_;
    std::optional<SharedFile> file_;
    std::weak_ptr<HeldLock> held_;
    bool isNameSafe_ = false;
    bool shouldShrink_ = false;
};

} // namespace borvantis::store
