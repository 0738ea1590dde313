/*
 * Prints the comparison of the bids for one enquiry. The SummaryPapers constructor does the
 * reading: it collects the tenderers with their names and works out the bid figures from the same
 * rows. tenderSummary then lays out the facts, the table and the figures from that copy alone, so
 * the three parts agree even if the tables change meanwhile.
 */
#include "tenders/layouts/tender_summary.h"

#include "common/companions.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "tables/database.h"
#include "tenders/rules/tenderers.h"

namespace borvantis::tenders {
namespace {

using namespace print;

// Finds the name among the lines already read instead of asking the database again. A supplier who
// is not among them is shown by his code alone.
QString bidder(const SummaryPapers& papers, const Text<10>& supplier)
{
    for (const auto& line : papers.tenderers)
        if (line.tenderer.supplier == supplier)
            return lines({supplier.trimmed(), line.name}, " ");
    return supplier.trimmed();
}

Block figures(const SummaryPapers& papers)
{
    const BidSummary& bids = papers.bids;
    // This must come before the figures: the lowest and highest bids are optional and are
    // dereferenced below without another test.
    if (bids.count == 0)
        return notice("No bids have been received for this enquiry.");
    return section("Bids", {facts({{"Bids received", QString::number(bids.count)},
                                   {"Lowest bid", pounds(*bids.lowest) + "  " + bidder(papers, bids.lowBidder)},
                                   {"Highest bid", pounds(*bids.highest) + "  " + bidder(papers, bids.highBidder)},
                                   {"Average bid", pounds(bids.average)}},
                                  Blanks::leftOut, 36)});
}

} // namespace

// The initialisers read the enquiry passed in, which hides the member of the same name. The
// tenderers and the bids are filled in the body, since both come from one pass over the rows.
SummaryPapers::SummaryPapers(const Database& db, const TenderEnquiry& enquiry, Date today)
    : enquiry(enquiry),
      job(lines({enquiry.projectNo.trimmed(), getJobDescripByRefNo(db, enquiry.type, enquiry.projectNo).trimmed()},
                " ")),
      trade(lines({enquiry.costCode.trimmed(), getCostCodeDesc(db, enquiry.costCode).trimmed()}, " ")),
      firm(letterheadOf(db, today))
{
    // Plain tenderers, gathered beside the named lines because bidSummary takes them without
    // names.
    std::vector<Tenderer> rows;
    for (const auto& tenderer : tenderersOf(db, enquiry.code).toVector()) {
        tenderers.push_back({tenderer.row(), getSupplierDesc(db, tenderer.supplier)});
        rows.push_back(tenderer.row());
    }
    bids = bidSummary(rows);
}

Document tenderSummary(const SummaryPapers& papers)
{
    const TenderEnquiry& enquiry = papers.enquiry;
    // The dates and the bids are of one length and take no more than they need: the room goes to the tenderer.
    Table table({{"Code", 26},
                 {"Tenderer"},
                 {"Sent", 17},
                 {"Required", 17},
                 {"Returned", 17},
                 {"Cond.", 11},
                 {"Score", 12, Holds::figures},
                 {"Bid", 24, Holds::figures}},
                {.whenEmpty = "No tenderers have been chosen for this enquiry"});
    for (const auto& [tenderer, name] : papers.tenderers) {
        const Decimal bid = tenderer.bidPrice;
        // A bid price of zero stands for no bid and is printed quietly in words, not as an amount.
        Cell price = bid.isZero() ? Cell("No bid").quiet() : Cell(bid);
        // Bold is laid over whichever cell was chosen above, so a flagged tenderer without a bid
        // has "No bid" in bold.
        if (tenderer.flag)
            price = price.bold();
        // The required date comes from dueDate, which is given the enquiry as well as the
        // tenderer. A score of zero leaves its cell empty.
        table.row({tenderer.supplier, name, tenderer.sentDt, dueDate(tenderer, enquiry), tenderer.retnDt,
                   tenderer.retnCond, tenderer.score.isZero() ? Cell() : Cell(Decimal(tenderer.score), 0), price});
    }
    return report({.from = papers.firm, .title = "Tender Summary", .reference = enquiry.tenderNo.trimmed()},
                  {
                      facts({{"Job", papers.job},
                             {"Package", enquiry.descrip.trimmed()},
                             {"Trade", papers.trade},
                             {"Required by", enquiry.reqDate},
                             {"Time", enquiry.reqTime.trimmed()}}),
                      table,
                      figures(papers),
                  });
}

} // namespace borvantis::tenders
