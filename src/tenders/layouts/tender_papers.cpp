/*
 * Lays out the tender appendix and the document register as letters that share one form of
 * heading. The three heading functions read the firm, the job and the trade from the database into
 * a PaperHeading. The two document functions then work from that heading and the rows they are
 * given, without reading the database themselves. So one heading can serve several papers, and a
 * new kind of paper needs no lookups of its own.
 */
#include "tenders/layouts/tender_papers.h"

#include "common/appendix.h"
#include "common/companions.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "tables/database.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"

namespace borvantis::tenders {
namespace {

using namespace print;

// Gives "1001 - New depot" for a number whose entry has a description, and "1001" alone when the
// entry is not found or its description is blank. A blank number gives an empty text without a
// lookup.
QString entryOf(const JobRegister& jobs, const Text<3>& type, const Text<10>& number)
{
    if (number.isBlank())
        return {};
    const auto entry = jobs.entry(type, number);
    const QString descrip = entry ? entry->descrip.trimmed() : QString();
    return descrip.isEmpty() ? number.trimmed() : number.trimmed() + " - " + descrip;
}

// A blank cost code gives an empty text, so that no stray dash is printed for it.
QString tradeOf(const Database& db, const Text<3>& costCode)
{
    if (costCode.isBlank())
        return {};
    return (costCode.trimmed() + " - " + getCostCodeDesc(db, costCode).trimmed()).trimmed();
}

Block about(const PaperHeading& heading)
{
    return facts(heading.about);
}

} // namespace

PaperHeading enquiryHeading(const Database& db, const TenderEnquiry& enquiry, Date today)
{
    const JobRegister jobs(db);
    // The type chooses the caption here, and it is also passed to entryOf, so that the number is
    // looked up among entries of its own kind.
    const bool onAnEnquiry = enquiry.type == onEnquiry;
    return {.firm = letterheadOf(db, today),
            .subject = "Tender Enquiry " + enquiry.tenderNo.trimmed(),
            .reference = enquiry.tenderNo.trimmed(),
            .about = {{"Tender Enquiry", Cell(enquiry.tenderNo).bold()},
                      {onAnEnquiry ? "Enquiry" : "Job", entryOf(jobs, enquiry.type, enquiry.projectNo)},
                      {"Trade", tradeOf(db, enquiry.costCode)},
                      {"Description", enquiry.descrip.trimmed()}}};
}

PaperHeading jobHeading(const Database& db, const Text<10>& projectNo, Date today)
{
    const JobRegister jobs(db);
    return {.firm = letterheadOf(db, today),
            .subject = "Job " + projectNo.trimmed(),
            .reference = "Job " + projectNo.trimmed(),
            .about = {{"Job", Cell(entryOf(jobs, onJob, projectNo)).bold()}}};
}

PaperHeading contractHeading(const Database& db, const Contract& contract, Date today)
{
    const JobRegister jobs(db);
    // A contract without a contract number goes by its code, and the same text then serves as
    // subject, reference and first fact.
    const QString reference = (contract.contractNo.isBlank() ? contract.code : contract.contractNo).trimmed();
    return {.firm = letterheadOf(db, today),
            .subject = "Contract/Order " + reference,
            .reference = reference,
            .about = {{"Contract/Order", Cell(reference).bold()},
                      {"Job", entryOf(jobs, onJob, contract.projectNo)},
                      {"Trade", tradeOf(db, contract.costCode)}}};
}

Document tenderAppendix(const PaperHeading& heading, const std::vector<EnquiryAppendixRow>& rows)
{
    Table clauses({{"No.", 14}, {"Condition"}, {"Particulars", 62}}, {.whenEmpty = "The appendix has no items"});
    // Tells whether a group is open; rows that come before the first heading are printed outside a
    // group.
    bool underHeading = false;
    for (const EnquiryAppendixRow& row : rows) {
        if (!isAppendixHeading(row)) {
            // The predicate makes a row with a type be answered by a party; the contract's rows
            // may follow another rule, so it is passed in.
            clauses.row(
                {row.itemNo, row.itemDesc.str().trimmed(), appendixAnswer<EnquiryAppendixRow>(row, isEnquiryOption)});
            continue;
        }
        // exchange returns the old value while setting the new one. The first heading therefore
        // closes nothing, and each later heading closes the group before it. The last group is not
        // closed here, as no heading follows it.
        if (std::exchange(underHeading, true))
            clauses.endGroup();
        clauses.beginGroup(row.altDesc.trimmed());
    }
    return letter({.from = heading.firm, .title = "Tender Enquiry Appendix", .reference = heading.reference},
                  {about(heading), clauses});
}

Document documentRegister(const PaperHeading& heading, const std::vector<RegisteredDocument>& documents)
{
    Table list({{"Originator", 20}, {"Document No.", 38}, {"Rev.", 10}, {"Title"}, {"Date", 20}},
               {.whenEmpty = "The register holds no documents"});
    for (const RegisteredDocument& document : documents) {
        // The cells are built once, in the order of the columns above, so that current and
        // withdrawn documents show the same particulars.
        const Table::Cells cells{document.madeBy, document.clientDrg, document.revNo, document.drgTitle,
                                 document.dateRecd};
        if (!document.withdrawn) {
            list.row(cells);
            continue;
        }
        // A withdrawn document goes in as an uncounted row, and the note must follow at once
        // because it belongs under the row just added.
        list.uncountedRow(cells);
        list.under(paragraph("Withdrawn", style::small), 3);
    }
    return letter({.from = heading.firm, .title = "Document Register", .reference = heading.reference},
                  {about(heading), list});
}

} // namespace borvantis::tenders
