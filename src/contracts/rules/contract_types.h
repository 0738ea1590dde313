#pragma once

#include "common/codes.h"
#include "tables/contracts.h"

namespace borvantis::contracts {

/// A contract needs one signature or two.
bool isNumberOfSignatures(Decimal approvals);

/// "Less than 250", or "Unlimited".
QString valueLimitText(const ContractType& type);

/// Adds a type that needs one signature, together with its default appendix. Default rows that a deleted type of the
/// same code left behind are kept, and only the missing items are added. Throws CodeExists, or Refusal for a blank
/// code, which in the appendix table is reserved for the marker rows.
Stored<ContractType> addContractType(Database& db, ContractType type, std::vector<AppendixRow> defaultAppendix);

} // namespace borvantis::contracts
