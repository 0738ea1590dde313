#include "database/rules/defaults.h"

#include "platform/os/paths.h"
#include "platform/store/store.h"
#include "tables/project.h"

#include <QFile>

namespace borvantis::database {

namespace {

/// The lines of a built-in list, without its remarks.
QStringList linesOf(const QString& name)
{
    QFile file(":/defaults/" + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::logic_error("The program does not carry " + name.toStdString());
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeIf([](const QString& line) { return line.startsWith('#'); });
    return lines;
}

QString part(const QString& line, int index)
{
    return line.section('|', index, index).trimmed();
}

AppendixRow appendixRow(const QString& line)
{
    const QString kind = part(line, 1);
    AppendixRow row;
    row.itemNo = part(line, 0);
    if (kind == "heading") {
        row.altDesc = part(line, 2);
        return row;
    }
    row.itemDesc = part(line, 2);
    row.comments = part(line, 3);
    row.flag = kind == "fixed";
    if (kind == "option")
        row.aType = "O";
    if (kind == kind.toUpper())
        row.key = kind;
    return row;
}

bool holds(os::FileSystem& files, const QString& folder, const QStringList& names)
{
    const QStringList present = files.list(folder);
    return std::ranges::all_of(names, [&](const QString& name) { return present.contains(name, Qt::CaseInsensitive); });
}

/// A table that has lost its memo or index file cannot be opened, so what is left of it goes file by file.
void removeRemainsOf(os::FileSystem& files, const QString& folder, const TableDefinition& table)
{
    const QString stem = QString::fromStdString(table.name()).toUpper();
    for (const QString& name : files.list(folder)) {
        if (name.toUpper() == stem + ".DBF" || name.toUpper() == stem + ".FPT" || name.toUpper() == stem + ".CDX")
            files.remove(folder + name);
    }
}

/// The rows go in as one step, so an interrupted write leaves an empty table at worst.
template <class Row>
void rewrite(os::FileSystem& files, const QString& path, const TableOf<Row>& table, const std::vector<Row>& rows)
{
    os::makeFolder(path);
    removeRemainsOf(files, path, table);
    TableFolder folder(path, {.files = &files});
    folder.create(table.name(), {table.structure().columns});
    try {
        Transaction transaction(folder, table);
        for (const Row& row : rows)
            transaction.append(table, row);
        transaction.commit();
    } catch (const Failure&) {
        folder.drop(table.name()); // so that the next start tries again
        throw;
    }
}

TableFolder madeFolder(os::FileSystem& files, const QString& path)
{
    os::makeFolder(path);
    return TableFolder(path, {.files = &files});
}

std::vector<AppendixRow> appendixIn(const QString& name)
{
    std::vector<AppendixRow> rows;
    for (const QString& line : linesOf(name)) {
        if (!line.isEmpty())
            rows.push_back(appendixRow(line));
    }
    return rows;
}

} // namespace

std::vector<AppendixRow> builtInAppendix()
{
    return appendixIn("appendix.txt");
}

std::vector<AppendixRow> builtInTenderAppendix()
{
    return appendixIn("tender_appendix.txt");
}

std::vector<ContractCondition> builtInConditions()
{
    std::vector<ContractCondition> clauses;
    for (const QString& paragraph : linesOf("conditions.txt").join('\n').trimmed().split("\n\n")) {
        QStringList lines = paragraph.split('\n');
        if (lines.first().contains('|')) {
            const QString heading = lines.takeFirst();
            clauses.push_back({.itemNo = part(heading, 0), .altDesc = part(heading, 1), .comments = lines.join(' ')});
        } else {
            clauses.back().comments = QString(clauses.back().comments.str() + '\n' + lines.join(' '));
        }
    }
    return clauses;
}

std::vector<CostCode> standardCostCodes()
{
    std::vector<CostCode> codes;
    for (const QString& line : linesOf("cost_codes.txt")) {
        if (!line.isEmpty())
            codes.push_back({.code = line.section(' ', 0, 0), .descrip = line.section(' ', 1)});
    }
    return codes;
}

void writeDefaultTables(os::FileSystem& files, const QString& defaultsFolder, const QDateTime& now)
{
    const QString marker = "BVTCOND.001";
    if (!holds(files, defaultsFolder, {"BVTAPPX.DBF", "BVTAPPX.FPT"}))
        rewrite(files, defaultsFolder, BVTAPPX, builtInAppendix());
    if (!holds(files, defaultsFolder, {"BVTCOND.DBF", "BVTCOND.FPT", marker})) {
        rewrite(files, defaultsFolder, BVTCOND, builtInConditions());
        files.open(defaultsFolder + marker, os::OpenMode::create)
            ->write(0, now.toString("yyyyMMddhh:mm:ss").toStdString());
    }
}

std::optional<TableFolder> defaultsHolding(os::FileSystem& files, const QString& defaultsFolder,
                                           const TableDefinition& table)
{
    if (!holds(files, defaultsFolder, {QString::fromStdString(table.name() + ".DBF")}))
        return std::nullopt;
    return TableFolder(defaultsFolder, {.access = Access::readOnly, .files = &files});
}

std::vector<AppendixRow> defaultAppendix(os::FileSystem& files, const QString& defaultsFolder)
{
    std::vector<AppendixRow> rows;
    if (const auto defaults = defaultsHolding(files, defaultsFolder, BVTAPPX)) {
        for (const auto& row : (*defaults)[BVTAPPX])
            rows.push_back(row);
    }
    return rows;
}

void saveAsDefaults(const TableFolder& db, const QString& defaultsFolder)
{
    TableFolder defaults = madeFolder(*db.options().files, defaultsFolder);
    for (const std::string& table : {BVTPJ.name(), BVTPM.name()}) {
        std::vector<Record> rows;
        for (const auto& row : db[table])
            rows.push_back(row);
        if (!defaults.has(table))
            defaults.create(table, {db.structureOf(table).columns});
        defaults.replaceRows(table, rows);
    }
}

} // namespace borvantis::database
