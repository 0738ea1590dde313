#pragma once

// The papers that go to a tenderer beside the enquiry letter: the appendix of the package's conditions, and the
// register of the drawings and documents that it is to be priced from. A job's and a contract's register print in
// the same form.

#include "platform/print/layout.h"
#include "tables/companions.h"
#include "tables/contracts.h"
#include "tables/tenders.h"

namespace borvantis {
class Database;
}

namespace borvantis::tenders {

/// What a paper says at its head: the firm, and what it is about, read once.
struct PaperHeading {
    print::Letterhead firm;
    QString subject;                ///< what the paper is of: "Tender Enquiry 12/JOB/1001", "Job 1001"
    QString reference;              ///< under the title: "12/JOB/1001"
    std::vector<print::Fact> about; ///< enquiry, job, trade
};

/// The heading of an enquiry's papers: its full reference, its job or enquiry of the job register, and its trade.
PaperHeading enquiryHeading(const Database& db, const TenderEnquiry& enquiry, Date today);
/// The heading of a job's register.
PaperHeading jobHeading(const Database& db, const Text<10>& projectNo, Date today);
/// The heading of a contract's own register: its full reference, its job and its trade.
PaperHeading contractHeading(const Database& db, const Contract& contract, Date today);

/// TENDERAPPENDIX: the appendix rows, in item order, as numbered clauses under their headings, each with its
/// particulars or the party chosen.
print::Document tenderAppendix(const PaperHeading& heading, const std::vector<EnquiryAppendixRow>& rows);

/// DOCUMENTREGISTER: the documents, in the register's order, with their originator, number, revision, title and
/// date; a withdrawn one that is handed over is greyed and marked.
print::Document documentRegister(const PaperHeading& heading, const std::vector<RegisteredDocument>& documents);

} // namespace borvantis::tenders
