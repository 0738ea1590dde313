#pragma once

#include "common/colours.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <vector>

namespace borvantis::reports {

/// The newest narrative of every supplier and then every vendor, each in code order, whose party holds the card now:
/// a red card while the newest is "VBAD", a yellow one while it is a "POOR" of the last 90 days. Vendors are judged
/// by the supplier's rule, yellow cards too.
std::vector<Stored<Narrative>> currentCards(const TableFolder& db, Card card, Date today);

} // namespace borvantis::reports
