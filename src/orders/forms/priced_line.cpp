/*
 * Ties the quantity, price and fixed-price fields to the caller's own values, and has recompute
 * write the total back there after a change.
 */
#include "orders/forms/priced_line.h"

#include "orders/rules/items.h"

namespace borvantis::orders {

PricedLineFields::PricedLineFields(PricedValues values)
    : qty("Qty.", values.qty, "99999.99"),
      price("Price", values.unitCost, "999999999.99"),
      fixedPrice("Fixed Price", values.fixedPrice),
      total(
          "Total Cost", [this] { return Decimal(values_.totalCost); }, boldText, 14),
      values_(values)
{
    qty.onLeave([this] { recompute(); });
    price.onLeave([this] { recompute(); });
    fixedPrice.onChange([this] { recompute(); });
}

void PricedLineFields::recompute()
{
    // The sum itself is left to PricedLine, so the pricing rule stays in one place.
    values_.totalCost = PricedLine{values_.qty, values_.unitCost, values_.fixedPrice}.total();
}

} // namespace borvantis::orders
