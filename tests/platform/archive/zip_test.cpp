/*
 * Packs folder trees, reads the archives back and tries archives that must be refused, with other
 * programs as the judge: unzip reads what pack wrote, and a Python script makes the hostile and
 * damaged archives. The fixture keeps two temporary folders, data for what is packed and elsewhere
 * for the archives, so that an archive does not become part of its own input. Tests fill data
 * through put, compare whole trees through treeOf, and match the text of an expected Failure
 * through failureOf.
 */
#include "platform/archive/zip_archive.h"
#include "platform/archive/zip_packing.h"
#include "platform/os/file_system.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <zlib.h>

namespace borvantis::archive {
namespace {

using testing::HasSubstr;

/// Every file and folder under a folder, by its path below it, with a file's content.
std::map<QString, QByteArray> treeOf(const QString& folder)
{
    std::map<QString, QByteArray> tree;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        // The slash tells an empty folder from an empty file, as both have empty content. A link
        // to a folder gets one too, since isDir follows links, but the walk does not enter it.
        tree[entry.isDir() ? name + "/" : name] = entry.isDir() ? QByteArray() : os::readFile(entry.filePath());
    }
    return tree;
}

// Catches Failure alone; another kind of exception passes through and fails the test.
QString failureOf(const std::function<void()>& act)
{
    try {
        act();
    } catch (const Failure& failure) {
        return failure.text();
    }
    // No test looks for this text as a reason, so an act that wrongly succeeds fails the match and
    // says why.
    return "no failure";
}

class ZipTest : public testing::Test {
protected:
    void put(const QString& name, const QByteArray& content) const
    {
        // The folder comes first, so that a name such as "jobs/12.txt" can be written into an
        // empty data folder.
        os::makeFolder(QFileInfo(data.filePath(name)).path());
        os::replaceFile(data.filePath(name), content);
    }

