#pragma once

// Where an enquiry's papers are kept. Each enquiry has a folder of its own under the database's attachments, named
// after its number; since February 2011 its letters and schedule go to the job's or the enquiry's folder in the
// companion job register where there is one. A number, a cost code or a companion description enters a path only
// when it makes one folder name; otherwise the folder above is used, or no file is looked for. Files are looked
// for by their literal names.

#include "platform/values/date.h"
#include "platform/values/text.h"

#include <optional>

namespace borvantis {
class Database;
struct TenderEnquiry;
} // namespace borvantis

namespace borvantis::tenders {

/// The enquiry's own folder, "Attachments/12/" in the database folder, ending in "/". Nothing when the number
/// would not make one folder name, or when a link or a file stands in the place of either folder: nothing is
/// removed or written through a link that someone planted in the shared folder.
std::optional<QString> attachmentsFolder(const QString& databaseFolder, const Text<10>& code);
/// The same, made when it is missing. A folder that cannot be made is simply not there.
std::optional<QString> madeAttachmentsFolder(const QString& databaseFolder, const Text<10>& code);

/// Where the enquiry's letters and schedule are written now, ending in "/"; nothing when it has no folder at all.
std::optional<QString> documentFolder(const Database& db, const TenderEnquiry& enquiry, Date today);

inline constexpr const char* scheduleName = "EnquirySchedule.doc";
/// The enquiry's schedule where letters are written now, when it is there.
std::optional<QString> scheduleFile(const Database& db, const TenderEnquiry& enquiry, Date today);
/// The schedule in the enquiry's own attachments folder, which deleting the enquiry removes.
QString ownScheduleFile(const QString& databaseFolder, const Text<10>& code);
/// The tenderer's letter in the enquiry's own attachments folder, which deleting the tenderer removes:
/// "Attachments/12/ACME______ EnquiryLetter.doc". Empty when there is no such folder name.
QString ownLetterFile(const QString& databaseFolder, const Text<10>& code, const Text<10>& supplier);

/// Removes the file of this name, found regardless of case, when it is there. False when it stays.
bool removeIfThere(const QString& path);

/// The key of the enquiry's register in the companion document register: "TJB" for an enquiry on a job, "TEN"
/// for one on an enquiry of the job register.
Text<3> documentType(const TenderEnquiry& enquiry);

} // namespace borvantis::tenders
