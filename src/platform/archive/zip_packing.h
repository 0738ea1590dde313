#pragma once

// Packing a whole folder quickly: a back-up holds every user out of the database while it runs, so its files are
// deflated on all the machine's cores, a piece at a time, while libzip writes the archive from the pieces.

#include "platform/archive/zip_archive.h"

namespace borvantis::os {
class FileSystem;
}

namespace borvantis::archive {

struct Packing {
    QStringList leftOut = {}; ///< patterns of what to leave out, as for pack()
    ZipProgress progress = {};
    QString comment = {}; ///< the archive's own comment, in plain ASCII
    int workers = 0;      ///< how many deflate side by side; 0 for one on each core
};

/// Packs the plain files and folders below a folder into a new archive, as pack() does, reading and writing
/// through the file system, and only from the calling thread. The archive is written under the name given, which
/// should not be the one that a good archive holds: it is left half written by a failure or a power cut, and removed
/// by a failure. It has reached the disc when this returns. Throws Failure.
void packThrough(os::FileSystem& files, const QString& folder, const QString& archive, const Packing& packing = {});

/// Reads every entry back through the file system and checks it against its CRC, on several threads where the
/// disc can take reads side by side. Throws Failure, naming an entry that fails.
std::vector<ZipEntry> checkThrough(os::FileSystem& files, const QString& archive, int workers = 0);

/// The archive's own comment; empty if it has none. Throws Failure.
QString commentOf(const QString& archive);
QString commentOf(os::FileSystem& files, const QString& archive);

struct Unpacking {
    /// Told what the entries declare that they unpack to in all (see declaredTotal()) before a byte is written; it
    /// throws Failure to refuse the archive.
    std::function<void(qint64 declared)> fits = {};
    ZipProgress progress = {};
    int workers = 0; ///< how many inflate side by side where the disc can take it; 0 for one on each core
};

/// Unpacks the archive into a fresh folder, as unpack() does, reading and writing through the file system: one that
/// a name would lead outside, with a link, a device, an encrypted entry or two entries of one name, or with a name
/// that passes through a link already there, is refused whole before anything is written; each entry is checked
/// against its CRC and may not inflate past the size it declares. The entries are inflated and written side by side,
/// each by one worker holding a run of 1 MB, where the disc takes reads and writes together. Every file and folder
/// has reached the disc when this returns; what a failure leaves is for the caller to clear away. Throws Failure.
void unpackThrough(os::FileSystem& files, const QString& archive, const QString& folder,
                   const Unpacking& unpacking = {});

/// The bytes that each worker of packThrough() holds at most, its zlib state included.
qint64 bytesPerWorker();

/// The bytes that each worker of unpackThrough() holds at most: its run of writes, and its own opening of the
/// archive with its inflating state.
qint64 bytesPerUnpacker();

} // namespace borvantis::archive