    QTemporaryDir data;
    QTemporaryDir elsewhere;
    QString archive = elsewhere.filePath("DEMO backup.zip");
};

// A back-up is only as good as the restore that some other program could make of it.
TEST_F(ZipTest, PacksAFolderTreeThatUnzipReadsBackWhole)
{
    // Zeros and all other byte values occur, because 13 and 256 share no factor: the values run 0,
    // 13, 26 and so on, and repeat after 256 bytes.
    QByteArray binary(300'000, '\0');
    for (qsizetype at = 0; at < binary.size(); ++at)
        binary[at] = static_cast<char>(at * 13 % 256);
    put("BVTCONT.DBF", binary);
    put("BVTCONT.CDX", "index");
    put("Café déjà.txt", "name in UTF-8");
    put(".hidden", "kept");
    put("TEMPLATES/Letter 1.doc", "letter");
    put("AcrobatFiles/Order 12.pdf", "left out by its path");
    put("AcrobatFiles/notes.txt", "kept");
    put("Attachments/TEMP/scratch.txt", "left out with its folder");
    put("BVTCONT.lck", "left out by its name, whatever its case");
    put("old/BACKUP.ZIP", "left out by its name in any folder");
    os::makeFolder(data.filePath("Empty"));
    // Neither link may reach the archive: the listing below holds no entry for the table's link,
    // nor for /etc or what is in it.
    QFile::link(data.filePath("BVTCONT.DBF"), data.filePath("link to the table"));
    QFile::link("/etc", data.filePath("link to a folder"));
    const QString inside = data.filePath("inside.zip");

    std::vector<std::pair<qint64, qint64>> progress;
    pack(data.path(), inside, {"*.LCK", "temp", "AcrobatFiles/*.pdf", "*.zip"}, [&](qint64 done, qint64 total) {
        progress.push_back({done, total});
    });
    // The archive was written inside the folder that it packs. It moves out here, or treeOf would
    // later count it among the files that should have been restored.
    QFile::rename(inside, archive);

    EXPECT_THAT(test::outputOf("unzip", {"-t", archive}).toStdString(), HasSubstr("No errors detected"));
    // The order matters too: names are sorted with capitals before small letters, and a folder
    // comes before its content. Attachments and old stay as empty folders once what they held is
    // left out.
    const QStringList expected{".hidden",
                               "AcrobatFiles/",
                               "AcrobatFiles/notes.txt",
                               "Attachments/",
                               "BVTCONT.CDX",
                               "BVTCONT.DBF",
                               "Café déjà.txt",
                               "Empty/",
                               "TEMPLATES/",
                               "TEMPLATES/Letter 1.doc",
                               "old/"};
    EXPECT_EQ(test::outputOf("unzip", {"-Z1", archive}).split('\n', Qt::SkipEmptyParts), expected);

    // The lengths of the six files that are packed, 300,000 + 36 = 300,036 bytes. Files left out
    // must not count, or the progress would stop short of its total.
    const qint64 total = binary.size() + 5 + 13 + 4 + 6 + 4;
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(total, total));
    // Pairs compare by their first value first, so this says that the bytes done do not go back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));

    const std::vector<ZipEntry> entries = check(archive);
    EXPECT_EQ(entries.size(), expected.size());
    EXPECT_TRUE(std::ranges::any_of(
        entries, [&](const ZipEntry& entry) { return entry.name == "BVTCONT.DBF" && entry.size == binary.size(); }));

    const QTemporaryDir restored;
    unpack(archive, restored.filePath("DEMO"));
    std::map<QString, QByteArray> tree = treeOf(data.path());
    // What pack left out is taken from the expected tree. The names follow treeOf, hence the slash
    // after the link to a folder.
    for (const char* gone : {"AcrobatFiles/Order 12.pdf", "Attachments/TEMP/", "Attachments/TEMP/scratch.txt",
                             "BVTCONT.lck", "old/BACKUP.ZIP", "link to the table", "link to a folder/"})
        tree.erase(gone);
    EXPECT_EQ(treeOf(restored.filePath("DEMO")), tree);
}

// A large table is deflated in pieces by several workers and joined into one stream: the archive must read back
// whole by another program, and be no larger than if it had been deflated in one piece.
TEST_F(ZipTest, ATableDeflatedInPiecesSideBySideIsWholeAndAsSmall)
{
    // Rows that differ in their numbers but share their words, added until there are at least
    // 3,500,000 bytes.
    QByteArray table;
    for (int row = 0; table.size() < 3'500'000; ++row)
        table += QString(" %1 ACME SCAFFOLDING LTD   %2 Unit %3, Riverside Way   %4.50 ")
                     .arg(row, 8)
                     .arg(row % 97, 4)
                     .arg(row % 313)
                     .arg(row * 37 % 100'000, 8)
                     .toLatin1();
    put("BVTCONT.DBF", table);
    put("EXACT.FPT", QByteArray(2 << 20, 'm')); // ends where a piece ends
    put("EMPTY.CDX", "");
    packThrough(os::localFileSystem(), data.path(), archive, {.workers = 4});

    EXPECT_THAT(test::outputOf("unzip", {"-t", archive}).toStdString(), HasSubstr("No errors detected"));
    // With EXPECT_TRUE a mismatch reports just false; EXPECT_EQ would print both tables.
    EXPECT_TRUE(test::outputOf("unzip", {"-p", archive, "BVTCONT.DBF"}).toLatin1() == table);
    EXPECT_EQ(test::outputOf("unzip", {"-p", archive, "EXACT.FPT"}).size(), 2 << 20);
    // The size of 3 counts the empty file as well, which must keep its entry though it has nothing
    // to deflate.
    EXPECT_EQ(checkThrough(os::localFileSystem(), archive, 3).size(), 3);

    // In and out: compressBound gives the room that the worst case needs, and compress2 replaces
    // it with the length that it wrote.
    uLongf whole = compressBound(uLong(table.size()));
    std::vector<Bytef> deflated(whole);
    ASSERT_EQ(compress2(deflated.data(), &whole, reinterpret_cast<const Bytef*>(table.data()), uLong(table.size()), 6),
              Z_OK);
    // The table is packed again by itself, so that the archive's size can be set against that one
    // stream.
    const QTemporaryDir alone;
    os::replaceFile(alone.filePath("BVTCONT.DBF"), table);
    packThrough(os::localFileSystem(), alone.path(), elsewhere.filePath("alone.zip"), {.workers = 4});
    // One hundredth and 200 bytes are allowed for joining the pieces and for the zip's own
    // records: a stream of 1,000,000 bytes would allow just under 1,010,200.
    EXPECT_LT(QFileInfo(elsewhere.filePath("alone.zip")).size(), qint64(whole) * 101 / 100 + 200);
}

TEST_F(ZipTest, AFailedPackLeavesTheArchiveThatWasThere)
{
    // Not a zip, and it need not be: a failed pack must leave these very bytes.
    os::replaceFile(archive, "last week's back-up");
    EXPECT_THAT(failureOf([&] { pack(data.filePath("missing"), archive); }).toStdString(), HasSubstr("not there"));
    // The data folder exists but is still empty here, so this is a different refusal from the one
    // for a missing folder.
    EXPECT_THAT(failureOf([&] { pack(data.path(), archive); }).toStdString(), HasSubstr("nothing to pack"));
    // A file that goes while the archive is written, as when another program takes it away.
    put("BVTCONT.CDX", "index");
    put("BVTCONT.DBF", "rows");
    // Waiting until some bytes are done means that the packing has begun, so the table is missed
    // midway and not at the start.
    const auto removeTheTable = [&](qint64 done, qint64) {
        if (done > 0)
            QFile::remove(data.filePath("BVTCONT.DBF"));
    };
    EXPECT_THAT(failureOf([&] { pack(data.path(), archive, {}, removeTheTable); }).toStdString(),
                HasSubstr("DEMO backup.zip"));
    EXPECT_EQ(os::readFile(archive), "last week's back-up");
    // A half-written archive left beside the old one would show up here, even under a hidden name.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"DEMO backup.zip"});

    // The callback deleted the table, so it is put back; the same call then replaces the old file,
    // which shows that the failures left nothing in its way.
    put("BVTCONT.DBF", "rows");
    pack(data.path(), archive);
    EXPECT_EQ(check(archive).size(), 2);
}

// What is unpacked may come from the web or from a stranger's disc: it must never write outside its folder.
TEST_F(ZipTest, RefusesAHostileArchiveWholeBeforeWritingAnything)
{
    test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/archive/hostile_zips.py"), elsewhere.path()});
    for (const auto& [name, reason] : {std::pair{"climbs.zip", "climbs out"},
                                       {"climbs-inside.zip", "climbs out"},
                                       {"absolute.zip", "outside the folder"},
                                       {"drive.zip", "outside the folder"},
                                       {"backslash.zip", "outside the folder"},
                                       {"link.zip", "link or a device"},
                                       {"device.zip", "link or a device"},
                                       {"fifo.zip", "link or a device"}}) {
        // Each archive gets its own empty target, and "in" does not exist yet, so its absence
        // afterwards shows that the refusal came before the first write.
        const QTemporaryDir target;
        const QString hostile = elsewhere.filePath(name);
        EXPECT_THAT(failureOf([&] { unpack(hostile, target.filePath("in")); }).toStdString(), HasSubstr(reason))
            << name;
        EXPECT_FALSE(QFile::exists(target.filePath("in"))) << name;
        // A path that climbs one level out of "in" would land here.
        EXPECT_FALSE(QFile::exists(target.filePath("evil.txt"))) << name;
    }
    EXPECT_FALSE(QFile::exists("/tmp/evil.txt"));

    // A link already in the folder would carry what is unpacked elsewhere.
    put("jobs/12.txt", "job");
    pack(data.path(), archive);
    const QTemporaryDir target;
    // The name "jobs" in the target leads to the elsewhere folder, so writing jobs/12.txt by its
    // path would put 12.txt there.
    QFile::link(elsewhere.path(), target.filePath("jobs"));
    EXPECT_THAT(failureOf([&] { unpack(archive, target.path()); }).toStdString(), HasSubstr("through a link"));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("12.txt")));
}

