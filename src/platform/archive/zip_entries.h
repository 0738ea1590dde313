#pragma once

// What packing and unpacking share of reading an archive's entries: the failure that names the archive, the
// entry's name, and an entry opened with the size that it declares, closed where libzip compares its CRC.

#include "platform/values/failure.h"

#include <QString>

#include <memory>

#include <zip.h>

namespace borvantis::archive {

Failure failed(const QString& archive, const QString& reason);
QString zipError(zip_t* archive);
QString nameAt(zip_t* archive, zip_uint64_t index);

/// An entry open for reading. An entry that inflates past the size it declares is refused as soon as it does,
/// before it can fill the disc: a few bytes can claim to be a kilobyte and unpack to terabytes.
struct OpenEntry {
    QString name;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file;
    qint64 declared; ///< the largest size there can be where the entry declares none, or more than that
};

/// Opens entry `index` of the archive at `path`, which names it in a failure. Throws Failure.
OpenEntry openEntry(zip_t* archive, zip_uint64_t index, const QString& path);

/// Throws Failure when `done`, the bytes read so far, is more than the entry declares.
void refuseOverflow(const OpenEntry& entry, qint64 done, const QString& path);

/// Closes the entry once `lastRead`, the answer of its last zip_fread(), is 0 or a failure; there libzip compares
/// its CRC. Throws Failure for a damaged entry.
void closeEntry(OpenEntry& entry, zip_t* archive, zip_int64_t lastRead, const QString& path);

} // namespace borvantis::archive
