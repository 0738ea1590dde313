#include "tenders/rules/enquiry_files.h"

#include "common/companions.h"
#include "common/file_functions.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"
#include "tables/tenders.h"
#include "tenders/rules/enquiries.h"

#include <QFile>
#include <QFileInfo>

namespace borvantis::tenders {

namespace {

/// Whether nothing, or a folder itself, stands under the name: a link or a file planted there is not ours.
bool freeOrRealFolder(const QString& path)
{
    const QFileInfo present(path);
    return !(present.exists() || present.isSymLink()) || os::isRealFolder(path);
}

} // namespace

std::optional<QString> attachmentsFolder(const QString& databaseFolder, const Text<10>& code)
{
    const QString name = code.trimmed();
    const QString attachments = attLocation(databaseFolder);
    // The folders are shared, so a link in either place could steer a delete or a letter elsewhere.
    if (!os::isOnePathComponent(name) || !freeOrRealFolder(attachments) || !freeOrRealFolder(attachments + name))
        return std::nullopt;
    return attachments + name + '/';
}

std::optional<QString> madeAttachmentsFolder(const QString& databaseFolder, const Text<10>& code)
{
    const auto folder = attachmentsFolder(databaseFolder, code);
    if (!folder)
        return std::nullopt;
    try {
        os::makeRealFolder(attLocation(databaseFolder));
        os::makeRealFolder(*folder);
    } catch (const Failure&) {
        return std::nullopt;
    }
    return folder;
}

std::optional<QString> documentFolder(const Database& db, const TenderEnquiry& enquiry, Date today)
{
    const auto own = attachmentsFolder(db.path(), enquiry.code);
    if (!own)
        return std::nullopt;
    return getTenderEnquiryLocation(db, enquiry, *own, today);
}

std::optional<QString> scheduleFile(const Database& db, const TenderEnquiry& enquiry, Date today)
{
    const auto folder = documentFolder(db, enquiry, today);
    if (!folder || !myFile(*folder + scheduleName))
        return std::nullopt;
    return *folder + scheduleName;
}

QString ownScheduleFile(const QString& databaseFolder, const Text<10>& code)
{
    const auto folder = attachmentsFolder(databaseFolder, code);
    return folder ? *folder + scheduleName : QString();
}

QString ownLetterFile(const QString& databaseFolder, const Text<10>& code, const Text<10>& supplier)
{
    const auto folder = attachmentsFolder(databaseFolder, code);
    // The whole width of the code, so its trailing blanks become underscores, as the letters are named.
    const QString name = dosFile(supplier.padded()) + " EnquiryLetter.doc";
    return folder && os::isOnePathComponent(name) ? *folder + name : QString();
}

bool removeIfThere(const QString& path)
{
    return path.isEmpty() || !myFile(path) || QFile::remove(os::foundRegardlessOfCase(path));
}

Text<3> documentType(const TenderEnquiry& enquiry)
{
    return Text<3>(enquiry.type == onJob ? "TJB" : "TEN");
}

} // namespace borvantis::tenders
