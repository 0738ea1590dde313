#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::goodsin {

/// Every receipt and return note of the database, to sort by number or by order, add, edit, review, print and
/// delete.
void runReceipts(Context& context);

/// The notes of one order, from the order register: new notes are for that order and its vendor.
void runOrderReceipts(Context& context, const Stored<Order>& order);

/// The print form of a note: preview, the printer in four labelled copies, or PDF.
void prnReceipt(Context& context, const Stored<Receipt>& note);

} // namespace borvantis::goodsin
