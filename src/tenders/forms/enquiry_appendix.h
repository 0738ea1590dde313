#pragma once

#include "platform/store/stored.h"
#include "tables/tenders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// The enquiry's appendix: the conditions of its package with their particulars, and who provides each attendance.
/// The first opening gives it the program's default appendix, so its rows are there even if the user closes at
/// once. Every change is written as it is made; the picture button previews the appendix as a tenderer receives it.
/// With no enquiry, or one that has gone, nothing happens.
void enquiryAppendix(Context& context, const Stored<TenderEnquiry>& enquiry);
/// The appendix as its tenderers receive it, previewed from the stored rows, another user's changes included.
void previewEnquiryAppendix(Context& context, const Stored<TenderEnquiry>& enquiry);

} // namespace borvantis::tenders
