/*
 * Brings a new program from the publisher's server, or from a shared update folder, to the updater
 * that swaps it in. From the server, the version page is parsed and compared, the archive's
 * address is built from it, and the program and its signature are unpacked into a private folder.
 * From the share, an offer is judged by its signature file alone and both files are then copied
 * into such a folder. Either way checkProgram must pass on the private copy before startUpdater
 * gets its path, since startUpdater checks nothing itself. The steps share no state but the files
 * on disc.
 */
#include "maintenance/rules/online_update.h"

#include "common/installation.h"
#include "common/places.h"
#include "common/product.h"
#include "platform/archive/signature.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace borvantis::maintenance {
namespace {

// A longer value on the version page is cut to this many characters, not refused.
constexpr int longestValue = 255;

QString signatureOf(const QString& program)
{
    return program + signatureSuffix;
}

/// Gives the folder's own copy of a file, written whole, and checks that it reads back the same.
void copyWhole(const QString& source, const QString& destination)
{
    const QByteArray content = os::readFile(source);
    os::replaceFile(destination, content);
    if (os::readFile(destination) != content)
        throw Failure(QString("%1 did not read back as it was written.").arg(destination));
}

void takeOut(os::Programs& programs, const ZipProgram& zip, const QString& archive, const QString& folder,
             const QString& program)
{
    bool found = false;
    if (zip.isBuiltIn()) {
        // The signature is only looked for once the program has come out; if either is lacking,
        // found stays false and the throw below reports it.
        found = archive::extract(archive, programFileName, program) &&
                archive::extract(archive, programFileName + signatureSuffix, signatureOf(program));
    } else {
        // Another program unpacks everything, so it does so apart, and only the two files are taken from there.
        const QString apart = QDir(folder).filePath("unpacked");
        unzipInto(programs, zip, archive, apart);
        const QString unpacked = QDir(apart).filePath(programFileName);
        found = QFileInfo(unpacked).isFile() && QFileInfo(signatureOf(unpacked)).isFile();
        if (found) {
            copyWhole(unpacked, program);
            copyWhole(signatureOf(unpacked), signatureOf(program));
        }
        // Cleared whether or not both files were found. If unzipInto or a copy throws, the folder
        // stays until the next takeProgramOut empties its parent.
        QDir(apart).removeRecursively();
    }
    if (!found)
        throw Failure(QString("The update holds no %1 with its signature %1%2.").arg(programFileName, signatureSuffix));
}

} // namespace

VersionPage readVersionPage(const QByteArray& page)
{
    VersionPage read;
    for (const QByteArray& bytes : page.split('\n')) {
        QString line = QString::fromUtf8(bytes);
        if (line.endsWith('\r'))
            line.chop(1);
        // Each label is eight characters long, the space in "SUBVER :" included. The ninth
        // character is skipped unread, so "VERSION: 1.43" gives the label "VERSION:" and the value
        // "1.43".
        const QString label = line.left(8).toUpper();
        const QString value = line.mid(9, longestValue);
        if (label == "PRODUCT:")
            read.product = value.toUpper();
        else if (label == "VERSION:")
            read.version = value;
        else if (label == "SUBVER :")
            read.subVersion = value;
    }
    return read;
}

QString runningVersionText()
{
    return programVersion.trimmed() + subVersion;
}

bool offersNewer(const VersionPage& page, const QString& running)
{
    // The two values are joined without a separator to match runningVersionText: "1.43" and "A"
    // are compared as "1.43A".
    return isLater(page.version + page.subVersion, running);
}

UpdateSource updateSource(const Installation& installation, const QString& configurationFile)
{
    const QString server = installation.updateSite;
    if (server.isEmpty())
        throw Failure("No update server is set in " + configurationFile + ", so there is nowhere to look for updates.");
    // The signature vouches for the program; https keeps the version page and its text honest as well.
    if (!server.startsWith("https://", Qt::CaseInsensitive))
        throw Failure("The update server " + server + " is not reached over https, so it is not asked.");
    // An unset key and a malformed one both come back empty, so both end in the same refusal,
    // before anything is fetched.
    const QByteArray key = publisherKey(installation);
    if (key.isEmpty())
        throw Failure("No update can be installed, because the publisher's key for checking updates is not set in " +
                      configurationFile + ".");
    return {server, key};
}

QString archiveAddress(const QString& server, const VersionPage& page)
{
    // Version "1.43" with sub-version "A" gives the system name followed by "143A.zip". Encoding
    // turns a "/" in the page's values into "%2F", so it cannot start another path segment. The
    // server text must bring its own closing slash, as none is added before "shdata/".
    const QByteArray name = (systemName + QString(page.version).remove('.') + page.subVersion + ".zip").toUtf8();
    return server + "shdata/" + QString::fromLatin1(name.toPercentEncoding());
}

