#pragma once

// A quantity, a price, the fixed-price tick and the total that follows from them, worked out as each is left.
// Order items and exchanges are priced alike.

#include "platform/forms/kit.h"
#include "platform/values/decimal.h"

namespace borvantis::orders {

struct PricedValues {
    Number<10, 2>& qty;
    Number<10, 2>& unitCost;
    bool& fixedPrice;
    Number<10, 2>& totalCost;
};

class PricedLineFields {
public:
    explicit PricedLineFields(PricedValues values);

    /// The total as the figures now stand.
    void recompute();

    AmountField qty;
    AmountField price;
    TickField fixedPrice;
    Shown total;

private:
    PricedValues values_;
};

} // namespace borvantis::orders
