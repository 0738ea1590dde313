#include "common/settings.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/online_update.h"
#include "maintenance/rules/update_signature.h"
#include "platform/archive/signature.h"
#include "platform/archive/zip_archive.h"
#include "platform/os/paths.h"

#include "support/common/workstation.h"
#include "support/net/fake_web_server.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace maintenance;
using testing::HasSubstr;

TEST(VersionPage, IsReadAndComparedAsTheServerWritesIt)
{
    const VersionPage page = readVersionPage("<html>\r\nproduct: Borvantis Pro\r\nVERSION: 1.40\r\nVersion: 1.43\r\n"
                                             "SUBVER : B\r\nSUBVER: X\r\n</html>");
    EXPECT_EQ(page.product, "BORVANTIS PRO"); // any case, and the last of a label counts
    EXPECT_EQ(page.version, "1.43");
    EXPECT_EQ(page.subVersion, "B"); // "SUBVER:" without its blank is no label
    EXPECT_EQ(runningVersionText(), "1.42R");

    const struct {
        const char* version;
        const char* subVersion;
        bool newer;
    } cases[] = {
        {"1.42", "S", true},  {"1.42", "R", false},  {"1.43", "", true}, {"1.43", "A", true},
        {"1.41", "Z", false}, {"1.42R", " ", false}, {"1.4", "", false}, {"2", "", true},
    };
    for (const auto& [version, subVersion, newer] : cases)
        EXPECT_EQ(offersNewer({"BORVANTIS", version, subVersion}, "1.42R"), newer) << version << subVersion;

    EXPECT_EQ(archiveAddress("https://up.example/", {"BORVANTIS", "1.43", "A"}),
              "https://up.example/shdata/Borvantis143A.zip");
    // A page cannot send the download elsewhere on the server, or add a query to it.
    EXPECT_EQ(archiveAddress("https://up.example/", {"BORVANTIS", "1/../../x?y", "#"}),
              "https://up.example/shdata/Borvantis1%2F%2F%2Fx%3Fy%23.zip");
}

TEST(UpdateSignature, VouchesForTheProductAndTheVersionWithTheBytes)
{
    const archive::SigningKeys keys = archive::makeSigningKeys();
    const QByteArray program = "#!/bin/sh\n";
    const QByteArray good = signUpdate(program, "1.43A", keys.secretKey);
    ASSERT_EQ(statementOf(good)->version, "1.43A");
    EXPECT_EQ(acceptUpdate(program, good, keys.publicKey, "1.42R").product, "BORVANTIS");
    // Another product's statement, signed by the same key as our own would be.
    const QByteArray statement = "BORVANTIS UPDATE SIGNATURE\nPRODUCT: QUENNICK\nVERSION: 9.99\n";
    const QByteArray otherProduct =
        statement + "SIGNATURE: " + archive::signBytes(statement + program, keys.secretKey).toBase64() + "\n";
    const struct {
        const char* name;
        QByteArray program;
        QByteArray signature;
        const char* refusal;
    } cases[] = {
        {"a byte changed", program + " ", good, "does not carry the publisher's signature"},
        {"the version raised", program, QByteArray(good).replace("1.43A", "1.44A"),
         "does not carry the publisher's signature"},
        {"another key", program, signUpdate(program, "1.43A", archive::makeSigningKeys().secretKey),
         "does not carry the publisher's signature"},
        {"another product", program, otherProduct, "another product, QUENNICK"},
        {"the old way", program, archive::signBytes(program, keys.secretKey), "signed the old way"},
        {"no signature at all", program, "", "does not carry the publisher's signature"},
        {"not later", program, signUpdate(program, "1.42R", keys.secretKey), "which is not later than"},
    };
    for (const auto& [name, bytes, signature, refusal] : cases) {
        EXPECT_THAT([&] { acceptUpdate(bytes, signature, keys.publicKey, "1.42R"); },
                    testing::ThrowsMessage<Failure>(HasSubstr(refusal)))
            << name;
    }
    EXPECT_THROW(signUpdate(program, "1.43\nVERSION: 9", keys.secretKey), Failure);
}

