#pragma once

#include "maintenance/rules/zip_program.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace borvantis {

struct Installation;

namespace maintenance {

/// What the update server's version page offers. Of several lines with one label the last counts.
struct VersionPage {
    QString product; ///< in upper case
    QString version;
    QString subVersion;
};

/// Reads the "PRODUCT:", "VERSION:" and "SUBVER :" lines of the page (labels in any case); a value is the line from
/// its tenth character on, at most 255 characters. Every other line is passed over.
VersionPage readVersionPage(const QByteArray& page);

/// The running version as the page's is compared with it: "1.42R".
QString runningVersionText();

/// Whether the page's version and sub-version come after the running text. They are compared by character code
/// over the running text's length alone, so a page that only adds characters to it offers nothing new.
bool offersNewer(const VersionPage& page, const QString& running);

/// Where the update archive of the page's version is: under "shdata/" on the server, named after the system, the
/// version without its points and the sub-version. The page's values are percent-encoded, so that they can only
/// name a file there.
QString archiveAddress(const QString& server, const VersionPage& page);

/// The program file that an update archive carries, and beside it the publisher's signature over its bytes.
inline const QString programFileName = QStringLiteral("borvantis");
inline const QString signatureSuffix = QStringLiteral(".sig");
/// The small program beside Borvantis that swaps a new program in once this one has ended.
inline const QString updaterFileName = QStringLiteral("borvantis-updater");
/// In the program folder: the workstation folder, which the new program is started with.
inline const QString handOverFileName = QStringLiteral("Borvantis.PAR");

/// The publisher's public key from the site's configuration; empty when none is set, or it is not a key.
QByteArray publisherKey(const Installation& installation);

/// Takes the program file and its signature, and nothing else, out of the update archive into a folder made for
/// them, private to this user. Gives the program's path. Throws Failure, saying why, when the archive is damaged,
/// is not one, or lacks either.
QString takeProgramOut(os::Programs& programs, const ZipProgram& zip, const QString& archive, const QString& folder);

/// Whether the file carries the publisher's signature, beside it, over exactly its bytes.
bool isSignedByPublisher(const QString& program, const QByteArray& publicKey);

/// Copies the program and its signature into the update folder, which is made if it is missing, where other
/// workstations find them at their start; the copies are read back. Throws Failure when they are not there whole.
void copyToUpdateFolder(const QString& program, const QString& updateFolder);

/// The program in the update folder, when it is later than the running one by its file's time; otherwise nothing.
std::optional<QString> newerProgramIn(const QString& updateFolder, const QString& runningProgram);

/// Hands a verified program over to the updater in the program folder, which takes it on once this process has
/// ended: writes the hand-over file with the workstation folder, and starts the updater. Throws Failure if the
/// hand-over file cannot be written; false if the updater could not be started.
bool startUpdater(os::Programs& programs, const Places& places, const QString& program);

} // namespace maintenance
} // namespace borvantis
