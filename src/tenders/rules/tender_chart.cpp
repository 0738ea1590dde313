#include "tenders/rules/tender_chart.h"

#include "tables/database.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace borvantis::tenders {

std::vector<ChartTender> chartTenders(const TableFolder& db, const ChartWindow& window)
{
    // Each table is read once, front to back, as it lies on the disc: on a shared drive a walk along a tag would
    // cost a round trip for nearly every row of the many years of tenders.
    std::unordered_map<QString, TenderEnquiry> enquiries;
    for (const auto& enquiry : db[BVTTENQ])
        enquiries.emplace(enquiry.code.str(), enquiry);
    std::vector<ChartTender> found;
    for (const auto& tenderer : db[BVTTDETL]) {
        const auto enquiry = enquiries.find(tenderer.tenqNo.str());
        const bool known = enquiry != enquiries.end();
        const Date due = tenderer.reqdDt.isEmpty() && known ? enquiry->second.reqDate : tenderer.reqdDt;
        if (!window.holds(due))
            continue;
        ChartTender tender{.tenderer = tenderer};
        tender.tenderer.reqdDt = due;
        if (known) {
            tender.tenderNo = enquiry->second.tenderNo;
            tender.descrip = enquiry->second.descrip;
            tender.costCode = enquiry->second.costCode;
            tender.workscope = enquiry->second.workscope;
        }
        found.push_back(std::move(tender));
    }
    // By subcontractor and due date, and a subcontractor's tenders due on one day by enquiry, as the enquiry
    // numbers are held right-justified.
    std::ranges::stable_sort(found, {}, [](const ChartTender& tender) {
        return std::tuple(tender.tenderer.supplier, tender.tenderer.reqdDt, tender.tenderer.tenqNo);
    });
    return found;
}

} // namespace borvantis::tenders
