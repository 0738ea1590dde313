#include "platform/os/held_file.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::os {

TEST(Paths, StoredPathsReachTheirMountRegardlessOfCase)
{
    const QTemporaryDir root;
    makeFolder(root.filePath("Jobs/2026 Year"));
    const Mounts mounts{{"P:", root.path()}, {R"(\\Server\Data)", root.filePath("Jobs/")}};

    EXPECT_EQ(localPath(R"(p:\JOBS\2026 YEAR\New.doc)", mounts), root.filePath("Jobs/2026 Year/New.doc"));
    EXPECT_EQ(localPath(R"(\\SERVER\data\2026 year\)", mounts), root.filePath("Jobs/2026 Year/"));
    for (const char* unmounted : {R"(Q:\Jobs)", R"(\\Server\Database\Jobs)"})
        EXPECT_THROW(makeFolder(localPath(unmounted, mounts)), Failure) << unmounted;
}

TEST(Paths, OneComponentCannotLeaveItsFolder)
{
    EXPECT_TRUE(isOnePathComponent("Order  17..doc"));
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "a\nb"})
        EXPECT_FALSE(isOnePathComponent(name)) << name;
}

TEST(Paths, APrivateFolderIsClosedToOthersAndIsNoLink)
{
    const QTemporaryDir root;
    makeFolder(root.filePath("own"));
    EXPECT_FALSE(QFileInfo(makePrivateFolder(root.filePath("own/"))).permission(QFile::ExeOther));
    QFile::link(root.filePath("own"), root.filePath("link"));
    EXPECT_THROW(makePrivateFolder(root.filePath("link/")), Failure);
}

TEST(Paths, CreatingNeverReplaces)
{
    const QTemporaryDir root;
    const QString path = root.filePath("form");
    EXPECT_TRUE(createFile(path, "first"));
    EXPECT_FALSE(createFile(path, "second"));
    EXPECT_EQ(readFile(path), "first");
    replaceFile(path, "third");
    EXPECT_EQ(readFile(path), "third");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"form"});
    EXPECT_THROW(createFile(root.filePath("missing/form"), ""), Failure);
}

TEST(HeldFile, CannotBeDeletedUntilTheLastHolderLetsGo)
{
    const QTemporaryDir root;
    const QString path = root.filePath("held");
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

} // namespace borvantis::os
