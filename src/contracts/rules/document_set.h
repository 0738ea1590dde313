#pragma once

// Which of a contract's documents have gone to the subcontractor.

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

struct DocumentSet {
    bool order = false;
    bool design = false;
    bool terms = false;
    bool appendix = false;
    bool cis = false;
};

/// What has not gone yet: the design sheet only where the subcontractor designs, the appendix only for a type that
/// has one, and the tax verification form while the supplier has no tax reference.
DocumentSet documentsToIssue(const Database& db, const Contract& contract, const ContractType& type);

/// Records the documents as issued on the contract as it is now, if it has all its signatures by then; nothing is
/// ever unrecorded. False if it has not, or has gone.
bool markIssued(Database& db, const Stored<Contract>& shown, const DocumentSet& issued);

} // namespace borvantis::contracts
