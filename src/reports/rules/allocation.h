#pragma once

// The supplier allocation: which subcontracts each supplier is running in a period, for the day-by-day sheet and
// its summary by cost code.

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::reports {

/// The days a detail sheet can show, one column each after its seven of labels.
constexpr int mostAllocationDays = 200;

/// A week back, to the first of the month some three months on.
void allocationDefaults(Filters& filters, Date today);

/// The contracts of the supplier, or of every supplier, that run at some time from `from` to `to`: started by the end
/// (any contract without a start date) and ending on or after the start (never one without an end date). In contract
/// code order.
std::vector<Stored<Contract>> allocatedContracts(const TableFolder& db, const Filters& filters, Date today,
                                                 Tally& tally);

/// Supplier by supplier, each one's contracts in start date order, the undated first; equal ones in code order.
std::vector<Stored<Contract>> bySupplierAndStart(std::vector<Stored<Contract>> contracts);

/// The value let to one supplier under one cost code.
struct AllocationTotal {
    Text<3> costCode;
    Text<10> supplier;
    Decimal value;
};

/// By cost code, those without one first, then by supplier.
std::vector<AllocationTotal> allocationTotals(const std::vector<Stored<Contract>>& contracts);

} // namespace borvantis::reports
