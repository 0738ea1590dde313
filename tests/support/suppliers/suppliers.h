#pragma once

#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::test {

/// A supplier with every detail that saving asks for and the details check wants, approved by ANN, and with
/// certificates that run well past the middle of 2026.
Supplier compliantSupplier(const QString& code, const QString& name = "ACME GROUNDWORKS");

/// A narrative of a supplier, on the day and at the time given.
Stored<Narrative> addNarrative(TableFolder& db, const QString& supplier, const QString& status, Date raised,
                               const QString& time = "09:00:00", const QString& by = "ANN");

} // namespace borvantis::test
