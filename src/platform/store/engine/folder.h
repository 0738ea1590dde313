#pragma once

#include "platform/store/engine/journal.h"
#include "platform/store/engine/readers.h"
#include "platform/store/engine/table.h"

namespace borvantis::store {

/// What a TableFolder and everything made from it share: the tables, the journal and the open transaction.
///
/// Locks are always taken in one order: writer locks by table name, rows, the journal, latches.
class Folder : public std::enable_shared_from_this<Folder> {
public:
    Folder(const QString& path, const FolderOptions& options);
    Folder(const Folder&) = delete;
    /// Syncs the tags that our commits left unsynced, so that nobody needs to build them again.
    ~Folder();

    const QString path;
    const FolderOptions options;
    Journal journal;
    /// A commit of ours has failed, so even tables that we have to ourselves may need mending.
    bool hasFailed = false;
    /// How many TableFolders stand for this one.
    int handles = 0;
    /// Read the scattered rows of a batch together where each call is a round trip.
    Readers readers{16};

    /// Whether a commit is under way or was cut short. While steps are kept, the journal is read once a step.
    bool isJournalBusy();

    Table& table(std::string_view name);
    /// Null for a folder of free tables.
    Table* container();
    Selection select(Table& table);
    void closeTables();

    bool isInTransaction() const { return !levels_.empty(); }
    /// Opens a transaction, inside the one that is open, if any.
    void begin(std::vector<std::string> tables);
    /// The table must be named by the open transaction.
    void put(Table& table, RowNumber row, Pending::Change change);
    RowNumber append(Table& table, Record record);
    /// Ends the innermost transaction, also if it throws. The outermost writes, and then makes the entry's moves.
    void commit(JournalEntry entry = {});
    /// Ends the outermost transactions of both folders, also if it throws, committing both or neither. This folder's
    /// journal holds the decision.
    void commitWith(Folder& other);
    /// By every folder of this program.
    static std::uint64_t commitsMade();
    void rollBack() noexcept;

private:
    struct Put {
        Table* table;
        RowNumber row;
        std::optional<Record> earlier;
    };

    /// The changed tables, and their rows in the entry.
    std::vector<Table*> prepare(JournalEntry& entry);
    void write(const std::vector<Table*>& tables, JournalEntry entry);
    /// Under the commit lock: the entry, then the rows and tags, and returns once the rows are on the disc. Sets
    /// `touched` once tables may have been written to.
    void writeRows(const std::vector<Table*>& tables, const JournalEntry& entry, bool& touched);
    void abandon(const std::vector<Table*>& tables, const JournalEntry* written) noexcept;

    std::uint64_t journalClearInStep_ = 0;
    std::map<std::string, Table> tables_; ///< by name in upper case
    std::vector<Table*> writing_;
    std::vector<std::size_t> levels_; ///< for each open transaction, how many puts came before it
    std::vector<Put> puts_;           ///< of the inner transactions, to take them back
    /// The index files, by table, whose pages our commits wrote and did not sync.
    std::map<std::string, QString> unsyncedTags_;
};

/// Takes back the rows of an entry, as far as nobody has changed them since, and brings the tags into step.
/// It can be cut short and run again.
void takeBack(Folder& folder, const JournalEntry& entry);
/// Makes those of an entry's moves that have not been made.
void moveFiles(Folder& folder, const JournalEntry& entry);
/// Mends what a workstation left when it died or lost its power: a commit cut short is finished if every row
/// reached the disc and taken back otherwise, and the tags of the tables listed are built again.
void recover(Folder& folder, Journal::State state, const JournalEntry* entry,
             const std::vector<std::string>& unsyncedTags);

} // namespace borvantis::store
