/*
 * Numbers, checks, adds, saves and finds tender enquiries. A new or copied enquiry is first made
 * in memory with a proposed number, which is not reserved; addEnquiry tests that number again
 * within its transaction and offers another if it has been taken. Numbers in the archive count as
 * used, both when proposing and when adding. Codes and project numbers are stored right-justified,
 * and the full reference is rebuilt from them whenever an enquiry is added.
 */
#include "tenders/rules/enquiries.h"

#include "common/companions.h"
#include "common/text_functions.h"
#include "contracts/rules/raising.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::tenders {
namespace {

/// The highest number held by the enquiries in this table; the archive has no tag, so it is read through.
std::optional<qint64> highestArchived(const TableFolder& db)
{
    // An installation without an archive table has no archived numbers, which differs from a
    // highest number of zero until the caller merges the two.
    if (!db.has(archivedEnquiries))
        return std::nullopt;
    std::optional<qint64> highest;
    for (const auto& row : db[archivedEnquiries]) {
        // A code that does not read as a number is skipped, so it can neither raise the highest
        // nor end the search.
        if (const auto number = codeNumber(row.text("CODE")); number && (!highest || *number > *highest))
            highest = number;
    }
    return highest;
}

// Compares codes as ten-character texts, so the caller passes the code in its stored form, as
// addEnquiry does after justifying it.
bool isArchived(const TableFolder& db, const Text<10>& code)
{
    if (!db.has(archivedEnquiries))
        return false;
    for (const auto& row : db[archivedEnquiries]) {
        if (Text<10>(row.text("CODE")) == code)
            return true;
    }
    return false;
}

/// "  :  " is what an empty time box holds.
/// Only a signatory or a buyer may name another user as the raiser, as his rights are at this moment.
void refuseOthersName(Transaction& transaction, const Database& db, const User& loggedIn, const Text<8>& raisedBy)
{
    // A user raising in his own name needs no special right, so his record is not read again.
    if (raisedBy == loggedIn.nameRef)
        return;
    // The rights are read through the caller's transaction and not from the user logged in, whose
    // copy may be out of date. The caller must therefore include the user table in its
    // transaction.
    if (!contracts::maySetRaisedBy(users::actingUser(transaction, db, loggedIn)))
        throw Refusal("Only a signatory or a buyer can raise a tender enquiry in another user's name.", "Problem",
                      &TenderEnquiry::raisedBy);
}

bool isBlankTime(const Text<5>& time)
{
    // With the colon and the blanks gone, nothing is left of an unfilled box. A half-filled time
    // such as "9:" leaves "9" and counts as filled.
    return QString(time.str()).remove(':').trimmed().isEmpty();
}

} // namespace

const std::vector<QStringList>& enquiryTypeChoices()
{
    static const std::vector<QStringList> choices{{onEnquiry, "Enquiry"}, {onJob, "Job/Project"}};
    return choices;
}

const std::vector<QStringList>& enquiryStatusChoices()
{
    static const std::vector<QStringList> choices{
        {"P", "Pending Issue"}, {"I", "Issued"}, {"E", "Evaluating"}, {"L", "Let"}, {"C", "Cancelled"}};
    return choices;
}

// Code 12, type JOB and project 1001 give "12/JOB/1001"; without a project number the reference
// ends after the type. The longest case, 10 + 1 + 3 + 1 + 10 characters, just fills the 25.
Text<25> tenderNoOf(const Text<10>& code, const Text<3>& type, const Text<10>& projectNo)
{
    QString reference = code.trimmed() + "/" + type.trimmed();
    if (!projectNo.isBlank())
        reference += "/" + projectNo.trimmed();
    return Text<25>(reference);
}

Text<10> proposeEnquiryNo(const TableFolder& db)
{
    // Numbers sort as numbers on the tag, being right-justified; one with letters sorts among them and is passed by.
    qint64 highest = 0;
    // Read from the top of the tag, the first code that is a number is the highest live one, so
    // the loop can stop there.
    for (const TenderEnquiry& enquiry : db[BVTTENQ].by(tags::BVTTENQ1).reversed()) {
        if (const auto number = codeNumber(enquiry.code.str())) {
            highest = *number;
            break;
        }
    }
    // With 41 the highest live number and 57 the highest archived, 58 is proposed; with neither,
    // the first number is 1.
    highest = std::max(highest, highestArchived(db).value_or(0));
    const QString next = QString::number(highest + 1);
    // After 9999999999 the next number has eleven digits and would not fit the code.
    if (next.size() > Text<10>::width)
        throw Failure("There is no tender enquiry number left");
    return Text<10>::rightJustified(next);
}

