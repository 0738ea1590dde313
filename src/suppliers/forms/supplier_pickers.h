#pragma once

#include "common/codes.h"
#include "platform/values/text.h"

#include <optional>

namespace borvantis {

struct Context;

namespace suppliers {

enum class TradeSearch;

/// The search of a supplier box: the user picks a trade and then one of its suppliers. Nothing if the user quits
/// either step; a supplier with a red card cannot be chosen. By default only the suppliers linked to the trade are
/// offered; a contract being added also offers those whose default cost code it is.
std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt = {});
std::optional<Text<10>> pickSupplierByTrade(Context& context, const Text<10>& startAt, TradeSearch search);

/// The second step alone: the suppliers of the trade, starting on `startAt` when it is among them.
std::optional<Text<10>> selSupplier(Context& context, const Code& trade, const Text<10>& startAt, TradeSearch search);

} // namespace suppliers
} // namespace borvantis