TEST_F(ZipTest, ExtractsOneFileAndNothingElse)
{
    test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/archive/hostile_zips.py"), elsewhere.path()});
    const QTemporaryDir target;
    const QString taken = target.filePath("taken");
    // The archive also holds a link, for which unpack refuses it whole; extract judges the entry
    // that was asked for.
    EXPECT_TRUE(extract(elsewhere.filePath("link.zip"), "ok.txt", taken));
    EXPECT_EQ(os::readFile(taken), "harmless");
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"taken"});

    // A name that is not in the archive is an ordinary answer, false. An entry that is there but
    // cannot be taken is a Failure.
    EXPECT_FALSE(extract(elsewhere.filePath("link.zip"), "missing.txt", target.filePath("missing")));
    EXPECT_THAT(
        failureOf([&] { extract(elsewhere.filePath("link.zip"), "passwords", target.filePath("link")); }).toStdString(),
        HasSubstr("link or a device"));
    EXPECT_THAT(failureOf([&] {
                    extract(elsewhere.filePath("damaged.zip"), "BVTCONT.DBF", target.filePath("rows"));
                }).toStdString(),
                HasSubstr("BVTCONT.DBF is damaged"));
    // Neither the refused link nor the damaged table has left a file behind, not even a partial
    // one.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"taken"});
}

