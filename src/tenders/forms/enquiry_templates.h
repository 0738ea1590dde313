#pragma once

#include <QString>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// "Tender Enquiry Templates": opens the letter and schedule templates in the word processor for the user to edit,
/// and offers to make a basic one where there is none. A template that is there is never replaced.
void tenderEnqTemplates(Context& context);

/// Makes the basic template as `document` in the user's temporary folder, as the rule of the same name does, while
/// a note says that it is being made.
bool makeBasicTemplate(Context& context, const QString& document);

} // namespace borvantis::tenders
