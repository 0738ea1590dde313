#pragma once

// The tender chart: the tenders due around today, grouped by subcontractor with the total of their bids, each
// drawn as a bar across the days from the day its enquiry was sent to the day its tender is due.

#include "platform/office/titled_sheet.h"
#include "tenders/rules/tender_chart.h"

namespace borvantis::tenders {

/// The columns of the tenders' particulars, "Supplier" to "Workscope", and the first day of the calendar, which
/// stands two empty columns further on.
inline constexpr int chartLabelColumns = 9;
inline constexpr int chartFirstDay = 12;

office::TitledSheet tenderChart(const std::vector<ChartTender>& tenders, Date today);

} // namespace borvantis::tenders