TEST_F(ZipTest, FindsADamagedEntryByItsCrc)
{
    test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/archive/hostile_zips.py"), elsewhere.path()});
    const QString damaged = elsewhere.filePath("damaged.zip");
    EXPECT_THAT(failureOf([&] { check(damaged); }).toStdString(), HasSubstr("BVTCONT.DBF is damaged"));
    EXPECT_THAT(failureOf([&] { unpack(damaged, data.path()); }).toStdString(), HasSubstr("BVTCONT.DBF is damaged"));
    // The damage is found while the entry is unpacked, and the file must not stay under its real
    // name.
    EXPECT_FALSE(QFile::exists(data.filePath("BVTCONT.DBF")));

    os::replaceFile(archive, "not a zip at all");
    // Any Failure will do here, as the wording is not what is tested.
    EXPECT_NE(failureOf([&] { check(archive); }), "no failure");
}

// A few bytes that inflate to far more than they declare would fill the disc beside the database before any
// check at the end of the entry could refuse them.
TEST_F(ZipTest, StopsAnEntryThatHoldsMoreThanItDeclares)
{
    test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/archive/hostile_zips.py"), elsewhere.path()});
    const QString bomb = elsewhere.filePath("bomb.zip");
    // The highest count of bytes reported, which shows how far the inflating went before it
    // stopped.
    qint64 mostDone = 0;
    const auto noted = [&](qint64 done, qint64) { mostDone = std::max(mostDone, done); };
    const QTemporaryDir target;
    EXPECT_THAT(failureOf([&] { unpack(bomb, target.path(), noted); }).toStdString(),
                HasSubstr("HUGE.DBF holds more than the 1024 bytes that it declares"));
    // The entry declares 1024 bytes and may run past them by 8 at the most; one inflated to its
    // end and refused afterwards would have reported far more.
    EXPECT_LE(mostDone, 1024 + 8);
    EXPECT_FALSE(QFile::exists(target.filePath("HUGE.DBF")));
    EXPECT_THAT(failureOf([&] { extract(bomb, "HUGE.DBF", target.filePath("huge"), noted); }).toStdString(),
                HasSubstr("holds more than"));
    EXPECT_FALSE(QFile::exists(target.filePath("huge")));
    // Reading without writing keeps to the same limit.
    EXPECT_THAT(failureOf([&] { check(bomb); }).toStdString(), HasSubstr("holds more than"));
}

} // namespace
} // namespace borvantis::archive
