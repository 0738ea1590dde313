#pragma once

#include "platform/os/file_system.h"
#include "platform/store/rows.h"

#include <chrono>
#include <map>

namespace borvantis {

namespace store {
class Folder;
}

enum class Access {
    shared,
    exclusive, ///< nobody else can have the container, or any table that we open
    readOnly,  ///< shared, and every write throws WriteRefused
};

struct FolderOptions {
    /// The container's name without ".DBC". Empty for a folder of free tables.
    QString container = {};
    Access access = Access::shared;
    /// The tables are another program's: rows may be written, but nothing is created, packed or restructured.
    bool foreign = false;
    /// Makes the container if it is missing. The folder itself must exist.
    bool create = false;
    os::FileSystem* files = &os::localFileSystem();
    /// How long to wait for a lock before TableInUse.
    std::chrono::milliseconds patience = std::chrono::seconds(5);
    /// Tables that the container lists under another name than their file's, by file name: {{"BVTFILES",
    /// "DTAFILES"}}. Only the entries that are made from now on take it; tableNames() gives the file's name.
    std::map<std::string, std::string> listedAs = {};
};

/// Told now and then how many of a table's rows have been dealt with.
using RowProgress = std::function<void(std::size_t done, std::size_t total)>;

/// Fills in a row of the new structure, which already holds the columns that kept their names.
using RowConversion = std::function<void(const Record& before, Record& after)>;

/// A folder of tables. Each is opened when first used and then kept open; file names are matched regardless of case.
/// Work that a crash interrupted is finished or undone unasked. Use an object from one thread only; two objects
/// on one folder behave as two workstations.
class TableFolder {
public:
    /// Opens the container, if one is named. Throws TableMissing, TableInUse or TableDamaged.
    explicit TableFolder(const QString& path, const FolderOptions& options = {});
    TableFolder(TableFolder&&) noexcept;
    TableFolder& operator=(TableFolder&&) noexcept;
    /// The tables close when the last handle on the folder goes.
    ~TableFolder();

    /// Another handle on this folder, of the same workstation: it shares the open tables and the open transaction.
    TableFolder sharing() const;

    const QString& path() const;
    const FolderOptions& options() const;
    bool isReadOnly() const { return options().access == Access::readOnly; }

    /// All rows, in the order in which they were added.
    template <class Row>
    Rows<Row> operator[](const TableOf<Row>& table) const
    {
        return {&table, select(table.name())};
    }
    Rows<Record> operator[](std::string_view table) const { return {nullptr, select(table)}; }

    /// The row as it is now, or nothing if it has been deleted. To decide on a write, use Transaction::reread().
    template <class Row>
    std::optional<Stored<Row>> reread(const Stored<Row>& row) const
    {
        return store::toStored<Row>(row.storedIn, select(tableOf(row)).at(row.rowNumber));
    }

    /// Whether the table's file is in the folder.
    bool has(std::string_view table) const;
    /// The container's tables, upper case and in the order of their entries; without one, every table file.
    std::vector<std::string> tableNames() const;
    Structure structureOf(std::string_view table) const;
    /// Rows marked deleted included.
    std::size_t rowCount(std::string_view table) const;
    /// An empty row, to fill in and append.
    Record blank(std::string_view table) const { return select(table).blank(); }
    /// Compares every tag with the rows and checks its tree. Throws TableDamaged.
    void verify(std::string_view table) const;

    // Each of the following is all or nothing, and needs the table to itself while it runs (TableInUse).
    // None may be called inside a Transaction.

    /// Also enters the table in the container. Throws WriteRefused if it exists.
    void create(std::string_view table, const Structure& structure);
    void create(const TableDefinition& table, std::string_view version = TableDefinition::latest);
    /// Removes the files and the container's entry, whichever are there.
    void drop(std::string_view table);
    /// Rewrites the table with these columns and tags. Rows keep their numbers, and columns their values by name.
    /// `convert` is called for each live row and may read any table, this one as it was.
    void restructure(std::string_view table, const Structure& structure, const RowConversion& convert = {});
    /// Removes deleted rows and unused memo space for good, and rebuilds the tags.
    void pack(std::string_view table, const RowProgress& progress = {});
    void packContainer();
    /// Removes every row for good and puts these in their place, matching columns by name.
    void replaceRows(std::string_view table, const std::vector<Record>& rows);
    /// Rebuilds every tag from the rows. Those given replace any of the same name or are added, and are all that
    /// is built if the index file is missing or unreadable.
    void reindex(std::string_view table, const std::vector<TableTag>& tags = {}, const RowProgress& progress = {});

    /// Lets go of a table's files, or of all but the container's. The next use opens them again.
    void close(std::string_view table);
    void closeTables();

private:
    friend class Transaction;

    explicit TableFolder(std::shared_ptr<store::Folder> folder);

    store::Selection select(std::string_view table) const;

    template <class Row>
    static const std::string& tableOf(const Stored<Row>& row)
    {
        if constexpr (std::is_same_v<Row, Record>)
            return row.tableName();
        else
            return nameOf(row.storedIn);
    }
    static const std::string& nameOf(const TableDefinition* table);

    std::shared_ptr<store::Folder> folder_;
};

} // namespace borvantis
