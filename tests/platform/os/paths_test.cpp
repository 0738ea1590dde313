/*
 * Checks how stored paths are turned into local ones, and how files and folders are made,
 * replaced, held and opened. Much of it concerns folders that others can write to: a link found
 * where a file or folder of ours should be is refused, and the tests also look at the link's
 * target to see that it was neither made nor changed. Each test works in temporary folders of its
 * own, and the one that changes environment variables puts them back at the end.
 */
#include "platform/os/file_system.h"
#include "platform/os/held_file.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace borvantis::os {

TEST(Paths, StoredPathsReachTheirMountRegardlessOfCase)
{
    const QTemporaryDir root;
    makeFolder(root.filePath("Jobs/2026 Year"));
    const Mounts mounts{{"P:", root.path()}, {R"(\\Server\Data)", root.filePath("Jobs/")}};

    // The drive and the folders are matched whatever their case and take the spelling found on
    // disk. New.doc does not exist, so it keeps the spelling it was given.
    EXPECT_EQ(localPath(R"(p:\JOBS\2026 YEAR\New.doc)", mounts), root.filePath("Jobs/2026 Year/New.doc"));
    EXPECT_EQ(localPath(R"(\\SERVER\data\2026 year\)", mounts), root.filePath("Jobs/2026 Year/"));
    // The second path begins with the same letters as the mount \\Server\Data but names another
    // share, so a mount has to match up to the end of a name.
    for (const char* unmounted : {R"(Q:\Jobs)", R"(\\Server\Database\Jobs)"})
        EXPECT_THROW(makeFolder(localPath(unmounted, mounts)), Failure) << unmounted;
}

TEST(Paths, OneComponentCannotLeaveItsFolder)
{
    EXPECT_TRUE(isOnePathComponent("Order  17..doc"));
    // The backslash is refused as well, since it separates folders in stored paths.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\nb"})
        EXPECT_FALSE(isOnePathComponent(name)) << name;
}

TEST(Paths, APrivateFolderIsClosedToOthersAndIsNoLink)
{
    const QTemporaryDir root;
    makeFolder(root.filePath("own"));
    // The folder is there already with ordinary permissions, so this shows that an existing one is
    // closed to others too.
    EXPECT_FALSE(QFileInfo(makePrivateFolder(root.filePath("own/"))).permission(QFile::ExeOther));
    QFile::link(root.filePath("own"), root.filePath("link"));
    // With a slash at the end, the system would follow the link and see an ordinary folder; the
    // link must be noticed all the same.
    EXPECT_THROW(makePrivateFolder(root.filePath("link/")), Failure);
}

TEST(Paths, TheTemporaryFolderIsTheUsersOwnAndNeverTheSharedOne)
{
    const QTemporaryDir root;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), cache = qgetenv("XDG_CACHE_HOME");
    makeFolder(root.filePath("run"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
    // In the first round the runtime folder is open to its owner alone and is used. In the second,
    // others may write to it and enter it, so the cache folder is taken instead.
    for (const auto& [mode, expected] :
         {std::pair{QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, "run/Borvantis"},
          {QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther,
           "cache/Borvantis"}}) {
        QFile::setPermissions(root.filePath("run"), mode);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("run")));
        const QString folder = makeOwnTemporaryFolder("Borvantis");
        EXPECT_EQ(folder, root.filePath(expected)) << "a runtime folder that others may enter is passed over";
        EXPECT_FALSE(QFileInfo(folder).permission(QFile::ReadGroup | QFile::ExeOther));
    }
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(makeOwnTemporaryFolder("Borvantis"), root.filePath("cache/Borvantis"));
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
}

TEST(Paths, AFolderMadeInASharedOneIsNoLink)
{
    const QTemporaryDir root, elsewhere;
    makeRealFolder(root.filePath("Users"));
    makeRealFolder(root.filePath("Users/")); // there already
    EXPECT_TRUE(isRealFolder(root.filePath("Users")));
    QFile::link(elsewhere.path(), root.filePath("Planted"));
    EXPECT_FALSE(isRealFolder(root.filePath("Planted")));
    // The link leads to a real folder, and is still refused: what is made in it would land
    // elsewhere.
    EXPECT_THROW(makeRealFolder(root.filePath("Planted")), Failure);
    QFile(root.filePath("File")).open(QIODevice::WriteOnly);
    EXPECT_THROW(makeRealFolder(root.filePath("File")), Failure);
}

