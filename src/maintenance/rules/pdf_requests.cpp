#include "maintenance/rules/pdf_requests.h"

#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QDir>
#include <QFileInfo>

namespace borvantis::maintenance {
namespace {

/// The regular files of the folder, links and everything else left out, as the disc lists them.
QFileInfoList regularFilesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
}

/// Whatever the folder holds under this name in any case, links and folders included.
QStringList spellingsOf(const QString& folder, const QString& name)
{
    QStringList found;
    for (const QString& entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            found << entry;
    return found;
}

bool isRegularFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink();
}

/// Removes the lock however the request ends, so that a later scan can try again; but never through a link that
/// has taken the folder's place meanwhile, where the name may be another folder's file.
class Lock {
public:
    Lock(QString folder, QString path) : folder_(std::move(folder)), path_(std::move(path)) {}
    Lock(const Lock&) = delete;
    ~Lock()
    {
        if (isServable(folder_))
            QFile::remove(path_);
    }

private:
    QString folder_;
    QString path_;
};

} // namespace

std::optional<PdfRequest> requestNamed(const QString& fileName)
{
    if (fileName.size() <= 4 || !fileName.endsWith(".REQ", Qt::CaseInsensitive))
        return std::nullopt;
    return PdfRequest{fileName, fileName.chopped(4).toUpper()};
}

bool isServable(const QString& folder)
{
    return os::isRealFolder(folder);
}

int serveRequests(const QString& folder, const PdfMaker& make, const std::function<void(const PdfRequest&)>& taken)
{
    const QDir dir(folder);
    int served = 0;
    if (!isServable(folder))
        return served;
    for (const QFileInfo& listed : regularFilesIn(folder)) {
        const auto request = requestNamed(listed.fileName());
        const QString requestFile = dir.filePath(listed.fileName());
        if (!request || !isRegularFile(requestFile) || !spellingsOf(folder, request->key + ".LCK").isEmpty())
            continue;
        const QString lockFile = dir.filePath(request->key + ".LCK");
        try {
            // Made only if nobody has made it, so that of two services only one takes the request.
            if (!os::createFile(lockFile, "In Progress"))
                continue;
        } catch (const Failure&) {
            continue;
        }
        const Lock lock(folder, lockFile);
        if (taken)
            taken(*request);
        // A request takes a while, and a link may be put in the folder's place meanwhile: the scan ends there, before
        // it removes or writes anything through it.
        if (!isServable(folder))
            break;
        try {
            const QString pdf = request->key + ".pdf";
            for (const QString& earlier : spellingsOf(folder, pdf))
                QFile::remove(dir.filePath(earlier));
            if (!spellingsOf(folder, pdf).isEmpty())
                continue; // held open by whoever collects them: the request waits for a later scan
            const auto bytes = make(*request);
            if (!isServable(folder))
                break;
            // Written under a passing name and then given its own, never over anything that took the name meanwhile.
            if (!bytes || !os::createFile(dir.filePath(pdf), *bytes))
                continue;
        } catch (const Failure&) {
            continue;
        }
        if (!isServable(folder))
            break;
        QFile::remove(requestFile);
        ++served;
    }
    return served;
}

void clearOldRequests(const QString& folder, Date today, const std::function<void(const QString&)>& shown)
{
    const std::vector<std::pair<QString, QString>> kinds{{".REQ", "Scanning for old requests..."},
                                                         {".PDF", "Scanning for old Acrobat Files..."},
                                                         {".LCK", "Scanning for old 'In Progress' Files..."}};
    for (const auto& [suffix, text] : kinds) {
        if (shown)
            shown(text);
        for (const QFileInfo& file : regularFilesIn(folder)) {
            // Looked at again before each removal, so that a link put in the folder's place meanwhile stops it.
            if (file.fileName().endsWith(suffix, Qt::CaseInsensitive) && Date(file.lastModified().date()) < today &&
                isServable(folder))
                QFile::remove(file.filePath());
        }
    }
}

} // namespace borvantis::maintenance
