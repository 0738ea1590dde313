/*
 * Gathers the values that fill an enquiry's letter or schedule, and later records that the letter
 * went out. enquiryMerge() only reads: it merges today for a tenderer without a sent date and
 * hands back that stored row. recordSent() then takes the row and writes the date in a transaction
 * of its own.
 */
#include "common/enquiry_merge.h"

#include "common/companions.h"
#include "common/dates.h"
#include "common/lookups.h"
#include "common/row_or_blank.h"
#include "common/text_functions.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"

namespace borvantis {
namespace {

/// "Wednesday, 16 February 2011"; the empty date gives the empty text.
QString longDate(Date date)
{
    // The comma is added whatever the date, hence the test for an empty one. dToL() pads to 17
    // characters, which trimmed() takes off again.
    return date.isEmpty() ? QString() : date.toQDate().toString("dddd") + ", " + dToL(date).trimmed();
}

} // namespace

EnquiryMerge enquiryMerge(const Database& db, const Text<10>& tenqNo, const Text<10>& supplier, Date today)
{
    const TenderEnquiry enquiry = rowOrBlank(db[BVTTENQ].by(tags::BVTTENQ1), tenqNo);
    const UserRecord raiser = rowOrBlank(db[BVTUSER].by(tags::BVTUSER1), enquiry.raisedBy);
    // The schedule has no supplier, so its name, address, contact and sent date all stay empty.
    const Supplier firm = supplier.isBlank() ? Supplier{} : rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), supplier);

    EnquiryMerge merge;
    Tenderer tenderer;
    if (!supplier.isBlank()) {
        if (auto found = db[BVTTDETL].by(tags::BVTTDET1).find(tenqNo, supplier)) {
            tenderer = found->row();
            if (tenderer.sentDt.isEmpty()) {
                // Only this copy gets the date. The row moved into `unsent` keeps its empty one.
                tenderer.sentDt = today;
                merge.unsent = std::move(found);
            }
        }
    }

    const auto trimmed = [](const QString& text) { return text.trimmed(); };
    // Any type but "ENQ" is worded as a project.
    const bool isEnquiry = enquiry.type == "ENQ";
    merge.tags = {
        {"[OURREF]", trimmed(enquiry.tenderNo.str())},
        {"[LONGSENTDT]", longDate(tenderer.sentDt)},
        {"[SUPPLIERCONTACT]", trimmed(tenderer.contact.str())},
        {"[SUPPLIERNAME]", trimmed(firm.desc.str())},
        {"[SUPPLIERADDRESS]", trimmed(firm.invAddress.str())},
        {"[PROJECTDESCRIP]", trimmed(enquiry.descrip.str())},
        {"[JOBDESCRIP]", trimmed(getJobDescripByRefNo(db, enquiry.type, enquiry.projectNo))},
        {"[ENQTYPE]", enquiry.type.str().left(1)},
        {"[LONGENQTYPE]", isEnquiry ? "Tender" : "Project"},
        {"[PROJECTNO]", trimmed(enquiry.projectNo.str())},
        {"[COSTCODE]", trimmed(enquiry.costCode.str())},
        {"[COSTCODEDESC]", trimmed(getCostCodeDesc(db, enquiry.costCode).str())},
        {"[REQTIME]", trimmed(enquiry.reqTime.str())},
        {"[LONGREQDATE]", longDate(enquiry.reqDate)},
        {"[LONGRAISEDDT]", longDate(enquiry.raisedDt)},
        {"[FULLRAISEDBY]", fullName(raiser.title.str(), raiser.forename.str(), raiser.surname.str())},
        {"[RAISEDBYPOSITION]", trimmed(raiser.position.str())},
        {"[CLIENTFULLNAME]", trimmed(getClientNameByRefNo(db, enquiry.type, enquiry.projectNo))},
    };
    return merge;
}

void recordSent(Database& db, const Stored<Tenderer>& tenderer, Date today)
{
    Transaction transaction(db, BVTTDETL);
    // Read again inside the transaction, since the caller's row may be old by now. A row that has
    // gone, or has a date already, is left as it is, so the first date recorded stands.
    auto fresh = transaction.reread(tenderer);
    if (!fresh || !fresh->sentDt.isEmpty())
        return;
    fresh->sentDt = today;
    transaction.update(*fresh);
    transaction.commit();
}

} // namespace borvantis
