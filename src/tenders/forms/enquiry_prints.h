#pragma once

#include "platform/store/stored.h"
#include "tables/tenders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// "Print Tender Enquiry": each tenderer's letter, made once from the letter template and then opened, reported or
/// printed, and the previews of the enquiry's appendix, document register and tender summary. `tenderer` is the one
/// chosen in the caller's grid, if any. The tenderers are read once, as the form opens.
void enquiryPrints(Context& context, const Stored<TenderEnquiry>& enquiry,
                   const std::optional<Stored<Tenderer>>& tenderer);

/// The enquiry's schedule: made the first time from the template of its cost code, or else the general one, and
/// opened on the desktop. One that is there is opened as it is.
void enquirySchedule(Context& context, const Stored<TenderEnquiry>& enquiry);

} // namespace borvantis::tenders
