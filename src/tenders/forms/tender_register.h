#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Every tender enquiry, with the tenderers of the one highlighted, whose returns are recorded in place; every other
/// tender form is reached from here.
void tenderEnquiries(Context& context);

} // namespace borvantis::tenders
