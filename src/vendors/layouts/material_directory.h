#pragma once

#include "platform/print/stationery.h"
#include "tables/database.h"

namespace borvantis::vendors {

/// Each category that has vendors, in code order, with how to reach them.
print::Document materialDirectory(const print::Letterhead& from, const Database& db);

} // namespace borvantis::vendors
