#pragma once

// Raising a new subcontract or services order.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// The highest free number among the 600 below the highest in use, so that numbers freed by deletion are used
/// again; else the one after it. Keys that are not numbers count as 0.
Text<10> proposeOrderNo(const Database& db);

/// "1234/SC/17/ABC", or "SC/17/ABC" without a job; cut to the width of its column.
Text<24> fullReference(const Contract& contract);
/// The sell cost less the let value, as a share of the sell cost to the nearest whole number: "12 %".
QString marginPercentText(const Contract& contract);

/// Who may put another user's name in a contract's "Raised By".
bool maySetRaisedBy(const User& user);

/// A contract of this type as the add form first shows it: numbered, with the firm's usual retention terms.
Contract newContract(const Database& db, const Text<3>& type, const User& user, Date today);

/// Whether another contract on the same job is already let to the same supplier, which is no longer permitted.
bool supplierAlreadyLet(const Database& db, const Contract& contract);
QString alreadyLetText(const Contract& contract);

/// The job must be given and, where the job register is installed, be found there with its letter of confirmation
/// sent.
Checks jobChecks(const Database& db, const Contract& contract);

/// Whether the labour-only and levy boxes have been thought about: asked at every save.
Checks levyQuestions(const Contract& contract);

/// What is asked of a new contract, in order, with its questions.
Checks newContractChecks(const Database& db, const Contract& contract, const ContractType& type);

/// Stores a new contract, with its first signature if a signatory raises it in their own name. Throws Refusal at a
/// member of `entered` and then has written nothing. A number taken meanwhile is replaced in `entered` by a fresh
/// proposal, ready for another try.
Stored<Contract> raiseContract(Database& db, Contract& entered, const User& user, Date today);

} // namespace borvantis::contracts
