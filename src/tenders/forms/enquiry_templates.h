#pragma once

#include <QString>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// "Tender Enquiry Templates": opens the letter and schedule templates in the word processor for the user to edit,
/// and offers to make a basic one where there is none. A template that is there is never replaced.
void tenderEnqTemplates(Context& context);

/// Makes the basic template, a letter skeleton with blanks to fill in but no merge tag, as `document`. False when
/// the name was taken meanwhile, which leaves that file alone. Throws Failure when the word processor fails.
bool makeBasicTemplate(Context& context, const QString& document);

} // namespace borvantis::tenders
