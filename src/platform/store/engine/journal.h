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

    /// One half of a change that spans two folders.
    struct Link {
        QString folder; ///< the other half's
        std::string id;
        bool decides = false; ///< this folder's journal holds the decision
    };

    std::vector<Table> tables = {};
    std::string replaced = {}; ///< the table whose files the moves replace
    std::vector<Move> moves = {};
    std::optional<Link> link = {};
};

/// A folder's journal. Its first byte says whether a commit is under way, and whoever commits holds its lock;
/// so a commit under way whose lock is free was cut short.
///
/// It also lists the tables whose tag pages may not yet be on the disc, since a commit waits for its rows only.
/// Every workstation that has written such pages holds the journal's unsynced lock, shared, until it has synced them.
/// A power cut or a restart frees every lock, so a list with nobody holding that lock may be out of step with the rows,
/// and their tags are built again.
class Journal {
public:
    enum class State : char {
        clear = 0,
        writing = 'W', ///< rows are being written: after a crash, finish them if all were written, else take them back
        moving = 'M',  ///< the rows stand, and files are being replaced: after a crash, finish
    };
    /// Given the entry that was cut short, if any is whole, and the tables whose tags are to be built again.
    using Recovery = std::function<void(State, const JournalEntry*, const std::vector<std::string>& unsyncedTags)>;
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

    /// Returns once the entry is on the disc, listing the tables named whose tags this commit will change and not
    /// sync. Returns those for which the list has no room: their tags must be synced before the commit ends.
    std::vector<std::string> begin(const JournalEntry& entry, const std::vector<std::string>& unsyncedTags);
    /// Written, not synced: a state lost in a power cut only makes the next user check again what has been done.
    void setState(State state);
    /// The holder has synced these tables' tags: they leave the list, and the unsynced lock goes.
    void forgetUnsynced(const std::vector<std::string>& tables);

    // A change across two folders commits at the moment that the deciding folder's journal, in one sector, turns
    // clear and lists the change's id as decided. Until then, either half found after a crash is taken back.
    /// Throws if the decision may not be on the disc.
    void decide(const std::string& id);
    /// After decide() failed: the entry is marked "writing" again, without the decision, and on the disc.
    void undecide(const std::string& id);
    /// Once the other half is clear and on the disc. Also forgets decisions on that folder that are settled.
    void forgetDecision(const std::string& id);
    /// Syncs a clear state, which the other half's decision must not outlive.
    void clearAndSync();
    /// Whether the deciding folder's journal lists the change as decided. Throws Failure if it cannot be read.
    static bool isDecided(const QString& folder, const FolderOptions& options, const std::string& id);
    /// Under that folder's commit lock. A failure only leaves the id there, where it takes a little room.
    static void forgetDecision(const QString& folder, const FolderOptions& options, const std::string& id) noexcept;
    /// For a change whose other half is in that folder.
    static std::string newLinkId(const QString& otherFolder);
    /// Empties the file after a large entry or a replacement of files, once it is clear.
    void shrink() noexcept;

private:
    struct Head {
        State state = State::clear;
        std::vector<std::string> unsyncedTags;
        std::vector<std::string> decided; ///< ids of changes across folders whose other half may not have heard
    };
    static Head decodedHead(std::string_view bytes);
    static std::string encodedLists(const Head& head);

    void create();
    Head head() const;
    Lock hold(os::LockKind kind);
    std::optional<JournalEntry> read() const;
    /// Whether nobody alive has seen the listed tables' tags written.
    bool isOrphaned(const Head& head);
    void writeLists();

    const QString& folder_;
    const FolderOptions& options_;
    Recovery recover_;
    std::optional<SharedFile> file_;
    std::weak_ptr<HeldLock> held_;
    /// As last read or written, under the commit lock.
    Head state_;
    std::string header_; ///< of the entry last written
    HeldLock unsynced_;
    bool isNameSafe_ = false;
    bool shouldShrink_ = false;
};

} // namespace borvantis::store
