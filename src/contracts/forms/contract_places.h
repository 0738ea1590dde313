#pragma once

// Where the contract register and its forms lead in other folders (see common/destinations.h). A test puts its
// fake in `context.destinations`.

#include "common/destinations.h"
#include "database/forms/sel_project.h"
#include "platform/store/stored.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/supplier_trades.h"
#include "tables/contracts.h"

#include <optional>

namespace borvantis::contracts::to {

/// The supplier details check before a contract's first signature and when a supplier is chosen; true when the
/// supplier was accepted.
inline const Place<bool(const suppliers::SupplierCheck&)> supplierDetails{"the supplier details check",
                                                                          suppliers::supplierDetails};

/// The search of a job box; nothing if the user quits.
inline const Place<std::optional<Text<10>>(const Text<10>& startAt)> pickJob{
    "the job picker", [](Context& context, const Text<10>& startAt) { return database::selProject(context, startAt); }};

/// The search of a supplier box, by trade; nothing if the user quits. A new contract is also offered the suppliers
/// whose default cost code is the trade, a changed one only those linked to it.
inline const Place<std::optional<Text<10>>(const Text<10>& startAt, suppliers::TradeSearch)> pickSupplierByTrade{
    "the supplier picker by trade", [](Context& context, const Text<10>& startAt, suppliers::TradeSearch search) {
        return suppliers::pickSupplierByTrade(context, startAt, search);
    }};

/// The supplier register as a picker, for the "All" buttons.
inline const Place<std::optional<Text<10>>(const suppliers::SupplierPick&)> pickAnySupplier{
    "the supplier register as a picker", suppliers::pickSupplier};

// The tendering work of a contract, which the advanced menu opens.

/// The tender enquiries of the contract.
inline const Place<void(const Stored<Contract>&)> tenderEnquiries{"the tender enquiries of a contract"};
/// The document register of a job, which the companion document register holds.
inline const Place<void(const Text<10>& projectNo)> jobDocuments{"the document register of a job"};
/// The contract's own document register.
inline const Place<void(const Stored<Contract>&)> contractDocuments{"the document register of a contract"};

} // namespace borvantis::contracts::to
