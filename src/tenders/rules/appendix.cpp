/*
 * Creates, reads and changes the appendix rows that belong to one enquiry. makeEnquiryAppendix
 * copies the defaults once, under the enquiry's code; appendixOf reads them back by that code, and
 * changeEnquiryAppendixRow alters one row at a time.
 */
#include "tenders/rules/appendix.h"

#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tenders/rules/enquiries.h"

namespace borvantis::tenders {

/// By name, never by place: the contract's rows keep their flag before the type and the option, ours after.
EnquiryAppendixRow enquiryAppendixRow(const Text<10>& code, const AppendixRow& row)
{
    return {.tenqNo = code,
            .key = row.key,
            .itemNo = row.itemNo,
            .itemDesc = row.itemDesc,
            .altDesc = row.altDesc,
            .comments = row.comments,
            .aType = row.aType,
            .option = row.option,
            .flag = row.flag};
}

Rows<EnquiryAppendixRow> appendixOf(const Database& db, const Text<10>& code)
{
    return db[BVTTAPPX].by(tags::BVTTAPP1).under(code);
}

bool makeEnquiryAppendix(Database& db, const TenderEnquiry& enquiry, const std::vector<AppendixRow>& defaults)
{
    if (enquiry.code.isBlank())
        return false;
    // The enquiry's table is held too, so that the enquiry found by the test below is still there
    // when the rows are committed. Leaving before the commit writes nothing.
    Transaction transaction(db, BVTTAPPX, BVTTENQ);
    if (!appendixOf(db, enquiry.code).isEmpty() || !findEnquiry(db, enquiry.code))
        return false;
    for (const AppendixRow& row : defaults)
        transaction.append(BVTTAPPX, enquiryAppendixRow(enquiry.code, row));
    transaction.commit();
    return true;
}

bool changeEnquiryAppendixRow(Database& db, const Edit<EnquiryAppendixRow>& edit)
{
    Transaction transaction(db, BVTTAPPX);
    const bool stillThere = transaction.apply(edit).has_value();
    // The commit also runs when the row has gone; the result was taken from apply beforehand.
    transaction.commit();
    return stillThere;
}

} // namespace borvantis::tenders