QByteArray publisherKey(const Installation& installation)
{
    // Surrounding blanks are tolerated, but a character outside Base64 or a decoded length other
    // than publicKeySize yields the empty array that callers take as no key.
    const auto decoded = QByteArray::fromBase64Encoding(installation.updateKey.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == archive::publicKeySize ? decoded.decoded : QByteArray();
}

QString takeProgramOut(os::Programs& programs, const ZipProgram& zip, const QString& archive, const QString& folder)
{
    // Afresh, so that nothing an earlier attempt left can pass for what this archive holds.
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        throw Failure(QString("Unable to erase existing system executable successfully\n\n%1").arg(folder));
    const QString program = QDir(os::makePrivateFolder(folder)).filePath(programFileName);
    try {
        takeOut(programs, zip, archive, folder, program);
    } catch (const Failure& failure) {
        // Wrapped so that the user reads which step failed, with the cause after it.
        throw Failure("Unable to extract system executable successfully\n\n" + failure.text());
    }
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

UpdateStatement checkProgram(const QString& program, const QByteArray& publicKey, const QString& running)
{
    return acceptUpdate(os::readFile(program), os::readFile(signatureOf(program)), publicKey, running);
}

void copyToUpdateFolder(const QString& program, const QString& updateFolder)
{
    os::makeFolder(updateFolder);
    const QString copy = QDir(updateFolder).filePath(programFileName);
    // Both files are read before either is replaced, so an unreadable source leaves the pair
    // already on offer as it was.
    const QByteArray content = os::readFile(program);
    const QByteArray signature = os::readFile(signatureOf(program));
    // The signature goes first, so that a program found there never stands without one.
    os::replaceFileUnfollowed(signatureOf(copy), signature);
    os::replaceFileUnfollowed(copy, content, true);
    if (os::readFile(signatureOf(copy)) != signature || os::readFile(copy) != content)
        throw Failure(QString("%1 did not read back as it was written.").arg(copy));
}

FolderOffer offerIn(const QString& updateFolder, const QString& running, const QString& runningProgram)
{
    // An empty path would make QDir mean the current folder, so an unset update folder has to be
    // caught here.
    if (updateFolder.trimmed().isEmpty())
        return {};
    const QFileInfo offered(QDir(updateFolder).filePath(programFileName));
    const QFileInfo signature(signatureOf(offered.filePath()));
    // A signature is a few short lines; anything larger is none, and is not read from the share at every start.
    if (!offered.isFile() || !signature.isFile() || signature.size() > longestSignatureFile)
        return {};
    QByteArray signatureFile;
    try {
        // A signature that cannot be read counts as no offer, so trouble on the share does not
        // stop the start.
        signatureFile = os::readFile(signature.filePath());
    } catch (const Failure&) {
        return {};
    }
    // The stated version is not verified yet and only decides whether copying is worthwhile; the
    // verdict falls later, in checkProgram. With "1.42R" running, a stated "1.43A" is offered and
    // "1.42R" is not.
    if (const auto statement = statementOf(signatureFile))
        return isLater(statement->version, running) ? FolderOffer{FolderOffer::later, offered.filePath()}
                                                    : FolderOffer{};
    // Reached only when the file does not parse as a statement: a bare signature is recognised by
    // its exact length.
    if (signatureFile.size() == archive::signatureSize &&
        offered.lastModified() > QFileInfo(runningProgram).lastModified())
        return {FolderOffer::signedOldWay, offered.filePath()};
    return {};
}

QString takeFromUpdateFolder(const QString& offered, const QString& folder)
{
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        throw Failure(QString("%1 cannot be cleared.").arg(folder));
    const QString program = QDir(os::makePrivateFolder(folder)).filePath(programFileName);
    // The check is made on these copies, so what happens on the share afterwards no longer affects
    // the program that was checked.
    os::replaceFile(signatureOf(program), os::readFile(signatureOf(offered)));
    os::replaceFile(program, os::readFile(offered));
    return program;
}

bool startUpdater(os::Programs& programs, const Places& places, const QString& program)
{
    // Written before the start, so that the updater finds it there. File names are appended to
    // whereAmI directly, so it must end with a separator.
    os::replaceFile(places.whereAmI + handOverFileName, places.docLocation.toLocal8Bit());
    // The process id tells the updater whose end to wait for.
    return programs.start(places.whereAmI + updaterFileName,
                          {places.whereAmI, QString::number(QCoreApplication::applicationPid()), program});
}

} // namespace borvantis::maintenance
