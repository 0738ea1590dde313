#pragma once

// The subcontractors invited to tender on an enquiry, one row per enquiry and supplier, and what came back from
// each. A return, a status or a bid may reach a tenderer's row from several places at once: the register's grid at
// two workstations, the tenderer form, the letters and the tender portal. So every change writes only the columns
// that it changed, decided on the row as it is at that moment.

#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::tenders {

/// The tenderers of an enquiry in supplier order. A supplier merged into another may leave two rows for one
/// supplier; both are shown.
Rows<Tenderer> tenderersOf(const TableFolder& db, const Text<10>& tenqNo);

/// One tenderer as it is now; nothing when it has gone.
std::optional<Stored<Tenderer>> findTenderer(const TableFolder& db, const Text<10>& tenqNo, const Text<10>& supplier);

/// Who is offered when tenderers are chosen. The register offers the preferred tenderers of the trade, whether
/// linked to it or having it as their default cost code; a contract's enquiries offer every supplier linked to it.
enum class Candidates { preferredOfTrade, linkedToTrade };

/// In code order, each once.
std::vector<Stored<Supplier>> candidatesFor(const TableFolder& db, const Text<3>& costCode, Candidates rule);

/// Gives the enquiry this supplier as a tenderer, with the supplier's contact and telephone number, unless it is
/// one already: the test and the append are one step. Nothing when it was one, or when the enquiry or the supplier
/// has gone meanwhile.
std::optional<Stored<Tenderer>> addTenderer(Database& db, const Text<10>& tenqNo, const Text<10>& supplier);

/// Whether a bid fits its column, which holds the sign too: what does not is never stored cut short.
bool bidFits(const Decimal& bid);

/// Writes what the edit changed, and nothing else, on the row as it is now. Nothing when the tenderer has gone.
/// Throws Refusal, at the member, for a score that rounds past 999 or a bid too wide for its column.
std::optional<Stored<Tenderer>> changeTenderer(Database& db, const Edit<Tenderer>& edit);

/// Removes the tenderer. False when it had gone already.
bool deleteTenderer(Database& db, const Stored<Tenderer>& tenderer);

// What may be typed into the register's tenderer grid. Blank is always allowed.

bool isTendererStatus(const Text<1>& status);
inline constexpr const char* tendererStatusText = "You must enter one of the following P-Pending, O-Outstanding, "
                                                  "L-Let, R-Reject, S-Submitted, D-Declined, A-Accepted";
bool isReturnCondition(const Text<1>& condition);
inline constexpr const char* returnConditionText =
    "You must enter one of the following O-Ok, I-Incomprehensible, D-Did not Submit";

/// The day the tenderer's tender is due: its own date when it has one, else the enquiry's.
Date dueDate(const Tenderer& tenderer, const TenderEnquiry& enquiry);

} // namespace borvantis::tenders