TEST(Paths, CreatingNeverReplaces)
{
    const QTemporaryDir root;
    const QString path = root.filePath("form");
    EXPECT_TRUE(createFile(path, "first"));
    // A taken name is an ordinary answer, false, and the content stays. A missing folder, further
    // down, is a Failure.
    EXPECT_FALSE(createFile(path, "second"));
    EXPECT_EQ(readFile(path), "first");
    replaceFile(path, "third");
    EXPECT_EQ(readFile(path), "third");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"form"});
    EXPECT_THROW(createFile(root.filePath("missing/form"), ""), Failure);

    // A finished draft takes a free name, and leaves one that is taken alone.
    replaceFile(root.filePath(".draft"), "fourth");
    // When the name is taken the draft stays where it is, so it can be moved to another name, as
    // happens next.
    EXPECT_FALSE(moveIntoPlace(root.filePath(".draft"), path));
    EXPECT_EQ(readFile(path), "third");
    EXPECT_TRUE(moveIntoPlace(root.filePath(".draft"), root.filePath("letter")));
    EXPECT_EQ(readFile(root.filePath("letter")), "fourth");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"form", "letter"}));
    EXPECT_THROW(moveIntoPlace(root.filePath(".gone"), root.filePath("other")), Failure);
}

TEST(HeldFile, CannotBeDeletedUntilTheLastHolderLetsGo)
{
    const QTemporaryDir root;
    const QString path = root.filePath("held");
    // The file does not exist yet; holding it makes it. Shared holds go together, while an
    // exclusive one is turned down as long as a shared one is left.
    auto first = HeldFile::tryHold(path, Hold::shared);
    auto second = HeldFile::tryHold(path, Hold::shared);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(HeldFile::tryHold(path, Hold::exclusive));

    first.reset();
    EXPECT_TRUE(isHeld(path));
    EXPECT_FALSE(tryToDelete(path));

    second.reset();
    EXPECT_FALSE(isHeld(path));
    EXPECT_TRUE(tryToDelete(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(HeldFile, ALinkPlantedInItsPlaceIsNeverFollowed)
{
    const QTemporaryDir root, elsewhere;
    const QString target = elsewhere.filePath("victim");
    // First the link points at nothing, where opening to create would make the target; then at an
    // empty file, which has to stay empty.
    for (const bool targetExists : {false, true}) {
        if (targetExists)
            QFile(target).open(QIODevice::WriteOnly);
        // This takes away the link of the round before, not its target.
        QFile::remove(root.filePath("LOCKED.DCT"));
        QFile::link(target, root.filePath("LOCKED.DCT"));
        for (const Hold hold : {Hold::shared, Hold::exclusive})
            EXPECT_THROW(HeldFile::tryHold(root.filePath("LOCKED.DCT"), hold), Failure);
        EXPECT_EQ(QFileInfo::exists(target), targetExists) << "nothing is made where the link points";
        if (targetExists) {
            EXPECT_EQ(QFileInfo(target).size(), 0);
        }
    }
}

TEST(LocalFiles, ALinkPlantedUnderOurNameIsNeverWrittenThrough)
{
    const QTemporaryDir shared, elsewhere;
    const QString victim = elsewhere.filePath("victim");
    replaceFile(victim, "his own");
    QFile::link(victim, shared.filePath("JOURNAL.DCJ"));
    // One link leads to a file with content and the other to a name not yet in use, so both
    // overwriting and creating through a link are covered.
    QFile::link(elsewhere.filePath("made"), shared.filePath("BVTCONT.DBF.TBN"));
    for (const char* name : {"JOURNAL.DCJ", "BVTCONT.DBF.TBN"}) {
        for (const OpenMode mode : {OpenMode::write, OpenMode::create})
            EXPECT_THROW(localFileSystem().open(shared.filePath(name), mode), Failure) << name;
    }
    EXPECT_EQ(readFile(victim), "his own");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("made"))) << "nothing is made where a link points";
}

TEST(Files, ReadingATableOfOurOwnLeavesItsAccessTime)
{
    const QTemporaryDir root;
    const QString path = root.filePath("ITEMS.DBF");
    // The opened file is let go at the end of this statement, before its times are set.
    localFileSystem().open(path, OpenMode::create)->write(0, "rows");
    // An access time older than the last change is one that an ordinary read brings up to date.
    const timespec times[2] = {{1'000'000, 0}, {0, UTIME_OMIT}};
    // The first time is the access time; UTIME_OMIT leaves the time of the last change as the
    // write made it.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    std::array<char, 4> bytes{};
    EXPECT_EQ(localFileSystem().open(path, OpenMode::read)->read(0, bytes), 4u);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1'000'000);
}

} // namespace borvantis::os
