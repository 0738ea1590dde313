#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace borvantis::archive {

/// Bytes of the files done so far, and in all.
using ZipProgress = std::function<void(qint64 done, qint64 total)>;

struct ZipEntry {
    QString name; ///< its path inside, with "/" between folders, and a folder's ending in "/"
    qint64 size = 0;
};

/// Packs the files and folders under a folder into a new zip archive, named by their paths below it. A pattern
/// ("*.LCK", "TEMP", "AcrobatFiles/*.pdf", matched regardless of case) leaves out what it matches: one without a "/"
/// a name in any folder, one with a "/" a path from the top; a folder left out takes all below it. Links and
/// anything that is not a plain file or folder are left out too, and so is the archive itself. The files are read
/// as the archive is written, and deflated side by side on the machine's cores (see packThrough()), so it may be
/// larger than memory. The archive appears whole, replacing any that was
/// there, or not at all. Windows repaint meanwhile. Throws Failure.
void pack(const QString& folder, const QString& archive, const QStringList& leftOut = {},
          const ZipProgress& progress = {});

/// Reads every entry back and checks it against its CRC. Throws Failure, naming the first that fails.
std::vector<ZipEntry> check(const QString& archive);

/// The entries with the sizes that the archive gives them, without reading them. An archive that unpack() would
/// refuse before writing anything is refused alike. Throws Failure.
std::vector<ZipEntry> contents(const QString& archive);

/// What the entries declare that they unpack to, in all. A sum that would not fit is the largest qint64, so that no
/// archive can claim sizes that wrap round under a limit.
qint64 declaredTotal(const std::vector<ZipEntry>& entries);

/// Unpacks into a folder, which is made if need be. An archive with a name that is absolute, climbs out with "..",
/// or names a drive, or with a link, a device or an encrypted entry, is refused whole before anything is written;
/// so is one that would write through a link already in the folder. Each file is checked against its CRC and
/// appears whole or not at all, but those unpacked before a failure stay: unpack into a fresh folder. Throws
/// Failure.
void unpack(const QString& archive, const QString& folder, const ZipProgress& progress = {});

/// Takes the one plain file of that exact name out of the archive into `file`, which appears whole only once the
/// entry has checked against its CRC; nothing else is written anywhere. False if the archive holds no such file.
/// Throws Failure if the archive or the entry is damaged, or the entry is one that unpack() would refuse.
bool extract(const QString& archive, const QString& name, const QString& file, const ZipProgress& progress = {});

} // namespace borvantis::archive
