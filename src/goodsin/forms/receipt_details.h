#pragma once

#include "platform/store/stored.h"
#include "tables/receipts.h"

namespace borvantis {
struct Context;
struct Desk;
class Database;
} // namespace borvantis

namespace borvantis::goodsin {

/// The lines of a note, to correct one at a time, delete, and complete from what is still outstanding on its
/// order. Every change is written at once, with the order items' received quantities.
void receiptDetails(Context& context, const Stored<Receipt>& note);

/// When a user has marked the note's order "Auto. Delivered", asks whether to put it back to "Initiated", since
/// goods are still being booked against it.
void offerInitiated(Desk& desk, Database& db, const Receipt& note);

} // namespace borvantis::goodsin
