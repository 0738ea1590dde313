#pragma once

#include "maintenance/rules/update_signature.h"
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

/// Where updates come from: the server, reached over https alone, and the key of the publisher whose signature an
/// update must carry.
struct UpdateSource {
    QString server;
    QByteArray publicKey;
};

/// The site's update source. Throws Failure, saying why, when the configuration (named in the text) sets no server,
/// a server that is not https, or no key: then nothing is to be fetched.
UpdateSource updateSource(const Installation& installation, const QString& configurationFile);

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

/// What a program may be installed as: the publisher's signature beside it must vouch for exactly its bytes, as
/// this product, at a version later than `running`. Gives what the signature states. Throws Failure, saying why.
UpdateStatement checkProgram(const QString& program, const QByteArray& publicKey, const QString& running);

/// Copies the program and its signature into the update folder, which is made if it is missing, where other
/// workstations find them at their start. Each is written under a new name and renamed over whatever holds its
/// name, so no link there is followed and nothing outside the folder changes or becomes executable; the copies are
/// read back. Throws Failure when they are not there whole.
void copyToUpdateFolder(const QString& program, const QString& updateFolder);

/// What the update folder offers at start, by the version that the signature beside its program states. File
/// times decide nothing.
struct FolderOffer {
    enum Kind {
        nothing,      ///< no program with a signature, or one not later than the running version
        later,        ///< stated later: to be taken and checked
        signedOldWay, ///< signed without its version, and so never installed
    } kind = nothing;
    QString program;
};

/// Reads only the signature in the update folder, so that a start costs one small read. An old way of signing is
/// reported only where the program is newer by its file's time than `runningProgram`, as the one that was offered
/// under the old way; otherwise it is passed over in silence, as any copy of a release from before versions were
/// signed is older than this one.
FolderOffer offerIn(const QString& updateFolder, const QString& running, const QString& runningProgram);

/// Copies the offered program and its signature from the shared update folder into `folder`, made afresh and
/// private to this user, where they are checked and from where the updater takes them. Gives the copy's path.
/// Throws Failure.
QString takeFromUpdateFolder(const QString& offered, const QString& folder);

/// Hands a verified program over to the updater in the program folder, which takes it on once this process has
/// ended: writes the hand-over file with the workstation folder, and starts the updater. Throws Failure if the
/// hand-over file cannot be written; false if the updater could not be started.
bool startUpdater(os::Programs& programs, const Places& places, const QString& program);

} // namespace maintenance
} // namespace borvantis
