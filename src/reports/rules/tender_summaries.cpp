/*
 * Joins tenderers to their enquiries and makes a line of each pair that passes the filters. The
 * join starts from the tenderers when a party is chosen, and from the enquiries otherwise. The
 * tender summary clears the party and applies no dates, while the vendor summary keeps both; each
 * then sorts the lines its own way.
 */
#include "reports/rules/tender_summaries.h"

#include "common/dates.h"

#include <algorithm>
#include <tuple>

namespace borvantis::reports {
namespace {

constexpr int daysBack = 30;
constexpr int tenderNoWidth = 20;

bool enquiryTaken(const Filters& filters, const TenderEnquiry& enquiry)
{
    // A job counts only together with a type: with the type blank, enquiries of every job pass.
    if (!filters.tType.isBlank() &&
        (enquiry.type != filters.tType || (!filters.projectNo.isBlank() && enquiry.projectNo != filters.projectNo)))
        return false;
    if (!filters.raisedBy.isBlank() && enquiry.raisedBy != filters.raisedBy)
        return false;
    // Pending, issued and those of no status are still open.
    const bool evaluated = enquiry.status == "E" || enquiry.status == "L" || enquiry.status == "C";
    return !(filters.ticks[unevaluatedOnly] && evaluated);
}

bool tendererTaken(const Filters& filters, const Tenderer& tenderer)
{
    // An empty return date means that the tender has not come back.
    return !filters.ticks[unreturnedOnly] || tenderer.retnDt.isEmpty();
}

TenderLine lineOf(const TenderEnquiry& enquiry, Tenderer tenderer)
{
    // The line shows the enquiry's required date in place of the tenderer's own; only this copy is
    // changed.
    tenderer.reqdDt = enquiry.reqDate;
    // Blanks go before the cut, so they use up none of the 20 characters: "AB 12 / 3" becomes
    // "AB12/3".
    return {std::move(tenderer), enquiry, enquiry.tenderNo.str().remove(' ').left(tenderNoWidth)};
}

/// Through the tag that holds the type and the job, where they are chosen.
Rows<TenderEnquiry> enquiriesOf(const Database& db, const Filters& filters)
{
    // The type leads the tag's key, so without one a job cannot narrow the walk.
    if (filters.tType.isBlank())
        return db[BVTTENQ].by(tags::BVTTENQ1);
    if (filters.projectNo.isBlank())
        return db[BVTTENQ].by(tags::BVTTENQ2).under(filters.tType);
    return db[BVTTENQ].by(tags::BVTTENQ2).under(filters.tType, filters.projectNo);
}

std::vector<TenderLine> gathered(const Database& db, const Filters& filters, bool inWindow, Tally& tally)
{
    const auto window = [&](const TenderEnquiry& enquiry) {
        return !inWindow || betweenDates(enquiry.raisedDt, filters.from, filters.to);
    };
    std::vector<TenderLine> lines;
    if (!filters.party.isBlank()) {
        // One tenderer's enquiries are few, so they are reached from the tenderer.
        for (const auto& tenderer : db[BVTTDETL].by(tags::BVTTDET2).under(filters.party)) {
            // On this route the tally counts tenderers; on the other it counts enquiries, not the
            // tenderers under them.
            if (!tally.next())
                break;
            const auto enquiry = db[BVTTENQ].by(tags::BVTTENQ1).find(tenderer.tenqNo);
            // A tenderer whose enquiry is not found gives no line.
            if (enquiry && enquiryTaken(filters, *enquiry) && window(*enquiry) && tendererTaken(filters, tenderer))
                lines.push_back(lineOf(*enquiry, tenderer));
        }
        return lines;
    }
    for (const auto& enquiry : enquiriesOf(db, filters)) {
        if (!tally.next())
            break;
        if (!enquiryTaken(filters, enquiry) || !window(enquiry))
            continue;
        for (const auto& tenderer : db[BVTTDETL].by(tags::BVTTDET1).under(enquiry.code)) {
            if (tendererTaken(filters, tenderer))
                lines.push_back(lineOf(enquiry, tenderer));
        }
    }
    return lines;
}

} // namespace

void tenderSummaryDefaults(Filters& filters, Date)
{
    filters.ticks[unevaluatedOnly] = true;
    filters.ticks[unreturnedOnly] = true;
}

void tenderVendorSummaryDefaults(Filters& filters, Date today)
{
    // On 20 May this gives 1 April, since 30 days back is 20 April; `to` is left as it was.
    filters.from = firstDay(today.plusDays(-daysBack));
}

std::vector<TenderLine> tenderSummary(const Database& db, const Filters& filters, Date, Tally& tally)
{
    Filters anyParty = filters;
    // With the party blank, gathered takes the route through the enquiries and lists every
    // tenderer of each.
    anyParty.party = {};
    std::vector<TenderLine> lines = gathered(db, anyParty, false, tally);
    std::ranges::stable_sort(lines, {}, [](const TenderLine& line) {
        return std::tuple(line.enquiry.type.bytes(), line.enquiry.projectNo.bytes(), line.enquiry.code.bytes(),
                          line.tenderer.supplier.bytes());
    });
    return lines;
}

std::vector<TenderLine> tenderVendorSummary(const Database& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<TenderLine> lines = gathered(db, filters, true, tally);
    // The supplier leads the key here, so one vendor's lines stand together across types and jobs.
    std::ranges::stable_sort(lines, {}, [](const TenderLine& line) {
        return std::tuple(line.tenderer.supplier.bytes(), line.enquiry.type.bytes(), line.enquiry.projectNo.bytes(),
                          line.enquiry.code.bytes());
    });
    return lines;
}

} // namespace borvantis::reports
