#pragma once

#include "platform/store/stored.h"
#include "tables/tenders.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Raises a new enquiry under the next number, on a job or an enquiry of the companion register. The enquiry
/// stored, or nothing if the user quits.
std::optional<Stored<TenderEnquiry>> addTenderEnquiry(Context& context);
/// Raises a new enquiry that starts as a copy of `source`'s particulars, without its tenderers or papers.
std::optional<Stored<TenderEnquiry>> copyTenderEnquiry(Context& context, const TenderEnquiry& source);
/// Changes an enquiry's particulars; its number, type, job and full reference stay. The enquiry as saved, or
/// nothing if the user quits.
std::optional<Stored<TenderEnquiry>> editTenderEnquiry(Context& context, const Stored<TenderEnquiry>& enquiry);

} // namespace borvantis::tenders
