#pragma once

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// The tender enquiries of a contract's job for its trade, with the tenderers of the one highlighted: to read their
/// returns, print the enquiry's papers, and add, edit or delete tenderers, any supplier of the trade being offered.
void contractTenders(Context& context, const Stored<Contract>& contract);

} // namespace borvantis::tenders
