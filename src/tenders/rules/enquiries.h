#pragma once

// Tender enquiries: a package of work of one trade, on a job or on an enquiry of the companion job register, that
// subcontractors are invited to price. An enquiry is numbered from the highest number ever given, archived ones
// included, since its appendix rows, its documents and its number on the tender portal outlive it. Each write is
// decided on the rows as they are at that moment: another workstation may have taken the number, or deleted or
// archived the enquiry, meanwhile.

#include "common/user.h"
#include "orders/rules/orders.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/tenders.h"

#include <variant>

namespace borvantis {
class Database;
class JobRegister;
class TableFolder;
} // namespace borvantis

namespace borvantis::tenders {

/// The archive of enquiries and of their tenderers: tables outside the database's container, with the columns of
/// the live tables and no tags, made by the first archiving. Nothing reads them but the numbering.
inline constexpr const char* archivedEnquiries = "ARCTENQ";
inline constexpr const char* archivedTenderers = "ARCTDETL";

/// An enquiry on an enquiry of the companion register, or on one of its jobs.
inline constexpr const char* onEnquiry = "ENQ";
inline constexpr const char* onJob = "JOB";
/// The two types, with the words the user reads.
const std::vector<QStringList>& enquiryTypeChoices();

/// The enquiry's status, "P" "Pending Issue" to "C" "Cancelled".
const std::vector<QStringList>& enquiryStatusChoices();
inline constexpr const char* pendingIssue = "P";

/// What a new enquiry starts with: the time tenders are due.
inline constexpr const char* usualRequiredTime = "12:00";
/// A scope of work is at most so many lines, as the letters and the portal have room for.
inline constexpr int workscopeLines = 23;

/// The full reference that users see: "12/JOB/4567", or "12/ENQ" without a job or enquiry number.
Text<25> tenderNoOf(const Text<10>& code, const Text<3>& type, const Text<10>& projectNo);

/// One more than the highest number among the live and the archived enquiries; 1 for the first. A deleted
/// enquiry's number may come back, an archived one's never. Throws Failure when no number is left.
Text<10> proposeEnquiryNo(const TableFolder& db);

/// What the add form starts with, under the number proposed.
TenderEnquiry newEnquiry(const TableFolder& db, const User& user, Date today);
/// What the copy form starts with: the source's particulars under a new number, raised by the user, with the usual
/// time and no cost code, since a copy is most often the next trade of the same job.
TenderEnquiry copiedEnquiry(const TableFolder& db, const TenderEnquiry& source, const User& user);

/// How the enquiry is being saved. An edit fixes the number, the type and the job; a copy keeps whatever job it
/// was given, and only a new enquiry is held to the companion register.
enum class EnquiryAct { add, edit, copy };

/// The refusals of the form, in its order. The list refers to the enquiry.
Checks enquiryChecks(const TenderEnquiry& enquiry, EnquiryAct act);
/// Only for a new enquiry, and only where the companion register is there: its job or enquiry must exist.
Checks companionChecks(const JobRegister& jobs, const TenderEnquiry& enquiry);

/// Appends the enquiry unless its number is in use, live or archived: then the clash is given with a fresh
/// proposal. The test and the append are one step. The number is right-justified and the full reference rebuilt.
/// Throws Refusal for an enquiry raised in another user's name by one who is neither a signatory nor a buyer, as
/// his rights are now.
std::variant<Stored<TenderEnquiry>, orders::NumberTaken> addEnquiry(Database& db, TenderEnquiry enquiry, EnquiryAct act,
                                                                    const User& loggedIn);
/// Writes the particulars that the edit form offers and that the user changed; the number, type, job and full
/// reference never change here. Nothing when the enquiry has been deleted or archived.
/// Throws Refusal for a change of the raiser to another user by one who may not name him.
std::optional<Stored<TenderEnquiry>> saveEnquiry(Database& db, const Edit<TenderEnquiry>& edit, const User& loggedIn);
/// Said when the enquiry being edited has gone.
QString enquiryGoneText(const Text<10>& code);

/// The enquiries that belong to a contract: those on its job, of type "JOB", for its cost code, in number order.
/// Worked out each time: nothing stores the link.
std::vector<Stored<TenderEnquiry>> enquiriesFor(const TableFolder& db, const Text<10>& projectNo,
                                                const Text<3>& costCode);

/// The enquiry with this number; nothing when there is none.
std::optional<Stored<TenderEnquiry>> findEnquiry(const TableFolder& db, const Text<10>& code);

} // namespace borvantis::tenders
