// Feeds the store a table whose three files are arbitrary, and the same files as a container into which a table is
// entered. It may refuse them, but only with a Failure.

#include "platform/store/store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace borvantis;

/// Divides an input into the row, memo and index files.
constexpr std::string_view divider = "<<NEXT FILE>>";
/// Sound inputs are small, so a walk this long has gone round in a circle.
constexpr std::size_t longestWalk = 100'000;

void writeFiles(const QTemporaryDir& folder, std::string_view input)
{
    // What one input leaves behind, such as a journal, must not reach the next.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
    for (const auto& names : {std::pair{"T.DBF", "C.DBC"}, {"T.FPT", "C.DCT"}, {"T.CDX", "C.DCX"}}) {
        const auto bytes = input.substr(0, input.find(divider));
        input.remove_prefix(std::min(input.size(), bytes.size() + divider.size()));
        for (const char* name : {names.first, names.second}) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), std::ssize(bytes)) != std::ssize(bytes))
                std::abort();
        }
    }
}

void attempt(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure&) {
    }
}

void walk(const Rows<Record>& rows)
{
    std::size_t met = 0;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (++met == longestWalk)
            std::abort();
    }
}

void readEverything(const TableFolder& db)
{
    const Structure structure = db.structureOf("T");
    for (const auto& row : db["T"].withDeleted()) {
        for (const auto& column : structure.columns)
            attempt([&] { row.text(column.name); });
    }
    for (const auto& tag : structure.tags) {
        const auto rows = db["T"].byName(tag.name);
        attempt([&] { walk(rows); });
        attempt([&] { walk(rows.reversed()); });
        attempt([&] { rows.cursor().seekFraction(0.5); });
        attempt([&] { rows.find("A"); });
        attempt([&] { walk(rows.startingWith("B")); });
        attempt([&] { rows.from("M").first(); });
        attempt([&] { rows.upTo("M").last(); });
    }
    db.verify("T");
}

/// Changes the first text column of the first row and appends a copy, which keeps every tag at work.
void write(TableFolder& db)
{
    const Structure structure = db.structureOf("T");
    const auto text = std::find_if(structure.columns.begin(), structure.columns.end(),
                                   [](const TableColumn& column) { return column.type == ColumnType::text; });
    auto row = db["T"].first();
    if (text == structure.columns.end() || !row)
        return;
    Transaction transaction(db, "T");
    row->setText(text->name, "CHANGED");
    transaction.update(*row);
    transaction.append("T", *row);
    transaction.commit();
    db.verify("T");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    static const QTemporaryDir folder;
    writeFiles(folder, {data, size});
    attempt([] {
        TableFolder db(folder.path(), {.foreign = true, .files = &os::unsyncedFileSystem()});
        readEverything(db);
        write(db);
    });
    attempt([] {
        TableFolder db(folder.path(), {.container = "C", .files = &os::unsyncedFileSystem()});
        db.tableNames();
        db.create("NEW", {{{"CODE", ColumnType::text, 4}}, {{"NEW", "CODE"}}});
        db.verify("C.DBC");
    });
    return 0;
}
