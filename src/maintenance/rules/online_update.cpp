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
    const QString offered = (page.version + page.subVersion).left(running.size());
    for (qsizetype at = 0; at < running.size(); ++at) {
        const char16_t ours = running[at].unicode();
        // A shorter text that is equal as far as it goes is not newer.
        if (at >= offered.size())
            return false;
        if (offered[at].unicode() != ours)
            return offered[at].unicode() > ours;
    }
    return false;
}

QString archiveAddress(const QString& server, const VersionPage& page)
{
    const QByteArray name = (systemName + QString(page.version).remove('.') + page.subVersion + ".zip").toUtf8();
    return server + "shdata/" + QString::fromLatin1(name.toPercentEncoding());
}

QByteArray publisherKey(const Installation& installation)
{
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
        throw Failure("Unable to extract system executable successfully\n\n" + failure.text());
    }
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

bool isSignedByPublisher(const QString& program, const QByteArray& publicKey)
{
    try {
        return archive::verifyFile(program, os::readFile(signatureOf(program)), publicKey);
    } catch (const Failure&) {
        return false;
    }
}

void copyToUpdateFolder(const QString& program, const QString& updateFolder)
{
    os::makeFolder(updateFolder);
    const QString copy = QDir(updateFolder).filePath(programFileName);
    // The signature goes first, so that a program found there never stands without one.
    copyWhole(signatureOf(program), signatureOf(copy));
    copyWhole(program, copy);
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                    QFileDevice::ExeOther);
}

std::optional<QString> newerProgramIn(const QString& updateFolder, const QString& runningProgram)
{
    if (updateFolder.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo offered(QDir(updateFolder).filePath(programFileName));
    if (!offered.isFile() || offered.lastModified() <= QFileInfo(runningProgram).lastModified())
        return std::nullopt;
    return offered.filePath();
}

bool startUpdater(os::Programs& programs, const Places& places, const QString& program)
{
    os::replaceFile(places.whereAmI + handOverFileName, places.docLocation.toLocal8Bit());
    return programs.start(places.whereAmI + updaterFileName,
                          {places.whereAmI, QString::number(QCoreApplication::applicationPid()), program});
}

} // namespace borvantis::maintenance
