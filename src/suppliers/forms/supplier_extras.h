#pragma once

// The forms that the supplier register and the details check run for one supplier.

#include "platform/values/text.h"

#include <QString>

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::suppliers {

enum class PartyType;

/// The narratives of a supplier or a vendor, with their cards.
void runNarratives(Context& context, PartyType type, const Text<10>& code);

/// The health and safety ratings of the supplier's contracts; a message instead when it has none.
void runSupplierHsRecord(Context& context, const Text<10>& supplier);

/// Whether the companion job register keeps performance records, and whether it holds any of this party's.
bool performanceKept(const Context& context);
bool hasPerformance(const Context& context, PartyType type, const Text<10>& code);
/// The party's performance records; a message instead when it has none.
void showPerformance(Context& context, PartyType type, const Text<10>& code, const QString& heading);

/// Gives the supplier a new code, or merges it into the one that holds it: the code it has then, or nothing if
/// the user leaves with none.
std::optional<Text<10>> changeSupplierRef(Context& context, const Text<10>& code);

/// The register's search by trade: the supplier chosen, or nothing.
std::optional<Text<10>> selSupplierByTrade(Context& context);

/// The prints, labels and exports of the suppliers; `current` is the register's supplier.
void prnComp(Context& context, const Text<10>& current);

} // namespace borvantis::suppliers
