#include "tenders/rules/tender_chart.h"

#include "tables/database.h"
#include "tenders/rules/tenderers.h"

#include <algorithm>
#include <unordered_map>

namespace borvantis::tenders {

std::vector<ChartTender> chartTenders(const TableFolder& db, const ChartWindow& window)
{
    // Only the required dates of the enquiries are needed to find what is due; the few enquiries of the tenders
    // found are then read whole.
    std::unordered_map<QString, Date> required;
    for (const auto& enquiry : db[BVTTENQ])
        required.emplace(enquiry.code.str(), enquiry.reqDate);
    std::vector<ChartTender> found;
    for (const auto& tenderer : db[BVTTDETL].by(tags::BVTTDET2)) {
        const auto enquiry = required.find(tenderer.tenqNo.str());
        const Date due = tenderer.reqdDt.isEmpty() && enquiry != required.end() ? enquiry->second : tenderer.reqdDt;
        if (!window.holds(due))
            continue;
        ChartTender tender{.tenderer = tenderer};
        tender.tenderer.reqdDt = due;
        found.push_back(std::move(tender));
    }
    for (ChartTender& tender : found) {
        if (const auto enquiry = db[BVTTENQ].by(tags::BVTTENQ1).find(tender.tenderer.tenqNo)) {
            tender.tenderNo = enquiry->tenderNo;
            tender.descrip = enquiry->descrip;
            tender.costCode = enquiry->costCode;
            tender.workscope = enquiry->workscope;
        }
    }
    std::ranges::stable_sort(found, {}, [](const ChartTender& tender) {
        return std::pair(tender.tenderer.supplier, tender.tenderer.reqdDt);
    });
    return found;
}

} // namespace borvantis::tenders
