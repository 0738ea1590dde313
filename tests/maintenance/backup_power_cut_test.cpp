// The power goes at each call that a back-up or a restore makes to the disc in turn; whatever the disc then keeps,
// the back-up folder holds the earlier archive or a whole new one, and the database folder the old database or the
// restored one, whole.

#include "database/rules/lock_file.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/restore.h"
#include "platform/os/folder_swap.h"
#include "platform/os/programs.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/users.h"

#include "support/store/memory_disc.h"
#include "support/tables/test_database.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

using namespace maintenance;

const QString data = "/shared/S042/";
const QString where = "/backups/";

/// The calls at which the power goes: every few dozenth, and each of the last few dozen, where the archives take
/// their places and the date is recorded (every call with BORVANTIS_LONG_TESTS). The very last only shrinks the
/// store's journal, which may fail unseen.
std::vector<std::uint64_t> cutsOf(std::uint64_t calls)
{
    const std::uint64_t stride = qEnvironmentVariableIsSet("BORVANTIS_LONG_TESTS") ? 1 : 25;
    std::vector<std::uint64_t> cuts;
    for (std::uint64_t cut = 1; cut < calls; ++cut) {
        if (cut % stride == 1 || cut + 40 >= calls)
            cuts.push_back(cut);
    }
    return cuts;
}

std::string bytesOf(os::FileSystem& files, const QString& path)
{
    const auto file = files.open(path, os::OpenMode::read);
    if (!file)
        return {};
    std::string bytes(file->size(), '\0');
    bytes.resize(file->read(0, bytes));
    return bytes;
}

void put(os::FileSystem& files, const QString& path, const QByteArray& bytes)
{
    const auto file = files.open(path, os::OpenMode::create);
    file->write(0, bytes.toStdString());
    file->sync();
}

Database openOn(os::FileSystem& files)
{
    return Database(data, {.container = containerName, .files = &files});
}

/// A small database with attachments, written onto the disc and backed up once, so that there is an earlier
/// archive to keep.
void writeFirm(MemoryDisc& disc)
{
    const QTemporaryDir made;
    const QString folder = made.filePath("S042/");
    createEmptyDatabase(folder);
    {
        Database db = openDatabase(folder);
        add(db, BVTPM, {.designator = Text<1>("0"), .code = Text<2>("BK"), .descrip = Text<30>("01/01/2026")});
    }
    {
        Database db = openDatabase(folder);
        add(db, BVTUSER, {.nameRef = Text<8>("ANN"), .superUser = true});
    }
    os::FileSystem& files = disc.station();
    QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        put(files, data + QDir(folder).relativeFilePath(path), file.readAll());
    }
    // An attachment of several deflated pieces, so that the power also goes between them.
    QByteArray drawing(5 << 18, '\0');
    for (qsizetype at = 0; at < drawing.size(); ++at)
        drawing[at] = char((at * 7919) % 251 < 40 ? at % 256 : 'x');
    put(files, data + "Attachments/drawing.dwg", drawing);
    put(files, where + "placeholder", "");
    files.syncFolder(data);
    Database db = openOn(files);
    backUp(db, os::systemPrograms(), {}, where, backupArchiveName(Text<10>("S042")), "10/06/2026");
}

/// Checks the archive's bytes with libzip on the real disc, and gives its names.
QStringList checkedNames(const std::string& bytes)
{
    const QTemporaryDir scratch;
    const QString path = scratch.filePath("copy.zip");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    QStringList names;
    for (const archive::ZipEntry& entry : archive::check(path))
        names << entry.name;
    return names;
}