// Nothing is written here. The reference is provisional, since the project number is still blank
// and the user may change the type; addEnquiry builds it anew.
TenderEnquiry newEnquiry(const TableFolder& db, const User& user, Date today)
{
    TenderEnquiry enquiry;
    enquiry.code = proposeEnquiryNo(db);
    enquiry.type = onEnquiry;
    enquiry.raisedBy = user.nameRef;
    enquiry.raisedDt = today;
    enquiry.status = pendingIssue;
    enquiry.reqDate = today.plusDays(7);
    enquiry.reqTime = usualRequiredTime;
    enquiry.tenderNo = tenderNoOf(enquiry.code, enquiry.type, enquiry.projectNo);
    return enquiry;
}

// What is not reset here is carried over from the source, including its project, dates and status.
TenderEnquiry copiedEnquiry(const TableFolder& db, const TenderEnquiry& source, const User& user)
{
    TenderEnquiry copy = source;
    copy.code = proposeEnquiryNo(db);
    copy.raisedBy = user.nameRef;
    copy.reqTime = usualRequiredTime;
    // Left blank on purpose of the check: the cost code is required, so the user must choose one
    // before the copy can be added.
    copy.costCode = {};
    copy.flag = false;
    copy.tenderNo = tenderNoOf(copy.code, copy.type, copy.projectNo);
    return copy;
}

// The checks hold a reference to the enquiry and not a copy, so the enquiry must outlive them.
Checks enquiryChecks(const TenderEnquiry& enquiry, EnquiryAct act)
{
    Checks checks;
    // An edit skips these three because saveEnquiry never writes the project number or the code;
    // older numbers that break the rule can still be edited.
    if (act != EnquiryAct::edit) {
        checks = {
            require(enquiry, &TenderEnquiry::projectNo, "An Enquiry/Project No. Must be entered"),
            require(enquiry, &TenderEnquiry::code, "You must complete the 'Tender Enquiry No.'"),
            // A number with letters would read as none to the proposal, which could then offer a number in use.
            refuseIf([&enquiry] { return codeNumber(enquiry.code.str()).value_or(0) == 0; },
                     "The 'Tender Enquiry No.' must be a number, of digits only")
                .at(&TenderEnquiry::code),
        };
    }
    // The checks on the number come first, followed by those that hold for every act.
    return checks +
           Checks{
               require(enquiry, &TenderEnquiry::raisedDt, "You must complete the 'Date Raised'"),
               require(enquiry, &TenderEnquiry::descrip, "You must complete the 'Description'"),
               require(enquiry, &TenderEnquiry::reqDate, "You must complete the 'Required Date'"),
               refuseIf([&enquiry] { return isBlankTime(enquiry.reqTime); }, "You must complete the 'Time Required'")
                   .at(&TenderEnquiry::reqTime),
               require(enquiry, &TenderEnquiry::costCode, "You must complete the 'Cost Code'"),
               require(enquiry, &TenderEnquiry::signatory, "You must complete the 'Dir. Responsible'"),
           };
}

// The checks refer to both arguments, which must outlive them. No checks are returned when there
// is no job register to ask, so an enquiry can still be entered.
Checks companionChecks(const JobRegister& jobs, const TenderEnquiry& enquiry)
{
    if (!jobs.isPresent())
        return {};
    // The project number is looked up among jobs or among enquiries according to the type, as the
    // two are held apart.
    if (enquiry.type == onJob)
        return {refuseIf([&] { return !jobs.job(enquiry.projectNo); }, "The Specified Job Does not exist")
                    .at(&TenderEnquiry::projectNo)};
    // A register without its table of enquiries cannot say that one is missing.
    if (!jobs.hasEnquiries())
        return {};
    return {refuseIf([&] { return !jobs.enquiry(enquiry.projectNo); }, "The Specified Enquiry Does not exist")
                .at(&TenderEnquiry::projectNo)};
}

