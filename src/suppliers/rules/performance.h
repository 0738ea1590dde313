#pragma once

// The performance of suppliers and vendors as the companion job register records it, job by job. Read only.

#include "suppliers/rules/narratives.h"
#include "tables/companions.h"

namespace borvantis::suppliers {

/// The party's records, oldest first and those of one date by job. Nothing of another type of party is taken.
std::vector<Stored<PerformanceRecord>> performanceOf(const TableFolder& companion, const Party& party);
bool hasPerformanceRows(const TableFolder& companion, const Party& party);

/// The text that is copied for a letter or a fax: the heading, a line of column names, and a line for each record
/// with its comments under it. Lines end in CR LF and columns are parted by tabs.
QString performanceText(const QString& heading, const std::vector<Stored<PerformanceRecord>>& records, DateOrder order);

} // namespace borvantis::suppliers