TEST(BackUpPowerCut, LeavesTheEarlierArchiveOrAWholeNewOne)
{
    MemoryDisc firm;
    writeFirm(firm);
    const QString name = backupArchiveName(Text<10>("S042"));
    os::FileSystem& first = firm.station();
    const std::string earlier = bytesOf(first, where + name);
    ASSERT_FALSE(earlier.empty());
    put(first, data + "Attachments/later.doc", "so that the new back-up differs");

    // How many calls a whole back-up makes.
    std::uint64_t calls = 0;
    {
        MemoryDisc disc(firm);
        os::FileSystem& files = disc.station();
        Database db = openOn(files);
        const std::uint64_t before = disc.calls();
        backUp(db, os::systemPrograms(), {}, where, name, "15/06/2026");
        calls = disc.calls() - before;
        EXPECT_TRUE(checkedNames(bytesOf(files, where + name)).contains("Attachments/later.doc"));
    }
    ASSERT_GT(calls, 50U);

    std::mt19937 chance(42);
    int earlierKept = 0;
    int newKept = 0;
    for (const std::uint64_t cut : cutsOf(calls)) {
        MemoryDisc disc(firm);
        {
            os::FileSystem& files = disc.station();
            Database db = openOn(files);
            disc.faultAt(disc.calls() + cut, MemoryDisc::Fault::die);
            EXPECT_THROW(backUp(db, os::systemPrograms(), {}, where, name, "15/06/2026"), Failure)
                << "cut at call " << cut;
        }
        disc.cutPower(&chance);

        os::FileSystem& after = disc.station();
        const std::string archive = bytesOf(after, where + name);
        if (archive == earlier) {
            ++earlierKept;
        } else {
            ++newKept;
            QStringList names;
            EXPECT_NO_THROW(names = checkedNames(archive)) << "cut at call " << cut;
            EXPECT_TRUE(names.contains("Borvantis.DBC") && names.contains("Attachments/later.doc")) << cut;
        }
        // The database opens, with the date of the back-up that the folder holds or of the one before.
        Database db = openOn(after);
        const QString date = getDescByRef(db, parameter::backup).trimmed();
        EXPECT_TRUE(date == "10/06/2026" || (date == "15/06/2026" && archive != earlier)) << cut;
        // And the next back-up goes through.
        EXPECT_NO_THROW(backUp(db, os::systemPrograms(), {}, where, name, "20/06/2026")) << cut;
        EXPECT_NO_THROW(checkedNames(bytesOf(after, where + name))) << cut;
        EXPECT_EQ(bytesOf(after, data + name), bytesOf(after, where + name)) << cut;
    }
    // The power went both before and after the new archive took the place of the earlier one.
    EXPECT_GT(earlierKept, 0);
    EXPECT_GT(newKept, 0);
}

using Tree = std::map<QString, std::string>;

/// Every file of a database by its path below its folder, with its bytes, but for the journal and the lock file,
/// which an opening makes afresh.
Tree treeOn(os::FileSystem& files, const QString& folder)
{
    Tree tree;
    for (const QString& name : files.listTree(folder)) {
        if (!name.endsWith('/') && name != "JOURNAL.DCJ" && name != database::lockFileName)
            tree[name] = bytesOf(files, folder + name);
    }
    return tree;
}

void restoreOn(os::FileSystem& files, const QString& archive)
{
    Database db = openOn(files);
    restoreDatabase(db, {.nameRef = Text<8>("ANN")}, os::systemPrograms(), {}, archive);
}

TEST(RestorePowerCut, LeavesTheOldDatabaseOrTheRestoredOneWhole)
{
    MemoryDisc firm;
    writeFirm(firm);
    const QString archive = where + backupArchiveName(Text<10>("S042"));
    const QString current = data.chopped(1);
    {
        // Work done since the back-up, which the restore throws away, and a file that the archive lacks, which it
        // keeps.
        os::FileSystem& first = firm.station();
        Database db = openOn(first);
        setDescByRef(db, parameter::dateFormat, Text<30>("US"));
        put(first, data + "Attachments/later.doc", "written after the back-up");
        first.syncFolder(data);
    }
    const Tree old = treeOn(firm.station(), data);

    // What a whole restore leaves, and how many calls it makes.
    Tree restored;
    std::uint64_t calls = 0;
    {
        MemoryDisc disc(firm);
        os::FileSystem& files = disc.station();
        const std::uint64_t before = disc.calls();
        restoreOn(files, archive);
        calls = disc.calls() - before;
        restored = treeOn(files, data);
    }
    ASSERT_NE(restored, old);
    ASSERT_EQ(restored["Attachments/later.doc"], "written after the back-up");
    ASSERT_TRUE(restored.contains("Attachments/drawing.dwg"));
    ASSERT_GT(calls, 50U);

    std::mt19937 chance(7);
    int oldKept = 0;
    int restoredKept = 0;
    for (const std::uint64_t cut : cutsOf(calls)) {
        MemoryDisc disc(firm);
        {
            os::FileSystem& files = disc.station();
            disc.faultAt(disc.calls() + cut, MemoryDisc::Fault::die);
            // A cut while the old folder is cleared away after the exchange goes unseen.
            try {
                restoreOn(files, archive);
            } catch (const Failure&) {
            }
        }
        disc.cutPower(&chance);

        os::FileSystem& after = disc.station();
        os::settleExchange(after, current); // as the next look into the folder does
        const Tree now = treeOn(after, data);
        EXPECT_TRUE(now == old || now == restored) << "cut at call " << cut;
        ++(now == old ? oldKept : restoredKept);
        // And the next restore goes through, and clears away what the one cut short left.
        EXPECT_NO_THROW(restoreOn(after, archive)) << "cut at call " << cut;
        EXPECT_EQ(treeOn(after, data), restored) << "cut at call " << cut;
        EXPECT_EQ(after.kindOf(restoringFolder(current)), os::PathKind::none) << cut;
        EXPECT_EQ(after.kindOf(current + ".swap"), os::PathKind::none) << cut;
    }
    // The power went both before and after the restored database took the old one's place.
    EXPECT_GT(oldKept, 0);
    EXPECT_GT(restoredKept, 0);
}

} // namespace
} // namespace borvantis::test
