#pragma once

#include "platform/store/stored.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"

#include <vector>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Decides who is invited to tender: the candidates on the left, the enquiry's tenderers on the right. Nothing is
/// written before the user saves; then the new tenderers are added and the removed ones deleted, and a tenderer
/// whose enquiry has been sent is never removed.
void chooseTenderers(Context& context, const Stored<TenderEnquiry>& enquiry,
                     const std::vector<Stored<Supplier>>& candidates, bool tenderRegisterOpen);

} // namespace borvantis::tenders
