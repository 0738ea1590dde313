/*
 * Carries out the operations on whole tables, each looked up by name in a Folder that keeps the
 * files open. Whatever makes, rebuilds or removes a table takes one path: a Replacement is set up,
 * given its header, tags and rows, and takes effect at commit(), so an exception on the way leaves
 * the table as it was. Old rows are read while the new files are being written. Handles made by
 * sharing() use the same Folder and are counted in it, and the last to go closes the files.
 */
#include "platform/store/table_folder.h"

#include "platform/store/engine/container.h"
#include "platform/store/engine/replacement.h"
#include "platform/store/errors.h"

#include <algorithm>

namespace borvantis {

using namespace store;

namespace {

QString pathOf(const Folder& folder, const Table& table)
{
    return folder.path + '/' + fileNameOf(table.name(), FileRole::rows);
}

void createContainer(Folder& folder)
{
    Table& container = *folder.container();
    Replacement files(folder, container);
    // The constructor looked for the file before this Replacement was set up, so the container may
    // have been made in between. It is then left as it is.
    if (files.tableExists())
        return;
    const Structure structure = containerStructure();
    std::string header = makeHeader(pathOf(folder, container), structure.columns, {}, Charset());
    markAsContainer(header);
    for (Record& object : firstObjects(files.startTable(header, structure.tags)))
        files.addRow(std::move(object));
    files.finishTable();
    files.commit();
}

/// Throws WriteRefused if one of them could not be built again as it is.
std::vector<TableTag> tagsToRebuild(TableFiles& files, const Structure& replaced = {})
{
    std::vector<TableTag> tags;
    for (const Tag& tag : files.tags()) {
        // A tag that cannot be maintained stops the rebuild, unless `replaced` holds one of the
        // same name.
        if (!tag.isMaintainable && !replaced.tag(tag.name))
            throw WriteRefused(files.rows.path(), QString::fromStdString("its tag " + tag.name + " is not understood"));
        tags.push_back(tag);
    }
    return tags;
}

/// Copies rows byte for byte into a table of the same columns.
void copyRows(Replacement& replacement, TableFiles& old, const std::vector<TableTag>& tags, bool withDeleted,
              const RowProgress& progress)
{
    // The old header is used again unchanged, so the fields lie at the same offsets in both files
    // and a row's bytes fit as they are.
    const Record blank = replacement.startTable(old.layout->header, tags);
    replacement.expectRows(old.rowCount());
    old.forEachRow(
        [&](std::string_view row, RowNumber) {
            // A row's first byte is its deletion mark. Leaving rows out moves the later ones up:
            // of rows 1, 2 and 3 with 2 deleted, the old row 3 becomes row 2.
            if (row.front() == deletedMark && !withDeleted)
                return;
            const Record before = RecordAccess::make(old.layout, std::string(row));
            Record after = blank;
            RecordAccess::bytes(after) = row;
            for (const Field& field : old.layout->fields) {
                // The copied bytes still hold block numbers of the old memo file, so each memo is
                // read through the old record and set anew in the copy. Block 0 means that there
                // is no memo to carry over.
                if (field.isMemo() && field.block(row) != 0)
                    RecordAccess::setMemo(after, field, RecordAccess::memo(before, field));
            }
            replacement.addRow(std::move(after));
        },
        progress);
    replacement.finishTable();
}

void verifyIndex(TableFiles& files)
{
    IndexFile& index = *files.index;
    // Starting with the free pages also catches a page that is listed as free and yet belongs to a
    // tree.
    std::set<std::uint32_t> used = index.freePages();
    const auto claimPages = [&](Tag& tag) {
        auto pages = pagesOf(index, tag);
        // merge() takes over only the pages that `used` lacks and leaves the rest behind. With 2
        // and 5 in use, a tag on 5 and 7 hands over 7 and is left with 5, which is reported as
        // damage.
        used.merge(pages);
        if (!pages.empty())
            index.file().damaged("a page is used twice");
    };
    claimPages(index.directory());
    checkTree(index, index.directory());
    for (Tag& tag : index.tags()) {
        claimPages(tag);
        // Such a tag has its pages claimed, but neither its tree nor its keys are checked.
        if (!tag.isMaintainable)
            continue;
        const Node listed = checkTree(index, tag);
        const Node expected = std::move(files.collectKeys({&tag}).front());
        // Right keys are not enough: a tag whose entries point to other rows than expected is
        // damaged too.
        if (listed.rows != expected.rows || listed.keys != expected.keys)
            index.file().damaged(QString::fromStdString("tag " + tag.name + " disagrees with the rows"));
    }
}

} // namespace

TableFolder::TableFolder(const QString& path, const FolderOptions& options)
    : folder_(std::make_shared<Folder>(path, options))
{
    // Counts TableFolder objects only, because the Folder itself can live on with rows and
    // cursors.
    folder_->handles = 1;
    if (Table* container = folder_->container()) {
        if (options.create && !has(container->name()))
            createContainer(*folder_);
        // Opens the container at once, so that a missing, busy or damaged one is reported here and
        // not at the first use of a table.
        container->files();
    }
}

TableFolder::TableFolder(std::shared_ptr<Folder> folder) : folder_(std::move(folder))
{
    ++folder_->handles;
}

// The source is left with a null folder_, which the destructor accepts. The count of handles stays
// right, as one handle takes the place of another.
TableFolder::TableFolder(TableFolder&&) noexcept = default;

TableFolder TableFolder::sharing() const
{
    return TableFolder(folder_);
}

TableFolder& TableFolder::operator=(TableFolder&& other) noexcept
{
    // The former folder ends up in `replaced`, whose destructor gives up its handle. Moving an
    // object onto itself puts its folder back in place.
    TableFolder replaced(std::move(other));
    std::swap(folder_, replaced.folder_);
    return *this;
}

/// Rows and cursors may outlive us, and must not keep the files in use.
TableFolder::~TableFolder()
{
    if (!folder_ || --folder_->handles > 0)
        return;
    closeTables();
    // closeTables() spares the container, so it is closed here, after the tables, unless something
    // is still pending in it.
    if (Table* container = folder_->container(); container && !container->pending)
        container->close();
}

const QString& TableFolder::path() const
{
    return folder_->path;
}

const FolderOptions& TableFolder::options() const
{
    return folder_->options;
}

Selection TableFolder::select(std::string_view table) const
{
    return folder_->select(folder_->table(table));
}

const std::string& TableFolder::nameOf(const TableDefinition* table)
{
    // A row that the program made itself has a null storedIn, so there is no table to look in.
    if (!table)
        throw std::logic_error("A row that was never stored was used as if it were");
    return table->name();
}

bool TableFolder::has(std::string_view table) const
{
    // Interrupted work is settled before the folder is listed, as the files could otherwise be
    // those of a half-done change. The result is held until the listing is over.
    const auto settled = folder_->journal.settle();
    return !findFile(options().files->list(path()), fileNameOf(table, FileRole::rows)).isEmpty();
}

std::vector<std::string> TableFolder::tableNames() const
{
    if (folder_->container())
        return listedTables(*folder_);
    const auto settled = folder_->journal.settle();
    std::vector<std::string> names;
    for (const QString& file : options().files->list(path())) {
        // The last four characters are the extension: "bvtcont.dbf" becomes "BVTCONT".
        if (file.endsWith(".DBF", Qt::CaseInsensitive))
            names.push_back(upperName(file.chopped(4).toStdString()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

Structure TableFolder::structureOf(std::string_view table) const
{
    TableFiles& files = folder_->table(table).files();
    return {files.layout->columns, {files.tags().begin(), files.tags().end()}};
}

std::size_t TableFolder::rowCount(std::string_view table) const
{
    Table& found = folder_->table(table);
    const HeldLock reading = found.lockForReading();
    return found.rowCount();
}

void TableFolder::verify(std::string_view table) const
{
    Table& found = folder_->table(table);
    const HeldLock reading = found.lockForReading();
    // A table without an index has nothing to compare and passes.
    if (found.files().index)
        verifyIndex(found.files());
}

void TableFolder::create(std::string_view table, const Structure& structure)
{
    Table& made = folder_->table(table);
    Replacement files(*folder_, made);
    if (files.tableExists())
        throw WriteRefused(pathOf(*folder_, made), "it already exists");
    // Names the container in the new table's header. For a folder of free tables the text is
    // empty.
    const std::string backlink = folder_->container() ? folder_->container()->name() : "";
    files.startTable(makeHeader(pathOf(*folder_, made), structure.columns, backlink, Charset()), structure.tags);
    files.finishTable();
    files.commit();
}

void TableFolder::create(const TableDefinition& table, std::string_view version)
{
    create(table.name(), table.structure(version));
}

void TableFolder::drop(std::string_view table)
{
    Replacement files(*folder_, folder_->table(table), false);
    files.removeTable();
    files.commit();
}

void TableFolder::restructure(std::string_view table, const Structure& structure, const RowConversion& convert)
{
    Replacement files(*folder_, folder_->table(table));
    const TableFiles& old = folder_->table(table).files();
    const Record blank = files.startTable(
        makeHeader(old.rows.path(), structure.columns, old.layout->backlink(), old.layout->charset), structure.tags);
    files.expectRows(old.rowCount());
    old.forEachRow([&](std::string_view row, RowNumber) {
        const Record before = RecordAccess::make(old.layout, std::string(row));
        // Each row starts from its own copy of the blank one, so columns that the old table lacks
        // are empty and nothing is left over from the row before.
        Record after = Record(blank).copyFrom(before);
        // Deleted rows are carried over with their mark, or the rows after them would get other
        // numbers. They are not shown to `convert`.
        if (before.isDeleted())
            RecordAccess::bytes(after).front() = deletedMark;
        else if (convert)
            convert(before, after);
        files.addRow(std::move(after));
    });
    files.finishTable();
    files.commit();
}

void TableFolder::pack(std::string_view table, const RowProgress& progress)
{
    Replacement files(*folder_, folder_->table(table));
    TableFiles& old = folder_->table(table).files();
    copyRows(files, old, tagsToRebuild(old), false, progress);
    files.commit();
}

void TableFolder::packContainer()
{
    if (const Table* container = folder_->container())
        pack(container->name());
}

void TableFolder::replaceRows(std::string_view table, const std::vector<Record>& rows)
{
    Replacement files(*folder_, folder_->table(table));
    TableFiles& old = folder_->table(table).files();
    // Takes the header and tags from the old table, but reads none of its rows.
    const Record blank = files.startTable(old.layout->header, tagsToRebuild(old));
    for (const Record& row : rows)
        files.addRow(Record(blank).copyFrom(row));
    files.finishTable();
    files.commit();
}

void TableFolder::reindex(std::string_view table, const std::vector<TableTag>& tags, const RowProgress& progress)
{
    Table& indexed = folder_->table(table);
    std::optional<Replacement> files;
    // To be called only while an exception is being handled, since the bare `throw` passes that
    // one on. Without given tags there would be nothing to build an index from. With them a second
    // attempt is made, which can still fail with an error of its own.
    const auto withoutIndex = [&] {
        if (tags.empty())
            throw;
        files.emplace(*folder_, indexed, false);
    };
    try {
        files.emplace(*folder_, indexed);
    } catch (const TableMissing&) {
        withoutIndex();
    } catch (const TableDamaged&) {
        withoutIndex();
    }
    TableFiles& old = indexed.files();
    std::vector<TableTag> all = tagsToRebuild(old, {{}, tags});
    all.insert(all.end(), tags.begin(), tags.end());
    // No tags in the table and none given: the Replacement is dropped without a commit.
    if (all.empty())
        return;
    // A table's first tag changes its header too.
    old.layout->hasIndex() ? files->buildIndex(all, progress) : copyRows(*files, old, all, true, progress);
    files->commit();
}

void TableFolder::close(std::string_view table)
{
    folder_->table(table).close();
}

void TableFolder::closeTables()
{
    folder_->closeTables();
}

} // namespace borvantis
