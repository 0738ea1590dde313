#pragma once

#include "platform/archive/zip_packing.h"

namespace borvantis {

struct Places;
struct Settings;

namespace os {
class Programs;
}

namespace maintenance {

/// The name under which the zip program built into Borvantis is known in the settings, in the program folder.
inline const QString builtInZip = QStringLiteral("BVZIP.EXE");

/// The zip program that packs and unpacks: the one built in, or another that the settings name.
struct ZipProgram {
    QString outside; ///< the other program's path; empty for the built-in one

    bool isBuiltIn() const { return outside.isEmpty(); }
};

/// Where the program that the settings name has gone, they name the built-in one instead. True if they changed.
bool takeBuiltInIfMissing(Settings& settings, const Places& places);

/// The program that the settings name if it is there, else the built-in one.
ZipProgram zipProgramOf(const Settings& settings, const Places& places);

/// Packs the folder into the archive through the file system, leaving out what the patterns match (see
/// archive::pack()), and then reads every entry back against its CRC, giving them. Another program is given "-a",
/// the archive and the folder, as it expects, cannot be told what to leave out or what comment to write, reaches the
/// disc by itself, and is judged by its exit status and by the reading back. Throws Failure.
std::vector<archive::ZipEntry> zipFolder(os::FileSystem& files, os::Programs& programs, const ZipProgram& zip,
                                         const QString& folder, const QString& archive,
                                         const archive::Packing& packing = {});

/// Unpacks the archive into a fresh folder, refusing it whole if any entry would land outside, is a link or a
/// device. Another program is given "-e", "-p", the archive and the folder, and is judged by its exit status; what
/// it wrote is then looked over for links and devices. Throws Failure.
void unzipInto(os::Programs& programs, const ZipProgram& zip, const QString& archive, const QString& folder,
               const archive::ZipProgress& progress = {});

} // namespace maintenance
} // namespace borvantis
