#include "platform/os/desktop.h"
#include "platform/os/paths.h"
#include "support/values/printing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace borvantis::os {
namespace {

// Stored names and addresses come from users and suppliers; the desktop must get each whole, as one argument that no
// shell reads.
TEST(Desktop, HandsEachNameOverWholeAsOneArgument)
{
    const QTemporaryDir folder;
    const QString opener = folder.filePath("xdg-open");
    // Each argument followed by "|", in a file of its own that appears whole.
    replaceFile(opener,
                "#!/bin/sh\ncd \"$(dirname \"$0\")\" && printf '%s|' \"$@\" > part.$$ && mv part.$$ opened.$$\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", folder.path().toLocal8Bit() + ':' + searchPath);

    const QStringList names{"/jobs/Tender 12; touch hacked $(touch hacked) `touch hacked`.xlsx", "-rf.pdf",
                            "https://example.org/tender?job=12&lot=3"};
    SystemDesktop desktop;
    for (const QString& name : names)
        EXPECT_TRUE(desktop.open(name));
    EXPECT_FALSE(desktop.open(""));

    QElapsedTimer clock;
    clock.start();
    const auto opened = [&] {
        QStringList lines;
        for (const QString& name : QDir(folder.path()).entryList({"opened.*"}))
            lines << QString::fromUtf8(readFile(folder.filePath(name)));
        return lines;
    };
    while (opened().size() < names.size() && clock.elapsed() < 5000)
        QThread::msleep(10);
    qputenv("PATH", searchPath);

    QStringList lines = opened();
    lines.sort();
    EXPECT_EQ(lines, QStringList({"./-rf.pdf|", "/jobs/Tender 12; touch hacked $(touch hacked) `touch hacked`.xlsx|",
                                  "https://example.org/tender?job=12&lot=3|"}));
    EXPECT_FALSE(QFile::exists("hacked"));
    EXPECT_FALSE(QFile::exists(folder.filePath("hacked")));
}

} // namespace
} // namespace borvantis::os
