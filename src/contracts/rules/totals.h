#pragma once

// A contract's row keeps the totals of its variations and payments, and three status codes to sort by.
// Reports and the payment forms read the stored values.

#include "variations/rules/ledger.h"

namespace borvantis::contracts {

struct Account {
    Stored<Contract> contract;
    variations::Ledger ledger;
};

/// Brings the stored totals and status codes up to date; nothing if the contract has been deleted. Selecting a
/// contract does this, so it takes no lock unless something differs, and in a read-only database it only reads.
std::optional<Account> storeTotals(Database& db, const Stored<Contract>& contract);
/// The contract with the totals and status codes that storeTotals() would give it. A contract is raised with them,
/// so that the register, which selects it next, need not write it again at once.
Contract withTotals(const Database& db, const Contract& contract);

/// The share of the sell value that the cost leaves over, in per cent to two places; -100 with no sell value.
Decimal margin(Decimal sellValue, Decimal cost);
Decimal margin(const Account& account);
Decimal margin(const Variation& variation);
/// "12.50 % Mgn"
QString marginText(Decimal margin);

} // namespace borvantis::contracts
