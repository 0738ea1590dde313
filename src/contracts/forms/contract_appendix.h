#pragma once

#include "common/codes.h"
#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// Edits the default appendix of a type, from which the appendix of each new contract of the type is made. Every
/// row's particulars can be changed, fixed ones too.
void editDefaultAppendix(Context& context, const Code& type);

/// Edits a contract's own appendix, first making it from the type's defaults if the contract has none; so the rows are
/// there even if the user closes the form at once. Fixed particulars are shown only. A preview counts as the
/// appendix's issue once the contract is fully approved. A superuser may make its rows the type's defaults.
void editContractAppendix(Context& context, const Stored<Contract>& contract);

} // namespace borvantis::contracts
