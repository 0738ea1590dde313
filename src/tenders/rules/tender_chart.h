#pragma once

// The tenders due around today, as the tender chart lists them: every tenderer of every enquiry, whatever the
// enquiry's status, whose tender falls due from a week before today to some six weeks after it.

#include "platform/values/date.h"
#include "tables/tenders.h"

#include <vector>

namespace borvantis {
class TableFolder;
} // namespace borvantis

namespace borvantis::tenders {

/// The days that the chart covers, and those on which a tender due is listed: from `first` up to, not including,
/// `end`. The calendar runs on to `end` itself, so that the last tender's bar has a day after it.
struct ChartWindow {
    Date first;
    Date end;

    static ChartWindow around(Date today) { return {today.plusDays(-7), today.plusDays(45)}; }
    bool holds(Date due) const { return !due.isEmpty() && due >= first && due < end; }
};

/// One tender of the chart. A tenderer whose enquiry has gone has blank enquiry particulars.
struct ChartTender {
    Tenderer tenderer; ///< its required date filled from the enquiry's where it had none
    Text<25> tenderNo;
    Text<100> descrip;
    Text<3> costCode;
    Memo workscope;
};

/// By subcontractor, and within one by the day its tender is due; a subcontractor's tenders due on one day stand
/// in enquiry order.
std::vector<ChartTender> chartTenders(const TableFolder& db, const ChartWindow& window);

} // namespace borvantis::tenders