std::variant<Stored<TenderEnquiry>, orders::NumberTaken> addEnquiry(Database& db, TenderEnquiry enquiry, EnquiryAct act,
                                                                    const User& loggedIn)
{
    // Justifying comes first: the reference, the duplicate tests and the order on the tag all rest
    // on the stored form. A typed "12" becomes eight blanks and "12".
    enquiry.code = Text<10>::rightJustified(enquiry.code.str());
    enquiry.projectNo = Text<10>::rightJustified(enquiry.projectNo.str());
    enquiry.tenderNo = tenderNoOf(enquiry.code, enquiry.type, enquiry.projectNo);
    // A new enquiry starts unflagged, whatever the caller passed.
    enquiry.flag = false;
    // The fields are checked before the transaction opens, so the tables are not held for an
    // enquiry that is incomplete.
    enforce(enquiryChecks(enquiry, act));

    // Archiving takes this table too, so an enquiry is either live here or already in the archive.
    Transaction transaction(db, BVTTENQ, BVTUSER);
    refuseOthersName(transaction, db, loggedIn, enquiry.raisedBy);
    // Both tests run inside the transaction, so of two users adding the same number one gets it.
    // The other gets a fresh proposal and nothing is written for him.
    if (findEnquiry(db, enquiry.code) || isArchived(db, enquiry.code))
        return orders::numberTaken("Tender Enquiry", enquiry.code, proposeEnquiryNo(db));
    const auto stored = transaction.append(BVTTENQ, enquiry);
    transaction.commit();
    return stored;
}

// Saves the fields that the user may change, and gives nothing if the enquiry has gone. The
// raiser's name is tested only when it has changed, so others can edit the rest without that
// right.
std::optional<Stored<TenderEnquiry>> saveEnquiry(Database& db, const Edit<TenderEnquiry>& edit, const User& loggedIn)
{
    enforce(enquiryChecks(edit.edited, EnquiryAct::edit));
    // Both sides start as the loaded row and the editable fields are copied across one by one. A
    // change to the code, type, project number, reference or flag in the edit is therefore
    // dropped. A new editable field must be added to this list or it will not be saved.
    Edit<TenderEnquiry> limited{edit.loaded, edit.loaded};
    TenderEnquiry& offered = limited.edited;
    const TenderEnquiry& typed = edit.edited;
    offered.raisedDt = typed.raisedDt;
    offered.reqDate = typed.reqDate;
    offered.reqTime = typed.reqTime;
    offered.status = typed.status;
    offered.raisedBy = typed.raisedBy;
    offered.signatory = typed.signatory;
    offered.descrip = typed.descrip;
    offered.workscope = typed.workscope;
    offered.comments = typed.comments;
    offered.costCode = typed.costCode;

    Transaction transaction(db, BVTTENQ, BVTUSER);
    if (typed.raisedBy != edit.loaded.raisedBy)
        refuseOthersName(transaction, db, loggedIn, typed.raisedBy);
    // A row number that another enquiry has taken since is not this one.
    const auto fresh = transaction.reread(edit.loaded);
    if (!fresh || fresh->code != edit.loaded.code)
        return std::nullopt;
    const auto saved = transaction.apply(limited);
    transaction.commit();
    return saved;
}

QString enquiryGoneText(const Text<10>& code)
{
    return "The Tender Enquiry No. [" + code.str() + "] seems to have been deleted";
}

// Finds a job's enquiries for one trade. The tag narrows the search to the job, and the cost code
// is then compared row by row; enquiries raised against another type are not considered.
std::vector<Stored<TenderEnquiry>> enquiriesFor(const TableFolder& db, const Text<10>& projectNo,
                                                const Text<3>& costCode)
{
    std::vector<Stored<TenderEnquiry>> found;
    for (const auto& enquiry : db[BVTTENQ].by(tags::BVTTENQ2).under(Text<3>(onJob), projectNo)) {
        if (enquiry.costCode == costCode)
            found.push_back(enquiry);
    }
    return found;
}

// Looks in the live table alone, so an archived enquiry is not found; addEnquiry therefore asks
// isArchived as well.
std::optional<Stored<TenderEnquiry>> findEnquiry(const TableFolder& db, const Text<10>& code)
{
    return db[BVTTENQ].by(tags::BVTTENQ1).find(code);
}

} // namespace borvantis::tenders
