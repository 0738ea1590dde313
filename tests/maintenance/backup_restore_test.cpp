#include "database/rules/lock_file.h"
#include "database/rules/version.h"
#include "maintenance/rules/data_rights.h"
#include "maintenance/rules/restore.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/store/errors.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/users.h"

#include "support/os/run_program.h"
#include "support/tables/test_database.h"
#include "support/values/checkout.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace borvantis::test {
namespace {

using namespace maintenance;
using testing::HasSubstr;

using Tree = std::map<QString, QByteArray>;

/// Every file below a folder by its path there, with its bytes; the marks that a killed program leaves are not the
/// data, and neither is the store's journal, which an opening makes afresh, nor the copy of the last back-up.
Tree treeOf(const QString& folder, bool withMarks = true)
{
    Tree tree;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (!withMarks && (name == database::lockFileName || name == "JOURNAL.DCJ" ||
                           name.contains("(Borvantis).ZIP", Qt::CaseInsensitive)))
            continue;
        QFile file(path);
        tree[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return tree;
}

/// The files that differ between two trees, for a readable failure.
QStringList differences(const Tree& left, const Tree& right)
{
    QStringList names;
    for (const auto& [name, bytes] : left) {
        if (!right.contains(name) || right.at(name) != bytes)
            names << name;
    }
    for (const auto& [name, bytes] : right) {
        if (!left.contains(name))
            names << name;
    }
    return names;
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator walk(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString target = to + '/' + QDir(from).relativeFilePath(entry.filePath());
        entry.isDir() ? (void)QDir().mkpath(target) : (void)QFile::copy(entry.filePath(), target);
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString lastBackUp(const QString& folder)
{
    return getDescByRef(openDatabase(folder), parameter::backup).trimmed();
}

/// A database with memos and tags, attachments, a year's archive, a PDF request and a user's mark, and a back-up
/// folder beside it.
class BackUpAndRestore : public testing::Test {
protected:
    BackUpAndRestore()
    {
        createEmptyDatabase(data);
        {
            Database db = openDatabase(data);
            add(db, BVTPM,
                {.designator = Text<1>("0"), .code = Text<2>("BK"), .descrip = Text<30>("01/01/2026"), .flag = true});
            add(db, BVTPM,
                {.designator = Text<1>("0"), .code = Text<2>("-5"), .notes = Memo("ann@example.com\nben@example.com")});
        }
        {
            Database db = openDatabase(data);
            add(db, BVTUSER, {.nameRef = Text<8>("ANN"), .superUser = true});
            add(db, BVTUSER, {.nameRef = Text<8>("BEN"), .signatory = true});
        }
        writeFile(data + "Attachments/letter.doc", "a letter");
        writeFile(data + "Archives/2019/ARCHIVE.TXT", "2019");
        writeFile(data + "AcrobatFiles/C1.REQ", "");
        writeFile(data + "Users/ANN", "");
        QDir().mkpath(where);
    }

    /// As the back-up form does it, holding the database for itself alone.
    void backUpNow(const QString& date = "15/06/2026", const ZipProgram& zip = {}, const StepReached& reached = {})
    {
        database::isLocked(data); // as the form does, clearing away the lock file of a run that died
        database::LockedDatabase db(os::localFileSystem(), data);
        backUp(db, os::systemPrograms(), zip, where, name, date, {}, reached);
    }

    /// As the restore form does it, by ANN, a superuser, unless told otherwise.
    void restoreNow(const QString& archive, const ZipProgram& zip = {}, const StepReached& reached = {},
                    const User& acting = {.nameRef = Text<8>("ANN")}, const archive::ZipProgress& progress = {})
    {
        database::isLocked(data);
        database::LockedDatabase db(os::localFileSystem(), data);
        restoreDatabase(db, acting, os::systemPrograms(), zip, archive, progress, reached);
    }

    /// Runs the work in another process, which dies at the step as in a power cut. True if it got there.
    static bool diesAt(std::string_view step, const std::function<void(const StepReached&)>& work)
    {
        const pid_t child = fork();
        if (child == 0) {
            try {
                work([step](std::string_view reached) {
                    if (reached == step)
                        _exit(0);
                });
            } catch (...) {
            }
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    QTemporaryDir root;
    QString data = root.filePath("S042/");
    QString where = root.filePath("backups/");
    QString name = backupArchiveName(Text<10>("S042"));
    QString archive = where + name;
};

TEST_F(BackUpAndRestore, NamesTheArchiveSafelyAndFindsItInEitherCase)
{
    EXPECT_EQ(backupArchiveName(Text<10>("S042      ")), "S042(Borvantis).ZIP");
    EXPECT_EQ(backupArchiveName(Text<10>("../a\\b:c\n")), ".._a_b_c_(Borvantis).ZIP");
    EXPECT_EQ(backupArchiveName(Text<10>("..")), "__(Borvantis).ZIP");
    writeFile(where + "S042(Borvantis).zip", "old");
    EXPECT_EQ(archiveIn(where, name), where + "S042(Borvantis).zip");
    backUpNow(); // written as ".ZIP" all the same, and found before the older one
    EXPECT_NO_THROW(archive::check(where + name));
    EXPECT_EQ(archiveIn(where, name), where + name);
    EXPECT_EQ(os::readFile(where + "S042(Borvantis).zip"), "old");
    EXPECT_TRUE(liesWithin(data + "Attachments/", data));
    EXPECT_TRUE(liesWithin(data.toLower(), data));
    EXPECT_FALSE(liesWithin(root.path() + '/', data));
}

TEST_F(BackUpAndRestore, HoldsTheDataButNotTheMarksAndRecordsTheDate)
{
    backUpNow();
    QStringList names;
    for (const archive::ZipEntry& entry : archive::check(archive))
        names << entry.name;
    EXPECT_TRUE(names.contains("Borvantis.DBC") && names.contains("BVTPM.FPT") && names.contains("BVTPM.CDX"));
    EXPECT_TRUE(names.contains("Attachments/letter.doc") && names.contains("Archives/2019/ARCHIVE.TXT"));
    for (const QString& name : names) {
        EXPECT_FALSE(name.startsWith("Users/") && name != "Users/") << name.toStdString();
        EXPECT_FALSE(name.startsWith("AcrobatFiles/") && name != "AcrobatFiles/") << name.toStdString();
        EXPECT_NE(name, "LOCKED.DCT");
        EXPECT_NE(name, "JOURNAL.DCJ");
    }
    EXPECT_EQ(lastBackUp(data), "15/06/2026");
    EXPECT_FALSE(QFile::exists(archive + ".part"));
}

TEST_F(BackUpAndRestore, TheArchiveStaysInTheDatabaseFolderUntilTheNextBackUpOrRestore)
{
    backUpNow("10/06/2026");
    EXPECT_EQ(os::readFile(data + name), os::readFile(archive));
    writeFile(data + "Attachments/later.doc", "so that the next back-up differs");
    backUpNow("15/06/2026");
    // The copy in the database folder is replaced by the new one, and the one before it is not packed into it.
    EXPECT_EQ(os::readFile(data + name), os::readFile(archive));
    QStringList names;
    for (const archive::ZipEntry& entry : archive::check(archive))
        names << entry.name;
    EXPECT_TRUE(names.contains("Attachments/later.doc"));
    EXPECT_FALSE(names.contains(name));
    EXPECT_FALSE(QFile::exists(data + name + ".part"));
    // A restore leaves the copy of the archive that it restored.
    const QByteArray restored = os::readFile(archive);
    QFile::remove(data + name);
    restoreNow(archive);
    EXPECT_EQ(os::readFile(data + name), restored);
}

TEST_F(BackUpAndRestore, ARestoredDatabaseWasLastBackedUpWhenItsArchiveWasMade)
{
    backUpNow("10/06/2026");
    // Its tables were packed before the back-up's date was recorded, so they hold the date of the one before.
    restoreNow(archive);
    EXPECT_EQ(lastBackUp(data), "10/06/2026");
}

TEST_F(BackUpAndRestore, ARestoreKeepsTheUsersOwnFilesBesideTheDatabase)
{
    backUpNow();
    // Written beside the database after its back-up: only the store's own kinds of file are the archive's to replace,
    // judged by the last ending of the name, as the disc's own kinds of file are.
    // Nor is another database's archive kept here, which a back-up leaves out: only this one's copy is replaced.
    const QStringList users = {"notes.bak.txt", "minutes.cdx.txt",          "site.dbc.html",       "plan.fpt.pdf",
                               "LETTER.TXT",    "copy of " + name + ".txt", "OTHER(Borvantis).ZIP"};
    const QStringList stores = {"STALE.BAK", "OLD.TBK", "GONE.DBF", "GONE.FPT", "GONE.CDX"};
    for (const QString& file : users + stores)
        writeFile(data + file, file.toUtf8());
    restoreNow(archive);
    for (const QString& file : users)
        EXPECT_EQ(treeOf(data)[file], file.toUtf8()) << file.toStdString();
    for (const QString& file : stores)
        EXPECT_FALSE(QFileInfo::exists(data + file)) << file.toStdString();
}
TEST_F(BackUpAndRestore, ADatabaseNamedByARelativeFolderIsBackedUp)
{
    // As the sample writer and a workstation's list of databases may name it.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    try {
        database::LockedDatabase db(os::localFileSystem(), "S042/");
        backUp(db, os::systemPrograms(), {}, "backups/", name, "15/06/2026");
    } catch (const Failure& failure) {
        ADD_FAILURE() << failure.text().toStdString();
    }
    QDir::setCurrent(before);
    QStringList names;
    for (const archive::ZipEntry& entry : archive::check(archive))
        names << entry.name;
    EXPECT_TRUE(names.contains("Borvantis.DBC") && names.contains("Attachments/letter.doc"))
        << names.join(", ").toStdString();
    EXPECT_EQ(lastBackUp(data), "15/06/2026");
}

TEST_F(BackUpAndRestore, TheBackUpAndTheRestoreRefuseTheSameFolders)
{
    writeFile(root.filePath("other/Borvantis.DBC"), "another database");
    QFile::link(data + "Attachments", root.filePath("to attachments"));
    const QString same[] = {"Current and Back-Up Paths are the same!",
                            "Current and Path to Restore From are the same!"};
    const QString held[] = {"Unable to Back-Up data because Borvantis Database Exists in Back-Up Path.\n\nSELECT AN "
                            "ALTERNATIVE BACK-UP PATH AND RETRY.",
                            "Borvantis Database Exists in Path to Restore From"};
    const struct {
        QString chosen;
        const QString* refusal; ///< by use, or null where the folder is taken
    } cases[] = {
        {where, nullptr},
        {root.path(), nullptr}, // the folder above the database
        {data, same},
        {data.toLower() + "Attachments", same},
        {root.filePath("to attachments"), same}, // inside, by way of a link
        {root.filePath("other"), held},
        {"  ", held}, // no folder names the database's own
    };
    for (const auto& [chosen, refusal] : cases) {
        for (const FolderUse use : {FolderUse::backUp, FolderUse::restore}) {
            const int by = use == FolderUse::backUp ? 0 : 1;
            try {
                const QString folder = checkedFolder(use, chosen, data);
                EXPECT_EQ(refusal, nullptr) << chosen.toStdString();
                EXPECT_EQ(folder, os::withClosingSlash(chosen));
            } catch (const FolderRefused& refused) {
                ASSERT_NE(refusal, nullptr) << chosen.toStdString();
                EXPECT_EQ(refused.text(), refusal[by]) << chosen.toStdString();
            }
        }
    }
}

TEST_F(BackUpAndRestore, AFailedBackUpKeepsThePreviousArchiveAndTheDate)
{
    backUpNow("10/06/2026");
    const QByteArray previous = treeOf(where)[name];
    // Another zip program that fails, and one that says it succeeded but left a damaged archive.
    const QString failing = root.filePath("failing.sh");
    writeFile(failing, "#!/bin/sh\necho 'disc full' >&2\nexit 3\n");
    const QString lying = root.filePath("lying.sh");
    writeFile(lying, "#!/bin/sh\nprintf 'PK not an archive' > \"$2\"\n");
    QFile::setPermissions(failing, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(lying, QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& program : {failing, lying}) {
        EXPECT_THROW(backUpNow("15/06/2026", {program}), Failure) << program.toStdString();
        EXPECT_EQ(treeOf(where), (Tree{{name, previous}}));
        EXPECT_EQ(lastBackUp(data), "10/06/2026");
    }
    EXPECT_THROW(
        {
            database::LockedDatabase db(os::localFileSystem(), data);
            backUp(db, os::systemPrograms(), {}, root.filePath("missing/"), name, "15/06/2026");
        },
        Failure);
}

TEST_F(BackUpAndRestore, AnotherZipProgramIsHandedAbsolutePathsWithoutAShell)
{
    // It speaks "-a ARCHIVE FOLDER/" and "-e -p ARCHIVE FOLDER/", and packs everything it is given.
    const QString script = root.filePath("zip.py");
    writeFile(script, "#!/usr/bin/python3\nimport shutil, sys, zipfile, pathlib\n"
                      "args = sys.argv[1:]\n"
                      "assert all(a.startswith('/') for a in args if not a.startswith('-')), args\n"
                      "if args[0] == '-a':\n"
                      "    top = pathlib.Path(args[2])\n"
                      "    with zipfile.ZipFile(args[1], 'w') as z:\n"
                      "        for p in sorted(top.rglob('*')):\n"
                      "            if p.is_file(): z.write(p, p.relative_to(top).as_posix())\n"
                      "else:\n"
                      "    assert args[:2] == ['-e', '-p'], args\n"
                      "    zipfile.ZipFile(args[2]).extractall(args[3])\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    const Tree before = treeOf(data, false);
    backUpNow("15/06/2026", {script});
    writeFile(data + "Attachments/later.doc", "written after the back-up");
    restoreNow(archive, {script});
    Tree after = treeOf(data, false);
    EXPECT_EQ(after.erase("Attachments/later.doc"), 1U); // files that the back-up lacks stay
    Tree expected = before;
    expected["BVTPM.DBF"] = after["BVTPM.DBF"]; // with the date of the back-up in it
    expected["BVTPM.FPT"] = after["BVTPM.FPT"];
    expected["BVTPM.CDX"] = after["BVTPM.CDX"];
    EXPECT_EQ(after, expected);
}

TEST_F(BackUpAndRestore, ARestoreFromABadArchiveLeavesTheDatabaseAsItWas)
{
    backUpNow();
    outputOf("/usr/bin/python3", {checkoutPath("tests/data/maintenance/hostile_backups.py"), archive, where});
    writeFile(where + "empty.ZIP", "");
    // A good archive of something that is no database.
    const QString other = root.filePath("other/");
    writeFile(other + "NOTES.TXT", "not a database");
    archive::pack(other, where + "nodatabase.ZIP");

    const Tree before = treeOf(data);
    for (const QString bad :
         {"truncated", "damaged", "climbs", "link", "twice", "bomb", "empty", "nodatabase", "overflow"}) {
        bool unpacked = false;
        QString refusal;
        try {
            restoreNow(where + bad + ".ZIP", {}, {}, {.nameRef = Text<8>("ANN")},
                       [&](qint64, qint64) { unpacked = true; });
        } catch (const Failure& failure) {
            refusal = failure.text();
        }
        EXPECT_FALSE(refusal.isEmpty()) << bad.toStdString();
        // Two entries that each claim 2^62 bytes add up to more than any disc holds, not to a negative size, and so
        // are refused before a byte is unpacked.
        // Nor is an archive that holds one name twice.
        if (bad == "twice") {
            EXPECT_FALSE(unpacked);
            EXPECT_THAT(refusal.toStdString(), HasSubstr("\" twice"));
        }
        if (bad == "overflow") {
            EXPECT_FALSE(unpacked);
            EXPECT_EQ(refusal, "The archive claims to unpack to more than any disc holds, so it is not unpacked.");
        }
        EXPECT_EQ(treeOf(data), before) << bad.toStdString();
        EXPECT_FALSE(QFileInfo::exists(restoringFolder(data))) << bad.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root.filePath("evil.txt")));
    }
}

TEST_F(BackUpAndRestore, ABackUpKilledAtAnyStepLeavesTheOldArchiveOrTheNew)
{
    backUpNow("10/06/2026");
    QByteArray previous = treeOf(where)[name];
    Tree dataBefore = treeOf(data, false);
    for (const std::string_view step : {"packed", "checked", "copied", "replaced", "recorded"}) {
        writeFile(data + "Attachments/" + QString::fromUtf8(step) + ".doc", "so that this back-up differs");
        dataBefore = treeOf(data, false);
        ASSERT_TRUE(diesAt(step, [&](const StepReached& reached) { backUpNow("15/06/2026", {}, reached); }));
        const QByteArray now = treeOf(where)[name];
        if (now != previous) {
            EXPECT_NO_THROW(archive::check(archive)) << step;
        }
        EXPECT_EQ(now != previous, step == "replaced" || step == "recorded") << step;
        const QString date = lastBackUp(data);
        EXPECT_TRUE(date == "10/06/2026" || (date == "15/06/2026" && step == "recorded")) << step;
        if (step != "recorded") {
            EXPECT_EQ(treeOf(data, false), dataBefore) << step;
        }
        // And the next back-up goes through.
        backUpNow("10/06/2026");
        EXPECT_NO_THROW(archive::check(archive));
        EXPECT_FALSE(QFile::exists(archive + ".part"));
        EXPECT_FALSE(QFile::exists(data + name + ".part"));
        previous = treeOf(where)[name];
        dataBefore = treeOf(data, false);
    }
}

TEST_F(BackUpAndRestore, ARestoreKilledAtAnyStepLeavesTheOldDatabaseOrTheNew)
{
    backUpNow();
    const Tree backedUp = treeOf(data, false);
    {
        Database db = openDatabase(data);
        setDescByRef(db, parameter::dateFormat, Text<30>("US"));
    }
    writeFile(data + "Attachments/later.doc", "written after the back-up");
    const QString pristine = root.filePath("pristine/");
    copyTree(data, pristine);
    const Tree changed = treeOf(data, false);
    Tree restored = backedUp;
    restored["Attachments/later.doc"] = "written after the back-up";
    restored.erase("BVTPM.DBF"); // the back-up's date is recorded in its own copy only after the packing
    restored.erase("BVTPM.CDX");
    restored.erase("BVTPM.FPT");
    const auto withoutParameters = [](Tree tree) {
        tree.erase("BVTPM.DBF");
        tree.erase("BVTPM.CDX");
        tree.erase("BVTPM.FPT");
        return tree;
    };

    for (const std::string_view step : {"unpacked", "checked", "carried", "exchanged", "cleared"}) {
        ASSERT_TRUE(diesAt(step, [&](const StepReached& reached) { restoreNow(archive, {}, reached); })) << step;
        const Tree now = treeOf(data, false);
        const bool isNew = step == "exchanged" || step == "cleared";
        EXPECT_EQ(isNew ? withoutParameters(now) : now, isNew ? restored : changed) << step;
        EXPECT_NO_THROW(openDatabase(data)[BVTPM].toVector()) << step;
        // Run again, it clears away what the killed one left and restores.
        restoreNow(archive);
        EXPECT_EQ(withoutParameters(treeOf(data, false)), restored) << step;
        EXPECT_FALSE(QFileInfo::exists(restoringFolder(data))) << step;
        QDir(data).removeRecursively();
        copyTree(pristine, data);
    }
}

TEST_F(BackUpAndRestore, ARestoreCutShortBetweenTheRenamesOfAShareIsPutRight)
{
    // Where the disc cannot exchange two folders, the database steps aside and the restored one takes its name.
    backUpNow();
    const QString folder = data.chopped(1);
    const QString aside = folder + ".swap";
    const Tree old = treeOf(data, false);
    // Cut short with the database aside and its name free: the next look into the folder puts it back.
    ASSERT_TRUE(QDir().rename(folder, aside));
    EXPECT_FALSE(database::isLocked(data));
    EXPECT_EQ(treeOf(data, false), old);
    EXPECT_FALSE(QFileInfo::exists(aside));
    // Cut short once the restored one is in: the old one aside is cleared away by the next restore, which goes through.
    ASSERT_TRUE(QDir().rename(folder, aside));
    copyTree(aside, folder);
    EXPECT_FALSE(database::isLocked(data));
    restoreNow(archive);
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(restoringFolder(data)));
    EXPECT_NO_THROW(openDatabase(data)[BVTPM].toVector());
}

TEST(SampleFirmBackUp, RestoredIntoAFreshFolderItEqualsTheOriginal)
{
    QTemporaryDir root;
    outputOf(builtProgram("borvantis-sample"), {root.filePath("firm")});
    const QString original = root.filePath("firm/SAMPLE/"); // where the sample writer puts its database
    const QString where = root.filePath("backups/");
    const QString fresh = root.filePath("fresh/");
    QDir().mkpath(where);
    QDir().mkpath(fresh);
    const QString name = backupArchiveName(Text<10>("SAMPLE"));
    // A back-up is restored into the place of a database, by a superuser of it.
    createEmptyDatabase(fresh);
    {
        Database db = openDatabase(fresh);
        add(db, BVTUSER, {.nameRef = Text<8>("ANN"), .superUser = true});
    }
    // The back-up records its date in the original once it is packed, so the original is read first.
    Tree expected = treeOf(original, false);
    // The per-user marks and the waiting PDF requests are the day's, and stay out of a back-up.
    std::erase_if(expected, [](const auto& file) {
        return file.first.startsWith("Users/") || file.first.startsWith("AcrobatFiles/");
    });
    const QString reader = checkoutPath("tests/data/maintenance/read_tables.py");
    const QString rows = outputOf("/usr/bin/python3", {reader, original});
    {
        database::LockedDatabase db(os::localFileSystem(), original);
        backUp(db, os::systemPrograms(), {}, where, name, "15/06/2026");
    }
    {
        database::LockedDatabase db(os::localFileSystem(), fresh);
        restoreDatabase(db, {.nameRef = Text<8>("ANN")}, os::systemPrograms(), {}, where + name);
    }

    // Every file of the database, tables, memos and tags, comes back byte for byte.
    EXPECT_EQ(differences(treeOf(fresh, false), expected), QStringList());
    // An independent reader of the format finds the same rows and memos in both.
    EXPECT_GT(rows.count('\n'), 100);
    EXPECT_TRUE(outputOf("/usr/bin/python3", {reader, fresh}) == rows);
    // And the store opens it, with every tag whole.
    const Database restored(fresh, {.container = containerName, .access = Access::readOnly});
    for (const std::string& table : restored.tableNames())
        EXPECT_NO_THROW(restored.verify(table)) << table;
}

TEST_F(BackUpAndRestore, OnlyASuperUserAsHisRowIsNowMayRestore)
{
    backUpNow();
    const auto setFormat = [&](const char* format) {
        Database db = openDatabase(data);
        setDescByRef(db, parameter::dateFormat, Text<30>(format));
    };
    const auto format = [&] { return getDescByRef(openDatabase(data), parameter::dateFormat).trimmed(); };
    const auto setAnnSuperUser = [&](bool superUser) {
        Database db = openDatabase(data);
        change(db, db[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")).value(),
               [&](UserRecord& row) { row.superUser = superUser; });
    };
    const auto outcome = [&](const User& acting) {
        try {
            restoreNow(archive, {}, {}, acting);
        } catch (const Failure& failure) {
            return failure.text();
        }
        return QString("restored");
    };
    setFormat("US"); // work done since the back-up, which a restore would throw away

    // ANN logged in as a superuser, and the right was withdrawn at another desk since.
    setAnnSuperUser(false);
    const Tree before = treeOf(data);
    for (const User& acting :
         {User{.nameRef = Text<8>("ANN"), .superUser = true}, User{.nameRef = Text<8>("BEN"), .signatory = true}}) {
        EXPECT_EQ(outcome(acting), onlySuperUsersRestore) << acting.nameRef.str().toStdString();
        EXPECT_EQ(treeOf(data), before);
    }
    EXPECT_THAT(outcome({.nameRef = Text<8>("GONE"), .superUser = true}).toStdString(), HasSubstr("deleted"));
    EXPECT_EQ(treeOf(data), before);

    // A database that a later program has changed is only viewed here, even by a superuser.
    setAnnSuperUser(true);
    {
        Database db = openDatabase(data);
        database::updateStpm(db, "9.99");
    }
    const Tree viewed = treeOf(data);
    EXPECT_THAT(outcome({.nameRef = Text<8>("ANN"), .superUser = true}).toStdString(), HasSubstr("may only view"));
    EXPECT_EQ(treeOf(data), viewed);
    EXPECT_EQ(format(), "US");

    // Her row decides, not what her login read.
    {
        Database db = openDatabase(data);
        database::updateStpm(db, "1.42");
    }
    EXPECT_EQ(outcome({.nameRef = Text<8>("ANN")}), "restored");
    EXPECT_NE(format(), "US");
}

TEST_F(BackUpAndRestore, NobodyElseCanBeInTheDatabase)
{
    Database other = openDatabase(data);
    EXPECT_THROW(backUpNow(), database::DatabaseInUse);
    EXPECT_FALSE(QFileInfo::exists(data + database::lockFileName));
}

} // namespace
} // namespace borvantis::test
