#pragma once

// Who may sign what, and who may take a signature back. Nothing here writes: see signing.h.

#include "common/user.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// A type that has been deleted is blank, and so takes two signatures.
ContractType typeOf(const Database& db, const Contract& contract);
bool needsTwoSignatures(const ContractType& type);
bool isFullyApproved(const Contract& contract, const ContractType& type);

enum class Act { nothing, sign, withdraw };

/// The one thing that this user may do to the row's signatures as they stand.
Act actOn(const Contract& contract, const ContractType& type, const User& user);
Act actOn(const Variation& variation, const User& user);
Act actOn(const Payment& payment, const User& user);

/// The supplier is vetted before a contract's first signature only.
bool needsSupplierCheck(const Contract& contract);

/// A button that offers to approve never withdraws, nor the reverse.
struct ApprovalButton {
    QString caption;
    bool enabled = false;
};

ApprovalButton approvalButton(const Contract& contract, const ContractType& type, const User& user);
ApprovalButton approvalButton(const Variation& variation, const User& user);
ApprovalButton approvalButton(const Payment& payment, const User& user);

} // namespace borvantis::contracts
