#pragma once

// How an order is numbered and referred to. An order is known by its type and its code together; every type has a
// sequence of its own. Users see the full reference, which also names the job and, for most types, the cost code.

#include "tables/orders.h"

namespace borvantis {
class TableFolder;
}

namespace borvantis::orders {

/// Plant, skip and waste orders ("P", "S", "W", and every code that begins so) carry no cost code.
bool takesCostCode(const Text<3>& oType);
/// Material orders ("M...") record where each item is fitted, for the operation and maintenance manuals.
bool recordsLocations(const Text<3>& oType);

/// "P/         7/1001" or "M/        12/1001/ELE"; cut to its column if longer.
Text<24> fullReference(const Text<3>& oType, const Text<10>& code, const Text<10>& projectNo, const Text<3>& costCode);
/// The reference as users read it, without the blanks that pad the number inside it: "P/7/1001".
QString shownOrderNo(const Text<24>& orderNo);

/// The next number of a type: one above its highest numeric code, found from the end of the type's run of keys.
/// Codes that are no number (a typed "A12") are passed over, so they never restart the sequence at 1. Throws
/// Failure when the next number would not fit the code.
Text<10> proposeOrderCode(const TableFolder& db, const Text<3>& oType);

/// Item numbers are three digits, and wrap from "999" to "000".
Text<3> itemNoAfter(const Text<3>& itemNo);
/// What the user typed, as an item number: "7" is "007", and an empty box "000".
Text<3> typedItemNo(const QString& typed);
/// The number proposed for a new item of the order: one after its highest, or "001".
Text<3> proposeItemNo(const TableFolder& db, const Text<3>& oType, const Text<10>& code);

} // namespace borvantis::orders
