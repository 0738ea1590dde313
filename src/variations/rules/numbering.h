#pragma once

// Variations and payments are numbered with ten digits and leading zeros. Gaps are never filled.

#include "platform/values/text.h"

namespace borvantis {
class Database;
}

namespace borvantis::variations {

/// A typed number of digits with its leading zeros, so that "7" is the same number as "0000000007".
/// Any other text stays as it is.
Text<10> paddedNumber(const Text<10>& typed);

// Each is the highest number in use plus one. Keys that are not numbers are passed over.

/// One sequence for the whole database.
Text<10> nextSerialNo(const Database& db);
/// One sequence for each contract and variation type.
Text<10> nextVariationNo(const Database& db, const Text<10>& contract, const Text<3>& type);
/// One sequence for each contract.
Text<10> nextPaymentNo(const Database& db, const Text<10>& contract);

} // namespace borvantis::variations
