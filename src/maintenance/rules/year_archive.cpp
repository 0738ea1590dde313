#include "maintenance/rules/year_archive.h"

#include "maintenance/rules/data_rights.h"
#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "platform/store/transaction.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/variations.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <set>

namespace borvantis::maintenance {
namespace {

const QString stampFile = QStringLiteral("ARCHIVE.TXT");
/// The stamp waits under this name in the folder being made, and takes its own name only once the rows have moved.
const QString pendingStamp = QStringLiteral("ARCHIVE.NEW");
const QString journalFile = QStringLiteral("JOURNAL.DCJ");

/// The three kinds of record that a year is made of, each with the rows that hang on it.
enum class Parent { order, contract, despatchNote };

struct Pass {
    std::string table;
    QString label;
    bool isParent; ///< goes by its own date; the others follow their parent's
    Rows<Record> (*inOrder)(const Rows<Record>& rows);
};

/// A kind of record with what hangs on it: every child before the parent, which comes last, so that each parent can
/// still be found when its children are gathered.
struct Family {
    Parent parent;
    std::vector<Pass> passes;
};

const std::vector<Family>& families()
{
    static const std::vector<Family> all{
        {Parent::order,
         {
             {"BVTODET", "Order Details", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTODET1); }},
             {"BVTRDET", "Receipt Details", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTRDET1); }},
             {"BVTRECP", "Receipts", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTRECP1); }},
             {"BVTORDR", "Orders", true, [](const Rows<Record>& rows) { return rows.by(tags::BVTORDR4); }},
         }},
        {Parent::contract,
         {
             {"BVTVARI", "Contract Variations", false,
              [](const Rows<Record>& rows) { return rows.by(tags::BVTVARI1); }},
             {"BVTPAYA", "Payments", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTPAYA1); }},
             {"BVTAPPX", "Appendices", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTAPPX1); }},
             {"BVTCONT", "Contracts", true, [](const Rows<Record>& rows) { return rows.by(tags::BVTCONT1); }},
         }},
        {Parent::despatchNote,
         {
             {"BVTDDET", "Despatch Details", false, [](const Rows<Record>& rows) { return rows.by(tags::BVTDDET1); }},
             {"BVTDESP", "Despatch Notes", true, [](const Rows<Record>& rows) { return rows.by(tags::BVTDESP1); }},
         }},
    };
    return all;
}

