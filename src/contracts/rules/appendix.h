#pragma once

// A contract's appendix, and the default rows of its type from which a contract's appendix is made.

#include "common/appendix.h"
#include "common/codes.h"
#include "common/user.h"
#include "tables/contracts.h"

namespace borvantis::contracts {

/// On a contract's appendix only the type "O" marks an option row.
inline bool isOption(const AppendixRow& row)
{
    return row.aType == "O";
}

/// One contract's rows in item order. With a blank contract, the type's default rows.
Rows<AppendixRow> appendixOf(const Database& db, const Code& type, const Text<10>& contract = {});

/// Makes a contract's appendix from its type's default rows, the first time it is opened. Particulars are filled in
/// from the contract, its supplier and its job, once: later changes to them do not reach the appendix. False, with
/// nothing written, if the contract has its rows already.
bool makeContractAppendix(Database& db, const Contract& contract);

/// Writes the particulars or the option of one row at once. False if someone has deleted the row meanwhile.
[[nodiscard]] bool changeAppendixRow(Database& db, const Edit<AppendixRow>& edit);

/// Makes each row of a contract's appendix its type's default row of the same item, replacing the one there or
/// adding one. Default rows of other items stay. Only a superuser may; Refusal for anyone else.
void saveAsDefaults(Database& db, const Contract& contract, const User& user);

/// A preview of the appendix counts as its issue once the contract has all its signatures, read afresh. False if
/// the contract is not yet fully approved, or has gone.
bool markAppendixPrinted(Database& db, const Stored<Contract>& shown);

} // namespace borvantis::contracts
