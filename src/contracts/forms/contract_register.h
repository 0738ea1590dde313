#pragma once

#include "database/forms/sel_project.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/supplier_trades.h"

#include <functional>
#include <optional>

namespace borvantis::contracts {

/// What the register and its contract forms reach in other parts of the program. Tests put fakes in their place.
struct RegisterLinks {
    /// The supplier details check before a contract's first signature and when a supplier is chosen; true when the
    /// supplier was accepted.
    std::function<bool(Context&, const suppliers::SupplierCheck&)> supplierDetails = suppliers::supplierDetails;
    /// The search of a job box; nothing if the user quits.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt)> pickJob = database::selProject;
    /// The search of a supplier box, by trade; nothing if the user quits. A new contract is also offered the
    /// suppliers whose default cost code is the trade, a changed one only those linked to it.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt, suppliers::TradeSearch)> pickSupplier =
        [](Context& context, const Text<10>& startAt, suppliers::TradeSearch search) {
            return suppliers::pickSupplierByTrade(context, startAt, search);
        };
    /// The supplier register as a picker, for the "All" buttons.
    std::function<std::optional<Text<10>>(Context&, const suppliers::SupplierPick&)> pickAnySupplier =
        suppliers::pickSupplier;
};

/// The register of subcontracts and services orders, with their variations and payments.
void runContracts(Context& context, const RegisterLinks& links = {});

} // namespace borvantis::contracts
