#include "maintenance/rules/year_archive.h"

#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "platform/store/transaction.h"
#include "platform/values/failure.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/variations.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace borvantis::maintenance {
namespace {

const QString stampFile = QStringLiteral("ARCHIVE.TXT");
/// The stamp waits under this name in the folder being made, and takes its own name only once the rows have moved.
const QString pendingStamp = QStringLiteral("ARCHIVE.NEW");
const QString journalFile = QStringLiteral("JOURNAL.DCJ");

/// Which parent a row hangs on, and so which year it belongs to.
enum class Parent { order, contract, despatchNote, none };

struct Pass {
    std::string table;
    QString label;
    Parent parent; ///< none for the parents themselves, which go by their own date
    Rows<Record> (*inOrder)(const Rows<Record>& rows);
};

/// Every child before its parent, so that each parent can still be found when its children are moved.
const std::vector<Pass>& passes()
{
    static const std::vector<Pass> all{
        {"BVTODET", "Order Details", Parent::order, [](const Rows<Record>& rows) { return rows.by(tags::BVTODET1); }},
        {"BVTRDET", "Receipt Details", Parent::order, [](const Rows<Record>& rows) { return rows.by(tags::BVTRDET1); }},
        {"BVTRECP", "Receipts", Parent::order, [](const Rows<Record>& rows) { return rows.by(tags::BVTRECP1); }},
        {"BVTORDR", "Orders", Parent::none, [](const Rows<Record>& rows) { return rows.by(tags::BVTORDR4); }},
        {"BVTVARI", "Contract Variations", Parent::contract,
         [](const Rows<Record>& rows) { return rows.by(tags::BVTVARI1); }},
        {"BVTPAYA", "Payments", Parent::contract, [](const Rows<Record>& rows) { return rows.by(tags::BVTPAYA1); }},
        {"BVTAPPX", "Appendices", Parent::contract, [](const Rows<Record>& rows) { return rows.by(tags::BVTAPPX1); }},
        {"BVTCONT", "Contracts", Parent::none, [](const Rows<Record>& rows) { return rows.by(tags::BVTCONT1); }},
        {"BVTDDET", "Despatch Details", Parent::despatchNote,
         [](const Rows<Record>& rows) { return rows.by(tags::BVTDDET1); }},
        {"BVTDESP", "Despatch Notes", Parent::none, [](const Rows<Record>& rows) { return rows.by(tags::BVTDESP1); }},
    };
    return all;
}

void tell(const StepReached& reached, std::string_view step)
{
    if (reached)
        reached(step);
}

void show(const ArchiveProgress& progress, const QString& text)
{
    if (progress)
        progress(text);
}

QString twoDigitName(int twoDigits)
{
    return QString::number(twoDigits).rightJustified(2, '0');
}

QString archivesOf(const QString& databaseFolder)
{
    return os::pathIn(databaseFolder, "Archives");
}

/// Where the archive is written before it takes its place.
QString makingFolder(const QString& databaseFolder, int twoDigits)
{
    return os::pathIn(archivesOf(databaseFolder), twoDigitName(twoDigits) + " (making)");
}

/// The key by which a child names its parent. Text columns are compared without their trailing fill, which for
/// columns of one width is the whole key.
QString keyOf(const Record& row, Parent parent)
{
    switch (parent) {
    case Parent::order: return row.text("OTYPE") + '\x1f' + row.text("ORDERNO");
    case Parent::contract: return row.text("CONTRACT");
    case Parent::despatchNote: return row.text("DESPNO");
    case Parent::none: break;
    }
    return {};
}

/// Whether each parent's own date lies in the year, by the key its children name it with. Where keys repeat, the
/// first in the tag's order stands, as a search by the key finds it.
std::map<QString, bool> parentsOf(const TableFolder& db, Parent parent, int year)
{
    std::map<QString, bool> inYear;
    const auto keep = [&](const Record& row, const QString& key) {
        inYear.try_emplace(key, row.date("DATE").year() == year && !row.date("DATE").isEmpty());
    };
    switch (parent) {
    case Parent::order:
        for (const Record& row : db["BVTORDR"].by(tags::BVTORDR4))
            keep(row, row.text("OTYPE") + '\x1f' + row.text("CODE"));
        break;
    case Parent::contract:
        for (const Record& row : db["BVTCONT"].by(tags::BVTCONT1))
            keep(row, row.text("CODE"));
        break;
    case Parent::despatchNote:
        for (const Record& row : db["BVTDESP"].by(tags::BVTDESP1))
            keep(row, row.text("CODE"));
        break;
    case Parent::none: break;
    }
    return inYear;
}

std::vector<TableName> tableNames()
{
    std::vector<TableName> names;
    for (const Pass& pass : passes())
        names.emplace_back(pass.table);
    return names;
}

void renameSynced(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        throw Failure("Cannot rename " + from + ": " + to + " is there already.");
    if (!QDir().rename(from, to))
        throw Failure("Cannot rename " + from + " to " + to + ".");
    os::syncFileAndFolder(to);
}

/// A name beside the year's folder that nothing holds yet, for an earlier archive of the year to stand under.
QString asideName(const QString& folder, const QDateTime& now)
{
    const QString base = folder + " (replaced " + now.toString("yyyy-MM-dd hh.mm.ss") + ")";
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QString(" %1").arg(n);
    return name;
}

/// Puts an archive whose rows have moved in its place: its stamp takes its name, an earlier archive of the year
/// steps aside, and the folder takes the year's name.
void putInPlace(const QString& making, const QString& year, const QDateTime& now)
{
    const QString pending = os::pathIn(making, pendingStamp);
    if (QFileInfo::exists(pending))
        renameSynced(pending, os::pathIn(making, stampFile));
    QFile::remove(os::pathIn(making, journalFile)); // clear by now: the change has been decided and finished
    if (QFileInfo::exists(year) || QFileInfo(year).isSymLink())
        renameSynced(year, asideName(year, now));
    renameSynced(making, year);
}

/// What a run that died left: an archive whose rows had moved is put in its place, and one whose rows had not is
/// cleared away, since every one of its rows is still live. Opening it settles its half of the change first.
void settle(os::FileSystem* files, const QString& making, const QString& year, const QDateTime& now)
{
    if (!QFileInfo::exists(making) && !QFileInfo(making).isSymLink())
        return;
    if (!os::isRealFolder(making)) {
        os::clearAway(making);
        return;
    }
    bool moved = QFileInfo::exists(os::pathIn(making, stampFile));
    if (!moved) {
        const TableFolder made(making, {.files = files});
        for (const Pass& pass : passes())
            moved = moved || (made.has(pass.table) && !made[pass.table].isEmpty());
    }
    if (moved)
        putInPlace(making, year, now);
    else
        os::clearAway(making);
}

/// The archive's copy of a live table: its columns alike, but no tags and no place in the container.
void makeEmptyCopy(const TableFolder& db, TableFolder& made, const std::string& table)
{
    Structure structure = db.structureOf(table);
    structure.tags.clear();
    made.create(table, structure);
}

} // namespace

