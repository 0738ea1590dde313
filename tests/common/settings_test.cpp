/*
 * Writes workstation settings and installation settings to real files and checks what the readers
 * make of them. The fixture gives each test a temporary folder and builds `places` from its path.
 * updateIniFile and readIniFile share one format in which a value is known by its line number, so
 * the tests cover order, missing lines and values that could add a line. readInstallation takes
 * named sections instead.
 */
#include "common/installation.h"
#include "common/places.h"
#include "common/settings.h"
#include "platform/values/failure.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace borvantis {
namespace {

class SettingsFile : public testing::Test {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on
    // without the file.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the same empty bytes as an empty one.
    QByteArray stored() const
    {
        QFile file(places.iniFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must be declared before `places`, whose initialiser calls folder.path().
    QTemporaryDir folder;
    Places places{.whereAmI = folder.path() + '/', .docLocation = {}, .tempDir = {}};
    Installation site;
};

TEST_F(SettingsFile, HoldsNineteenLinesInOrderAndNeverTheMailPassword)
{
    Settings settings{"/data/",   "b",     "c",  "Caf\u00E9", "e", "/base/", "h", "i",       "j",
                      "ANN     ", "/new/", true, "n",         "o", "p",      "q", "account", "secret"};
    updateIniFile(places, settings);
    EXPECT_EQ(stored(), "MULTIPLE\r\nb\r\nc\r\nCaf\xE9\r\ne\r\n/data/\r\n/base/\r\nh\r\ni\r\nj\r\nANN     \r\n/new/\r\n"
                        ".T.\r\nn\r\no\r\np\r\nq\r\naccount\r\n");

    // The file's first line comes back as the data location, and both mail credentials come back
    // empty, so the expected value is altered to match.
    settings.dataLocation = "MULTIPLE";
    settings.smtpUserName.clear();
    settings.smtpPassword.clear();
    EXPECT_EQ(readIniFile(places, site), settings);
}

TEST_F(SettingsFile, AnOlderFileIsBroughtUpToDate)
{
    // With no file yet, reading gives defaults instead of failing.
    EXPECT_EQ(readIniFile(places, site).basePath, places.whereAmI + "BVTDATA/");

    write(places.iniFile(), "MULTIPLE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nPKZIP25.EXE \r\n\r\nANN\r\nTEMPDIR");
    const Settings old = readIniFile(places, site);
    EXPECT_EQ(old.basePath, places.whereAmI + "BVSTDATA/");
    EXPECT_EQ(old.zipExe, "BVZIP.EXE");
    EXPECT_EQ(old.updateLocation, "");
    EXPECT_EQ(old.smtpServer, site.mail.server);
    EXPECT_EQ(old.smtpName, site.mail.sender);

    site.mail.retiredServer = "old.example";
    write(places.iniFile(), QByteArray("\r\n").repeated(15) + "old.example.org");
    EXPECT_EQ(readIniFile(places, site).smtpServer, site.mail.server);
}

TEST_F(SettingsFile, NoValueCanShiftTheLinesAfterIt)
{
    Settings settings;
    // A value is cut to 255 characters, and the next one at its line break, so ADMIN cannot slip
    // into a later line such as the user name.
    settings.exportPath = QString(300, 'x');
    settings.lastProject = "North\r\nADMIN";
    settings.userName = "ANN";
    // This letter has no Latin-1 byte, unlike the accented one written as E9 above, and must still
    // survive the round trip.
    settings.basePath = "/home/\u0141ukasz/";
    updateIniFile(places, settings);

    const Settings read = readIniFile(places, site);
    EXPECT_EQ(read.exportPath.size(), 255);
    EXPECT_EQ(read.lastProject, "North");
    EXPECT_EQ(read.userName, "ANN");
    EXPECT_EQ(read.basePath, settings.basePath);
}

TEST_F(SettingsFile, OneThatCannotBeOpenedIsAFailure)
{
    // A folder in the file's place makes opening fail, which is a Failure, whereas a missing file
    // is not.
    QDir().mkdir(places.iniFile());
    EXPECT_THROW(updateIniFile(places, {}), Failure);
    EXPECT_THROW(readIniFile(places, site), Failure);
}

TEST_F(SettingsFile, TheInstallationKeepsDigestsAndSharesWhole)
{
    EXPECT_EQ(readInstallation(places.installationFile()).masterSignatoryDigest, "");

    // The commented-out server leaves the default, the web address gains a closing slash, the
    // digest keeps its own `=`, `$` and commas but loses the carriage return, and the share's
    // backslashes become slashes in the key.
    write(places.installationFile(), "[Mail]\nport = 587\n# server = nowhere\n[web]\nmaker = https://example.org\n"
                                     "[signatory]\nmaster_digest = $argon2id$v=19$m=8,t=1,p=1$a$b\r\n"
                                     "[mounts]\n\\\\server\\data = /mnt/data\n");
    const Installation read = readInstallation(places.installationFile());
    EXPECT_EQ(read.mail.port, 587);
    EXPECT_EQ(read.mail.server, "localhost");
    EXPECT_EQ(read.makerSite, "https://example.org/");
    EXPECT_EQ(read.masterSignatoryDigest, "$argon2id$v=19$m=8,t=1,p=1$a$b");
    EXPECT_EQ(read.mounts.at("//server/data"), "/mnt/data");
}

} // namespace
} // namespace borvantis
