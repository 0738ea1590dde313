/*
 * Installs a program by reading its bytes once, passing them through verifyUpdate(), writing those
 * same bytes beside the target and renaming them over it. The target changes only in that last
 * rename, so a failure at an earlier step leaves the old program in use.
 */
#include "maintenance/rules/updater.h"

#include "maintenance/rules/update_signature.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace borvantis::maintenance {
namespace {

constexpr auto programPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther;

// std::filesystem::rename replaces a file already at `to`, where QFile::rename would refuse.
void renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw Failure(
            QString("Unable to put %1 in the place of %2: %3").arg(from, to, QString::fromStdString(error.message())));
}

} // namespace

QString fallbackOf(const QString& target)
{
    return target + ".old";
}

void installProgram(const QString& newProgram, const QByteArray& signatureFile, const QByteArray& publicKey,
                    const QString& target)
{
    const QByteArray content = os::readFile(newProgram);
    try {
        verifyUpdate(content, signatureFile, publicKey);
    } catch (const Failure& failure) {
        throw Failure(QString("%1 was not installed. %2").arg(newProgram, failure.text()));
    }

    // In the target's own folder, so that the final rename need not cross file systems.
    const QString arriving = target + ".new";
    os::replaceFile(arriving, content);
    // Set before the rename, so that the target is never in place without its execute bits.
    if (!QFile::setPermissions(arriving, programPermissions)) {
        QFile::remove(arriving);
        throw Failure(QString("Unable to make %1 a program.").arg(arriving));
    }
    if (QFileInfo::exists(target)) {
        const QString fallback = fallbackOf(target);
        // QFile::copy never overwrites, so an earlier fallback has to go first; if it cannot be
        // removed, the copy fails and stops the installation.
        QFile::remove(fallback);
        if (!QFile::copy(target, fallback)) {
            QFile::remove(arriving);
            throw Failure(QString("Unable to keep the old program as %1.").arg(fallback));
        }
    }
    renameOver(arriving, target);
}

} // namespace borvantis::maintenance
