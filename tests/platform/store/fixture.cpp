/*
 * Defines the table that the store tests share, fills it through transactions, and reads or writes
 * table files directly, past the store, so that tests can compare or spoil their bytes.
 */
#include "platform/store/fixture.h"

#include "support/values/checkout.h"

#include <QDir>

namespace borvantis::test {

// The two ITEM2 entries meet at 1.02, where the tag's key goes from the name alone to name and
// code.
const TableOf<Item> ITEM{"ITEM",
                         {column("CODE", &Item::code), column("NAME", &Item::name).widened("1.02", 10),
                          droppedColumn<Item>({"OLD", ColumnType::logical}).until("1.01"),
                          column("PRICE", &Item::price), column("DUE", &Item::due).since("1.01"),
                          column("ACTIVE", &Item::active), column("NOTES", &Item::notes)},
                         {tag("ITEM1", &Item::code), tag("ITEM2", &Item::name).until("1.02"),
                          tag("ITEM2", &Item::name, &Item::code).since("1.02"),
                          tag("ITEM3", &Item::due, &Item::code).descending().since("1.01")}};

// One commit covers all the items, appended in the order given.
void add(TableFolder& db, const std::vector<Item>& items)
{
    Transaction transaction(db, ITEM);
    for (const Item& item : items)
        transaction.append(ITEM, item);
    transaction.commit();
}

std::string codesOf(const Rows<Item>& rows)
{
    QStringList codes;
    for (const Item& item : rows)
        codes << item.code.str();
    return codes.join(' ').toStdString();
}

// A file that cannot be opened gives an empty array, just like one without bytes.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, std::uint64_t offset, std::string_view bytes)
{
    os::localFileSystem().open(path, os::OpenMode::create)->write(offset, bytes);
}

void copySample(const QString& table, const QString& folder)
{
    // Exactly three characters must follow the dot, so ITEM takes in both ITEM.DBF and ITEM.CDX.
    for (const QFileInfo& file : QDir(checkoutPath("tests/data/samples")).entryInfoList({table + ".???"}))
        overwrite(folder + '/' + file.fileName(), 0, contentsOf(file.filePath()).toStdString());
}

} // namespace borvantis::test
