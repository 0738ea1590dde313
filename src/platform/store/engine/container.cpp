/*
 * Keeps the catalogue of a folder's tables as a tree of rows, in which a table's row has the
 * database as its parent and a field's row has its table. Lookups run over selections of the
 * container, while changes go through the folder's put and append, so they need an open
 * transaction that names the container. The names in options.listedAs are applied when a table is
 * entered and reversed when tables are listed.
 */
#include "platform/store/engine/container.h"

#include "platform/store/format/bytes.h"

#include <algorithm>

namespace borvantis::store {
namespace {

constexpr int databaseId = 1;

// The length counts itself (4), the fixed 1 (2) and the id (1), hence the 7: a value of one byte
// gives a length of 8.
QByteArray property(char id, const std::string& value)
{
    return QByteArray::fromStdString(littleBytes(4, 7 + value.size()) + littleBytes(2, 1) + id + value);
}

Record object(Record blank, const Decimal& id, const Decimal& parent, const char* type, const QString& name)
{
    return blank.setNumber("OBJECTID", id)
        .setNumber("PARENTID", parent)
        .setText("OBJECTTYPE", type)
        .setText("OBJECTNAME", name);
}

std::string nameOf(const Record& object)
{
    return upperName(object.text("OBJECTNAME").toStdString());
}

// The folder must have a container, since the null of a folder of free tables would be
// dereferenced here.
Rows<Record> objects(Folder& folder)
{
    return {nullptr, folder.select(*folder.container())};
}

void remove(Folder& folder, const Stored<Record>& object)
{
    Table& container = *folder.container();
    container.pending->locks().lockRows(object.rowNumber);
    // Marked on a copy, because the change needs the row's bytes both before and after.
    Record removed = object;
    RecordAccess::bytes(removed).front() = deletedMark;
    folder.put(container, object.rowNumber, {RecordAccess::bytes(object), std::move(removed)});
}

} // namespace

// Both tags leave out deleted rows, so a removed entry is no longer found by them although its row
// remains.
Structure containerStructure()
{
    using enum ColumnType;
    return {{{"OBJECTID", integer},
             {"PARENTID", integer},
             {"OBJECTTYPE", text, 10},
             {"OBJECTNAME", text, 128},
             {.name = "PROPERTY", .type = memo, .binary = true},
             {.name = "CODE", .type = memo, .binary = true},
             {"RIINFO", text, 6},
             {"USER", memo}},
            {{"OBJECTNAME", "STR(parentid)+objecttype+LOWER(objectname)", false, ".NOT.DELETED()"},
             {"OBJECTTYPE", "STR(parentid)+objecttype", false, ".NOT.DELETED()"}}};
}

std::vector<Record> firstObjects(const Record& blank)
{
    std::vector<Record> rows;
    // Ids run from 1 to 5, so the Database row gets databaseId and is its own parent.
    for (const char* name : {"Database", "TransactionLog", "StoredProceduresSource", "StoredProceduresObject",
                             "StoredProceduresDependencies"})
        rows.push_back(object(blank, rows.size() + 1, databaseId, "Database", name));
    rows.front().setBytes("PROPERTY", property(0x18, bigBytes(4, 10)));
    return rows;
}

std::vector<std::string> listedTables(Folder& folder)
{
    std::vector<std::string> names;
    for (const auto& object : objects(folder)) {
        if (object.text("OBJECTTYPE").compare("Table", Qt::CaseInsensitive) != 0)
            continue;
        // Searches by the listed name: with CUSTOMERS listed as clients, an object named clients
        // is returned as CUSTOMERS.
        const auto renamed = std::ranges::find(folder.options.listedAs, nameOf(object),
                                               [](const auto& listing) { return upperName(listing.second); });
        names.push_back(renamed == folder.options.listedAs.end() ? nameOf(object) : upperName(renamed->first));
    }
    return names;
}

void enterTable(Folder& folder, const std::string& table, const std::vector<TableColumn>& columns)
{
    Table& container = *folder.container();
    const auto listed = folder.options.listedAs.find(upperName(table));
    const bool renamed = listed != folder.options.listedAs.end();
    const QString name = QString::fromStdString(renamed ? listed->second : table).toLower();
    const auto entryNamed = [&](const QString& listing) {
        return objects(folder).byName("OBJECTNAME").find(Decimal(databaseId), "Table", listing);
    };
    // An entry made before the table was listed under another name keeps the name it has.
    auto entry = entryNamed(name);
    if (!entry && renamed)
        entry = entryNamed(QString::fromStdString(table).toLower());
    const auto fields = entry
                            ? objects(folder).byName("OBJECTTYPE").under(entry->number("OBJECTID"), "Field").toVector()
                            : std::vector<Stored<Record>>();

    // Entries stand in the order of the columns, so those after the first difference are made anew.
    std::size_t kept = 0;
    // Column names must come in upper case to match. With fields A, B, C and columns A, X, C, only
    // A is kept; B and C are removed, then X and C appended.
    while (kept < fields.size() && kept < columns.size() && nameOf(fields[kept]) == columns[kept].name)
        ++kept;
    for (std::size_t at = kept; at < fields.size(); ++at)
        remove(folder, fields[at]);
    // Nothing was kept in this case, so the fields are already removed and only the table's own
    // row is left.
    if (columns.empty()) {
        if (entry)
            remove(folder, *entry);
        return;
    }

    // Deleted rows count too, so that their ids are not given out again: 12 rows and a last id of
    // 15 make 16 the next.
    const auto last = objects(folder).withDeleted().last();
    Decimal id = std::max<Decimal>(container.rowCount(), last ? last->number("OBJECTID") : 0);
    // Only a new table uses up an id here; its fields take the ones after it.
    const Decimal tableId = entry ? entry->number("OBJECTID") : id += 1;
    if (!entry) {
        const std::string file = fileNameOf(table, FileRole::rows).toStdString() + '\0';
        folder.append(container, object(container.blank(), tableId, databaseId, "Table", name)
                                     .setBytes("PROPERTY", property(2, "\x01") + property(1, file)));
    }
    for (std::size_t at = kept; at < columns.size(); ++at) {
        const QString column = QString::fromStdString(columns[at].name).toLower();
        folder.append(container, object(container.blank(), id += 1, tableId, "Field", column));
    }
}

} // namespace borvantis::store