/// The ten tables, in the order in which they are visited and packed.
std::vector<const Pass*> passes()
{
    std::vector<const Pass*> all;
    for (const Family& family : families()) {
        for (const Pass& pass : family.passes)
            all.push_back(&pass);
    }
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

bool isThere(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool isInYear(const Date& date, int year)
{
    return !date.isEmpty() && date.year() == year;
}

/// The key of the record that a row goes with: a child's parent, as the child names it, or a parent itself. Text
/// columns are compared without their trailing fill, which for columns of one width is the whole key.
QString keyOf(const Record& row, Parent parent, bool isParent)
{
    switch (parent) {
    case Parent::order: return row.text("OTYPE") + '\x1f' + row.text(isParent ? "CODE" : "ORDERNO");
    case Parent::contract: return row.text(isParent ? "CODE" : "CONTRACT");
    case Parent::despatchNote: return row.text(isParent ? "CODE" : "DESPNO");
    }
    return {};
}

/// The keys of the parents dated in the year. Where keys repeat, the first in the tag's order stands, as a search by
/// the key finds it; the tag is on the key itself, so repeats come together.
std::set<QString> parentsInYear(const TableFolder& db, const Family& family, int year)
{
    const Pass& pass = family.passes.back();
    std::set<QString> inYear;
    std::optional<QString> previous;
    for (const Record& row : pass.inOrder(db[pass.table])) {
        QString key = keyOf(row, family.parent, true);
        if (key == previous)
            continue;
        if (isInYear(row.date("DATE"), year))
            inYear.insert(key);
        previous = std::move(key);
    }
    return inYear;
}

/// The rows of one family that belong to the year, by table and in each table's order, each with the key of the
/// record that it goes with. Row numbers stand until the tables are packed, which is after every part has moved.
struct Gathered {
    std::map<QString, std::size_t> keys; ///< how many rows go with each key, then the part that each key is in
    std::vector<std::vector<std::pair<const QString*, RowNumber>>> rows; ///< by pass
};

Gathered gathered(const TableFolder& db, const Family& family, int year, const ArchiveProgress& progress)
{
    const std::set<QString> parents = parentsInYear(db, family, year);
    Gathered found;
    found.rows.resize(family.passes.size());
    for (std::size_t at = 0; at < family.passes.size(); ++at) {
        const Pass& pass = family.passes[at];
        const QString total = QString::number(db.rowCount(pass.table));
        if (pass.isParent)
            show(progress, pass.label + " - Archiving");
        std::size_t visited = 0;
        for (const Stored<Record>& row : pass.inOrder(db[pass.table])) {
            if (!pass.isParent)
                show(progress, QString("%1 %2/%3").arg(pass.label).arg(++visited).arg(total));
            QString key = keyOf(row, family.parent, pass.isParent);
            if (pass.isParent ? !isInYear(row.date("DATE"), year) : !parents.contains(key))
                continue;
            const auto counted = found.keys.try_emplace(std::move(key), 0).first;
            ++counted->second;
            found.rows[at].emplace_back(&counted->first, row.rowNumber);
        }
    }
    return found;
}

/// Each part of the year's move: the rows of some records with all that hangs on them, by pass and in order.
using Part = std::vector<std::pair<std::size_t, RowNumber>>;

/// Splits the family's rows into parts of about `partRows` rows. A record is never split from the rows that hang on
/// it, so that between two parts every order, contract and despatch note stands whole in the registers or in the
/// archive, as if the year had held only the records that have moved.
std::vector<Part> parted(Gathered& found, std::size_t partRows)
{
    std::size_t part = 0;
    std::size_t inPart = 0;
    for (auto& [key, count] : found.keys) {
        if (inPart > 0 && inPart + count > partRows) {
            ++part;
            inPart = 0;
        }
        inPart += std::exchange(count, part);
    }
    std::vector<Part> parts(found.keys.empty() ? 0 : part + 1);
    for (std::size_t pass = 0; pass < found.rows.size(); ++pass) {
        for (const auto& [key, row] : found.rows[pass])
            parts[found.keys.at(*key)].emplace_back(pass, row);
    }
    return parts;
}

/// Moves one part as one change across the two folders: the archive's rows reach the disc before any live row is
/// deleted, and one write of the database's journal decides both.
void move(Database& db, TableFolder& made, const Family& family, const Part& part)
{
    std::vector<TableName> names;
    for (const Pass& pass : family.passes)
        names.emplace_back(pass.table);
    Transaction live(db, names);
    Transaction kept(made, names);
    for (const auto& [pass, number] : part) {
        const std::string& table = family.passes[pass].table;
        // The database is held alone, so a row gathered is still there.
        if (const auto row = live.reread(Stored<Record>{db.blank(table), number})) {
            kept.append(table, *row);
            live.remove(*row);
        }
    }
    live.commitWith(kept);
}

/// The archive's copy of a live table: its columns alike, but no tags and no place in the container.
void makeEmptyCopy(const TableFolder& db, TableFolder& made, const std::string& table)
{
    Structure structure = db.structureOf(table);
    structure.tags.clear();
    made.create(table, structure);
}

/// Moves what of the year is still live into the folder being made, a part at a time. The same call finishes the move
/// of a run that died, since what that run moved is no longer live.
void moveYear(Database& db, const QString& making, int year, std::size_t partRows, bool& moved,
              const ArchiveProgress& progress, const StepReached& reached)
{
    TableFolder made(making, {.files = db.options().files});
    for (const Pass* pass : passes()) {
        if (!made.has(pass->table))
            makeEmptyCopy(db, made, pass->table);
    }
    tell(reached, "made");
    for (const Family& family : families()) {
        Gathered found = gathered(db, family, year, progress);
        for (const Part& part : parted(found, partRows)) {
            move(db, made, family, part);
            moved = true;
            tell(reached, "part");
        }
        // What was read of the family's tables is done with, and ten tables' worth would crowd out the packing.
        for (const Pass& pass : family.passes)
            db.close(pass.table);
    }
}

/// Whether a folder being made holds rows that have left the registers, or the stamp that says that all have.
bool holdsMovedRows(const Database& db, const QString& making)
{
    if (QFileInfo::exists(os::pathIn(making, stampFile)))
        return true;
    // Opening it settles its half of a part that was cut short.
    const TableFolder made(making, {.files = db.options().files});
    for (const Pass* pass : passes()) {
        if (made.has(pass->table) && !made[pass->table].isEmpty())
            return true;
    }
    return false;
}

void renameSynced(const QString& from, const QString& to)
{
    if (isThere(to))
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
    for (int n = 2; isThere(name); ++n)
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
    QFile::remove(os::pathIn(making, journalFile)); // clear by now: every part has been decided and finished
    if (isThere(year))
        renameSynced(year, asideName(year, now));
    renameSynced(making, year);
}

/// The years whose archive a run that died was making.
std::vector<int> yearsBeingMade(const QString& databaseFolder)
{
    static const QRegularExpression making("^(\\d\\d) \\(making\\)$");
    std::vector<int> years;
    const QDir archives(archivesOf(databaseFolder));
    for (const QString& name : archives.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (const auto match = making.match(name); match.hasMatch())
            years.push_back(match.captured(1).toInt());
    }
    return years;
}

/// Finishes the archive of another year that a run that died was making, so that no year stays split between the
/// registers and its archive; one that had moved nothing is cleared away.
void finishEarlierRun(Database& db, int twoDigits, const QString& stamp, const QDateTime& now, std::size_t partRows,
                      bool& moved, const ArchiveProgress& progress)
{
    const QString making = makingFolder(db.path(), twoDigits);
    if (!os::isRealFolder(making) || !holdsMovedRows(db, making)) {
        os::clearAway(making);
        return;
    }
    moved = true;
    if (!QFileInfo::exists(os::pathIn(making, pendingStamp)) && !QFileInfo::exists(os::pathIn(making, stampFile)))
        os::replaceFile(os::pathIn(making, pendingStamp), stamp.toLatin1());
    moveYear(db, making, 2000 + twoDigits, partRows, moved, progress, {});
    putInPlace(making, yearArchiveFolder(db.path(), twoDigits), now);
}

/// Makes the folder for this run's archive, or takes over the one that an earlier run of the same year was making
/// when it died, whose rows have left the registers and so are part of this run's. This run's stamp replaces its.
/// Returns whether it holds any moved rows.
bool startMaking(const Database& db, const QString& making, const QString& stamp)
{
    if (isThere(making) && !os::isRealFolder(making))
        os::clearAway(making);
    os::makeRealFolder(making);
    const bool held = holdsMovedRows(db, making);
    // Gone before the new stamp is there, so that the folder never says that it is finished while rows may follow.
    if (QFileInfo::exists(os::pathIn(making, stampFile)) && !QFile::remove(os::pathIn(making, stampFile)))
        throw Failure("Cannot remove " + os::pathIn(making, stampFile) + ".");
    os::replaceFile(os::pathIn(making, pendingStamp), stamp.toLatin1());
    return held;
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

void archiveYear(Database& db, const User& acting, int twoDigits, const QString& stamp, const QDateTime& now,
                 const ArchiveProgress& progress, const StepReached& reached, std::size_t partRows)
{
    requireDataManager(db, acting, onlySuperUsersArchive);
    const QString folder = db.path();
    const QString making = makingFolder(folder, twoDigits);
    int inHand = twoDigits;
    bool moved = false;  // whether rows wait in a folder being made, should the run stop
    bool placed = false; // whether only the packing is left
    try {
        show(progress, "Creating Folders...");
        os::makeRealFolder(archivesOf(folder));
        for (const int earlier : yearsBeingMade(folder)) {
            if (earlier != twoDigits)
                finishEarlierRun(db, inHand = earlier, stamp, now, partRows, moved, progress);
            inHand = twoDigits;
            moved = false;
        }
        tell(reached, "settled");

        show(progress, "Creating Archive");
        moved = startMaking(db, making, stamp);
        moveYear(db, making, 2000 + twoDigits, partRows, moved, progress, reached);
        tell(reached, "moved");
        show(progress, "Archive Created");
        putInPlace(making, yearArchiveFolder(folder, twoDigits), now);
        placed = true;
        tell(reached, "placed");
        for (const Pass* pass : passes()) {
            show(progress, pass->label + " - Packing");
            db.pack(pass->table);
        }
    } catch (const Failure& failure) {
        const QString year = QString::number(2000 + inHand);
        if (placed)
            throw ArchiveUnfinished("The archive of " + year +
                                    " was made, but the registers could not be packed; the next archive packs "
                                    "them.\n\n" +
                                    failure.text());
        if (moved)
            throw ArchiveUnfinished("The archive of " + year +
                                    " was not finished. The records moved so far are kept, and creating an archive "
                                    "again finishes it.\n\n" +
                                    failure.text());
        throw;
    }
    tell(reached, "packed");
}

} // namespace borvantis::maintenance