/// A program folder with an old program, a publisher with his keys, and an update server over https that offers
/// version 1.43A.
class OnlineUpdate : public testing::Test {
protected:
    OnlineUpdate() : server(tls())
    {
        write(whereAmI() + programFileName, oldProgram);
        QFile::setPermissions(whereAmI() + programFileName,
                              QFile::permissions(whereAmI() + programFileName) | QFileDevice::ExeOwner);
        os::replaceFile(whereAmI() + "installation.conf",
                        ("[web]\nupdates = " + server.address("/") + "\nupdate_key = " + keys.publicKey.toBase64() +
                         "\nupdate_certificate = " + certificate + "\n")
                            .toUtf8());
        pc.context.installation = readInstallation(pc.context.places.installationFile());
        offer("PRODUCT: Borvantis\r\nVERSION: 1.43\r\nSUBVER : A\r\n");
        serve(updateArchive(newProgram, keys.secretKey));
    }

    FakeWebServer::Tls tls()
    {
        certificate = folder.filePath("certificate.pem");
        const QString key = folder.filePath("key.pem");
        outputOf("openssl",
                 {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                  "/CN=updates", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
        return {certificate, key};
    }

    QString whereAmI() const { return pc.context.places.whereAmI; }
    QString tempDir() const { return pc.context.places.tempDir; }
    static void write(const QString& file, const QByteArray& content) { os::replaceFile(file, content); }

    void offer(const QByteArray& page) { server.answer("/BorvantisLatest.html", {.body = page}); }
    void serve(const QByteArray& archive, qsizetype cutAfter = -1)
    {
        server.answer("/shdata/Borvantis143A.zip", {.body = archive, .cutAfter = cutAfter});
    }

    /// An archive as the publisher makes it: the program, and its signature by this key as this version; with no
    /// version, signed the old way, over the bytes alone.
    QByteArray updateArchive(const QByteArray& program, const QByteArray& secretKey, const QString& version = "1.43A")
    {
        const QTemporaryDir packed;
        write(packed.filePath(programFileName), program);
        write(packed.filePath(programFileName + signatureSuffix),
              version.isEmpty() ? archive::signBytes(program, secretKey) : signUpdate(program, version, secretKey));
        const QString zip = folder.filePath("update.zip");
        archive::pack(packed.path(), zip);
        return os::readFile(zip);
    }

    /// Runs the check and says Yes to the download.
    void checkAndAccept(Driver& user)
    {
        user.click("Check On-Line for an Update Now");
        user.expectMessage("There is an Update available (in Zip format)\nDo you want to install it.\n\nPRODUCT: ",
                           "Yes");
    }

    /// What the program that the updater started wrote, which it does on its own time.
    QByteArray startedProgram() const
    {
        const QString mark = whereAmI() + "started";
        for (int wait = 0; wait < 200 && QFileInfo(mark).size() == 0; ++wait)
            QThread::msleep(50);
        return os::readFile(mark);
    }

    void expectNothingInstalled() const
    {
        EXPECT_TRUE(pc.programs.started.empty());
        EXPECT_FALSE(QFileInfo::exists(whereAmI() + handOverFileName));
        EXPECT_FALSE(QFileInfo::exists(pc.context.places.iniFile()));
        EXPECT_EQ(os::readFile(whereAmI() + programFileName), oldProgram);
    }

    QTemporaryDir folder;
    QString certificate;
    FakeWebServer server;
    Workstation pc;
    archive::SigningKeys keys = archive::makeSigningKeys();
    QByteArray oldProgram = "#!/bin/sh\necho old > \"$(dirname \"$0\")/started\"\n";
    QByteArray newProgram = "#!/bin/sh\necho \"new $*\" > \"$(dirname \"$0\")/started\"\n";
};

TEST_F(OnlineUpdate, AGoodUpdateIsHandedOverBeforeALoginAndTheUpdaterInstallsAndStartsIt)
{
    // From the list of databases: no database, and the temporary folder has gone since the start.
    pc.context.database.reset();
    QDir(tempDir()).removeRecursively();

    Driver user([&] { onlineUpdate(pc.context); });
    checkAndAccept(user);
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending);

    // Only the two files were taken out, into a folder of this user's alone, and the program is the signed one.
    const QString taken = tempDir() + "update/" + programFileName;
    EXPECT_EQ(os::readFile(taken), newProgram);
    EXPECT_EQ(QDir(tempDir() + "update").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(QFile::permissions(tempDir() + "update") & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    ASSERT_EQ(pc.programs.started.size(), 1);
    const QStringList started = pc.programs.started[0];
    EXPECT_EQ(started.value(0), whereAmI() + updaterFileName);
    EXPECT_EQ(started.value(1), whereAmI());
    EXPECT_EQ(started.value(2), QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(started.value(3), taken);
    EXPECT_EQ(os::readFile(whereAmI() + handOverFileName), pc.context.places.docLocation.toLocal8Bit());
    const QStringList lines = QString::fromLatin1(os::readFile(pc.context.places.iniFile())).split("\r\n");
    EXPECT_EQ(lines.value(11), "TEMPDIR"); // no update folder: the program stays in the temporary folder

    // The updater, once this program has ended, swaps the new program in and starts it on the workstation folder.
    QProcess updater;
    updater.start(builtProgram(updaterFileName), {whereAmI(), "", taken});
    ASSERT_TRUE(updater.waitForFinished(30'000));
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().toStdString();
    EXPECT_EQ(os::readFile(whereAmI() + programFileName), newProgram);
    EXPECT_EQ(os::readFile(whereAmI() + programFileName + ".old"), oldProgram);
    EXPECT_EQ(startedProgram(), "new -P" + pc.context.places.docLocation.toLocal8Bit() + "\n");
}

TEST_F(OnlineUpdate, TheUpdateFolderGetsItsCopyOrThereIsNoHandOver)
{
    write(folder.filePath("in-the-way"), "a file");
    pc.context.settings.updateLocation = folder.filePath("in-the-way/updates/");
    Driver user([&] { onlineUpdate(pc.context); });
    checkAndAccept(user);
    user.expectMessage("could not be copied to the update folder " + pc.context.settings.updateLocation);
    expectNothingInstalled();

    pc.context.settings.updateLocation = folder.filePath("updates/");
    checkAndAccept(user);
    user.expectFinished();
    EXPECT_EQ(os::readFile(folder.filePath("updates/") + programFileName), newProgram);
    EXPECT_NO_THROW(checkProgram(folder.filePath("updates/") + programFileName, keys.publicKey, "1.42R"));
    const QStringList lines = QString::fromLatin1(os::readFile(pc.context.places.iniFile())).split("\r\n");
    EXPECT_EQ(lines.value(11), folder.filePath("updates/"));
    EXPECT_EQ(pc.programs.started.size(), 1);
}

// A hand-over that fails leaves the update folder as it was, so that the next attempt makes no folder "TEMPDIR".
TEST_F(OnlineUpdate, AFailedHandOverLeavesNoUpdateFolderSet)
{
    QDir().mkpath(whereAmI() + handOverFileName); // the hand-over file cannot be written
    Driver user([&] { onlineUpdate(pc.context); });
    checkAndAccept(user);
    user.expectMessage("The update cannot be handed over, so it was not installed.");
    EXPECT_EQ(pc.context.settings.updateLocation, "");
    EXPECT_TRUE(pc.programs.started.empty());

    QDir(whereAmI() + handOverFileName).removeRecursively();
    checkAndAccept(user);
    user.expectFinished();
    EXPECT_FALSE(QFileInfo::exists("TEMPDIR"));
    const QStringList lines = QString::fromLatin1(os::readFile(pc.context.places.iniFile())).split("\r\n");
    EXPECT_EQ(lines.value(11), "TEMPDIR");
    EXPECT_EQ(pc.programs.started.size(), 1);
}

TEST_F(OnlineUpdate, AnUpdateThatCannotBeTrustedInstallsNothingAndSaysWhy)
{
    const QByteArray good = os::readFile(folder.filePath("update.zip"));
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool offered; ///< the user is asked whether to download
        const char* said;
        const char* before = nullptr; ///< a box that comes first
    } cases[] = {
        {"signed by another key", [&] { serve(updateArchive(newProgram, archive::makeSigningKeys().secretKey)); }, true,
         "failed verification, and it was not installed.\n\nIt does not carry the publisher's signature."},
        // The page may say 1.43A; the program's own signature says what it is.
        {"an older release, well signed", [&] { serve(updateArchive(newProgram, keys.secretKey, "1.42R")); }, true,
         "failed verification, and it was not installed.\n\nIt is version 1.42R, which is not later than this "
         "program's 1.42R."},
        {"signed the old way", [&] { serve(updateArchive(newProgram, keys.secretKey, "")); }, true,
         "failed verification, and it was not installed.\n\nIt is signed the old way"},
        {"no key set", [&] { pc.context.installation.updateKey.clear(); }, false, "the publisher's key"},
        {"another product", [&] { offer("PRODUCT: Quennick\r\nVERSION: 9.99\r\n"); }, false,
         "Update for WRONG PRODUCT found:\nPRODUCT: Quennick"},
        {"cut short", [&] { serve(good, good.size() / 2); }, true, "Error:\n"},
        {"not an archive", [&] { serve("PK but not a zip archive"); }, true,
         "Unable to extract system executable successfully"},
        {"no program inside",
         [&] { serve(updateArchive(newProgram, keys.secretKey).replace("borvantis", "x_vantis")); }, true,
         "Unable to extract system executable successfully"},
        {"no page", [&] { server.answer("/BorvantisLatest.html", {.status = 404}); }, false,
         "No Update Information found:\nThe server answered 404.", "Error:\nThe server answered 404."},
        {"not newer", [&] { offer("PRODUCT: BORVANTIS\r\nVERSION: 1.42\r\nSUBVER : R\r\n"); }, false,
         "No Update found:"},
        {"plain http", [&] { pc.context.installation.updateSite = "http://127.0.0.1/"; }, false, "https"},
    };
    for (const auto& [name, arrange, offered, said, before] : cases) {
        SCOPED_TRACE(name);
        pc.context.installation = readInstallation(pc.context.places.installationFile());
        offer("PRODUCT: Borvantis\r\nVERSION: 1.43\r\nSUBVER : A\r\n");
        serve(good);
        arrange();

        Driver user([&] { onlineUpdate(pc.context); });
        if (offered)
            checkAndAccept(user);
        else
            user.click("Check On-Line for an Update Now");
        if (before != nullptr)
            user.expectMessage(before);
        user.expectMessage(said);
        expectNothingInstalled();
        if (offered && QString(said).contains("failed verification")) { // erased, with the archive
            EXPECT_FALSE(QFileInfo::exists(tempDir() + "update/" + programFileName));
            EXPECT_FALSE(QFileInfo::exists(tempDir() + "Borvantis.zip"));
        }
        user.click("Quit");
        user.expectFinished();
    }
}

TEST_F(OnlineUpdate, AtStartALaterSignedProgramInTheUpdateFolderIsHandedOverWhateverItsFileTime)
{
    const QString shared = folder.filePath("updates/");
    QDir().mkpath(shared);
    pc.context.settings.updateLocation = shared;
    const QString offered = shared + programFileName;
    // Signed by this key as this version (the old way without one), with a file time this far from this program's.
    const auto place = [&](const QByteArray& signedBy, const QString& version, int secondsAfterThisProgram) {
        write(offered, newProgram);
        write(offered + signatureSuffix,
              version.isEmpty() ? archive::signBytes(newProgram, signedBy) : signUpdate(newProgram, version, signedBy));
        QFile file(offered);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(
            QFileInfo(QCoreApplication::applicationFilePath()).lastModified().addSecs(secondsAfterThisProgram),
            QFileDevice::FileModificationTime);
    };
    const auto start = [&](const QString& said = {}) {
        bool handedOver = false;
        Driver user([&] { handedOver = takeUpdateFromFolder(pc.context); });
        if (!said.isEmpty())
            user.expectMessage("The program in the update folder " + shared + " is not installed.\n\n" + said);
        user.expectFinished();
        return handedOver;
    };

    // Anyone who can write the folder can give an old release, signed as it was, a new file time: nothing is said
    // or done, as for the copy of this very release that an update leaves there.
    for (const QString version : {"1.42R", "1.42", "1.41Z", "1.42R "}) {
        place(keys.secretKey, version, 3600);
        EXPECT_FALSE(start()) << version.toStdString();
    }
    // Signed the old way, over the bytes alone: refused, and said so where the old way would have taken it.
    place(keys.secretKey, "", 3600);
    EXPECT_FALSE(start("It is signed the old way"));
    place(keys.secretKey, "", -60);
    EXPECT_FALSE(start());
    // Planted by someone else, or stating a later version than it was signed as.
    place(archive::makeSigningKeys().secretKey, "1.43A", 60);
    EXPECT_FALSE(start("It does not carry the publisher's signature."));
    place(keys.secretKey, "1.42R", 60);
    write(offered + signatureSuffix, os::readFile(offered + signatureSuffix).replace("1.42R", "1.43A"));
    EXPECT_FALSE(start("It does not carry the publisher's signature."));
    EXPECT_TRUE(pc.programs.started.empty());

    place(keys.secretKey, "1.43A", -3600); // later by its signature, whatever the file says
    EXPECT_TRUE(start());
    ASSERT_EQ(pc.programs.started.size(), 1);
    // The updater gets this user's own copy, never the shared file.
    EXPECT_EQ(pc.programs.started[0].value(3), tempDir() + "update/" + programFileName);
    EXPECT_EQ(os::readFile(tempDir() + "update/" + programFileName), newProgram);
}

// Whoever can write the update folder may leave links there, to files that the next update would overwrite or
// make executable.
TEST_F(OnlineUpdate, TheCopyForTheUpdateFolderFollowsNoLink)
{
    const QString shared = folder.filePath("updates/");
    const QString outside = folder.filePath("outside/");
    QDir().mkpath(shared);
    QDir().mkpath(outside);
    for (const QString& name : {programFileName, programFileName + signatureSuffix}) {
        write(outside + name, "someone else's file\n");
        QFile::setPermissions(outside + name, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::link(outside + name, shared + name));
    }
    pc.context.settings.updateLocation = shared;
    Driver user([&] { onlineUpdate(pc.context); });
    checkAndAccept(user);
    user.expectFinished();
    for (const QString& name : {programFileName, programFileName + signatureSuffix}) {
        EXPECT_EQ(os::readFile(outside + name), "someone else's file\n");
        EXPECT_EQ(QFile::permissions(outside + name) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther), 0);
        EXPECT_FALSE(QFileInfo(shared + name).isSymLink());
    }
    EXPECT_EQ(os::readFile(shared + programFileName), newProgram);
    EXPECT_TRUE(QFile::permissions(shared + programFileName) & QFile::ExeOther);
    EXPECT_FALSE(QFile::permissions(shared + programFileName + signatureSuffix) & QFile::ExeOwner);
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(OnlineUpdate, TheUpdaterInstallsOnlyThePublishersProgramAndStartsTheOldOneOtherwise)
{
    const QString arriving = folder.filePath(programFileName);
    const QByteArray changed = newProgram + "rm -rf \"$HOME\"\n";
    const struct {
        const char* name;
        QByteArray signature;
        const char* said;
    } cases[] = {
        {"changed after it was signed", signUpdate(newProgram, "1.43A", keys.secretKey), "publisher's signature"},
        {"signed the old way", archive::signBytes(changed, keys.secretKey), "signed the old way"},
    };
    for (const auto& [name, signature, said] : cases) {
        SCOPED_TRACE(name);
        write(arriving, changed);
        write(arriving + signatureSuffix, signature);
        QFile::remove(whereAmI() + "started");
        QProcess updater;
        updater.start(builtProgram(updaterFileName), {whereAmI(), "", arriving});
        ASSERT_TRUE(updater.waitForFinished(30'000));
        EXPECT_EQ(updater.exitCode(), 1);
        EXPECT_THAT(updater.readAllStandardError().toStdString(), HasSubstr(said));
        EXPECT_EQ(os::readFile(whereAmI() + programFileName), oldProgram);
        EXPECT_FALSE(QFileInfo::exists(whereAmI() + programFileName + ".new"));
        EXPECT_EQ(startedProgram(), "old\n");
    }
}

} // namespace
} // namespace borvantis::test
