#pragma once

// TENDERSUMMARY: the bids that came back for a tender enquiry, for the buyer who compares them.

#include "platform/print/layout.h"
#include "tables/tenders.h"
#include "tenders/rules/enquiry_letters.h"

namespace borvantis {
class Database;
}

namespace borvantis::tenders {

/// An enquiry with its tenderers and what they name, read once.
struct SummaryPapers {
    SummaryPapers(const Database& db, const TenderEnquiry& enquiry, Date today);

    struct Line {
        Tenderer tenderer;
        QString name; ///< the supplier's, or nothing when he has gone
    };

    TenderEnquiry enquiry;
    QString job;                 ///< the job's or companion enquiry's number and description
    QString trade;               ///< the cost code and its description
    std::vector<Line> tenderers; ///< in supplier order
    BidSummary bids;
    print::Letterhead firm;
};

print::Document tenderSummary(const SummaryPapers& papers);

} // namespace borvantis::tenders
