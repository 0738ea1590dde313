// Feeds the store a table whose three files are arbitrary, and the same files as a container into which a table is
// entered. It may refuse them, but only with a Failure. The table is written to as it stands, and again once its
// tags have been packed as another program packs them; a table that was sound before a write must be sound after
// it, whether the write was made or refused.

#include "platform/store/store.h"
#include "support/store/foreign_packing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

using namespace borvantis;
using test::FillOf;
using test::packAsAnotherProgram;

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

bool isSound(const TableFolder& db)
{
    try {
        db.verify("T");
        return true;
    } catch (const Failure&) {
        return false;
    }
}

/// Changes the first text column of the first and the last row, appends a copy and removes a row from the middle,
/// which keeps every tag at work at both ends and inside.
void write(TableFolder& db)
{
    const Structure structure = db.structureOf("T");
    const auto text = std::find_if(structure.columns.begin(), structure.columns.end(),
                                   [](const TableColumn& column) { return column.type == ColumnType::text; });
    const bool wasSound = isSound(db);
    attempt([&] {
        auto first = db["T"].first();
        auto last = db["T"].last();
        if (text == structure.columns.end() || !first || !last)
            return;
        Transaction transaction(db, "T");
        first->setText(text->name, "CHANGED");
        transaction.update(*first);
        transaction.append("T", *first);
        if (last->rowNumber != first->rowNumber) {
            last->setText(text->name, " A");
            transaction.update(*last);
        }
        if (auto middle = db["T"].at(db.rowCount("T") / 2);
            middle && middle->rowNumber != first->rowNumber && middle->rowNumber != last->rowNumber)
            transaction.remove(*middle);
        transaction.commit();
    });
    if (wasSound && !isSound(db))
        std::abort();
}

/// Which fill each tag's keys take, from the column or function with which its expression begins.
FillOf fillsOf(const Structure& structure)
{
    return [structure](std::string_view expression) -> std::optional<char> {
        const QString upper = QString::fromLatin1(expression.data(), qsizetype(expression.size())).toUpper();
        for (const char* function : {"STR(", "DTOS(", "UPPER(", "LOWER(", "SUBSTR(", "LEFT(", "RIGHT(", "ALLTRIM("}) {
            if (upper.startsWith(function))
                return ' ';
        }
        qsizetype length = 0;
        while (length < upper.size() && (upper[length].isLetterOrNumber() || upper[length] == '_'))
            ++length;
        const TableColumn* column = structure.column(upper.left(length).toStdString());
        if (!column)
            return std::nullopt;
        return column->type == ColumnType::text ? ' ' : '\0';
    };
}

/// Packs the tags again as another program would; false if the packer could make nothing of them.
bool packTheOtherWay(const QTemporaryDir& folder, const Structure& structure)
{
    QFile file(folder.filePath("T.CDX"));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    std::string bytes = file.readAll().toStdString();
    if (!packAsAnotherProgram(bytes, fillsOf(structure)))
        return false;
    file.seek(0);
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    static const QTemporaryDir folder;
    writeFiles(folder, {data, size});
    std::optional<Structure> structure;
    attempt([&] {
        TableFolder db(folder.path(), {.foreign = true, .files = &os::unsyncedFileSystem()});
        structure = db.structureOf("T");
        attempt([&] { readEverything(db); });
        write(db);
    });
    if (structure && packTheOtherWay(folder, *structure)) {
        attempt([] {
            TableFolder db(folder.path(), {.foreign = true, .files = &os::unsyncedFileSystem()});
            attempt([&] { readEverything(db); });
            write(db);
        });
    }
    attempt([] {
        TableFolder db(folder.path(), {.container = "C", .files = &os::unsyncedFileSystem()});
        db.tableNames();
        db.create("NEW", {{{"CODE", ColumnType::text, 4}}, {{"NEW", "CODE"}}});
        db.verify("C.DBC");
    });
    return 0;
}