QString yearArchiveFolder(const QString& databaseFolder, int twoDigits)
{
    return os::pathIn(archivesOf(databaseFolder), twoDigitName(twoDigits));
}

std::optional<QString> finishedArchive(const QString& databaseFolder, int twoDigits)
{
    const QString stamp = os::pathIn(yearArchiveFolder(databaseFolder, twoDigits), stampFile);
    if (!QFileInfo(stamp).isFile())
        return std::nullopt;
    return QString::fromLatin1(os::readFile(stamp));
}

QString archiveStamp(const QString& userName, const QDateTime& made)
{
    return "Created By :" + userName.leftJustified(8, ' ', true) + "\r\nDate :" + made.toString("dd/MM/yyyy") +
           "\r\nTime :" + made.toString("hh:mm:ss");
}

void archiveYear(Database& db, int twoDigits, const QString& stamp, const QDateTime& now,
                 const ArchiveProgress& progress, const StepReached& reached)
{
    const int year = 2000 + twoDigits;
    const QString folder = db.path();
    const QString yearFolder = yearArchiveFolder(folder, twoDigits);
    const QString making = makingFolder(folder, twoDigits);
    show(progress, "Creating Folders...");
    os::makeRealFolder(archivesOf(folder));
    settle(db.options().files, making, yearFolder, now);
    tell(reached, "settled");

    show(progress, "Creating Archive");
    os::makeRealFolder(making);
    {
        TableFolder made(making, {.files = db.options().files});
        for (const Pass& pass : passes())
            makeEmptyCopy(db, made, pass.table);
        tell(reached, "made");

        Transaction live(db, tableNames());
        Transaction kept(made, tableNames());
        // Each parent table is read once, before any of its rows goes, for all the passes of its children.
        std::map<Parent, std::map<QString, bool>> parentsBy;
        for (const Pass& pass : passes()) {
            if (pass.parent != Parent::none && !parentsBy.contains(pass.parent))
                parentsBy[pass.parent] = parentsOf(db, pass.parent, year);
            const std::map<QString, bool>& parents = parentsBy[pass.parent];
            const QString total = QString::number(db.rowCount(pass.table));
            if (pass.parent == Parent::none)
                show(progress, pass.label + " - Archiving");
            std::size_t visited = 0;
            for (const Stored<Record>& row : pass.inOrder(db[pass.table])) {
                bool belongs = false;
                if (pass.parent == Parent::none) {
                    belongs = !row.date("DATE").isEmpty() && row.date("DATE").year() == year;
                } else {
                    show(progress, QString("%1 %2/%3").arg(pass.label).arg(++visited).arg(total));
                    const auto parent = parents.find(keyOf(row, pass.parent));
                    belongs = parent != parents.end() && parent->second;
                }
                if (belongs) {
                    kept.append(pass.table, row);
                    live.remove(row);
                }
            }
        }
        os::replaceFile(os::pathIn(making, pendingStamp), stamp.toLatin1());
        tell(reached, "gathered");
        // The archive's rows reach the disc before any live row is deleted, and the one decision makes both.
        live.commitWith(kept);
    }
    tell(reached, "moved");
    show(progress, "Archive Created");
    putInPlace(making, yearFolder, now);
    tell(reached, "placed");
    for (const Pass& pass : passes()) {
        show(progress, pass.label + " - Packing");
        db.pack(pass.table);
    }
    tell(reached, "packed");
}

} // namespace borvantis::maintenance
