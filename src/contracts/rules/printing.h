#pragma once

// What a formal print of a variation or a payment certificate records.

#include "platform/store/stored.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// Marks a variation or a payment as formally printed, if it is approved as it is now. False if it is not approved,
/// or has gone. Call it only once the printer has taken the job.
bool markPrinted(Database& db, const Stored<Variation>& shown);
bool markPrinted(Database& db, const Stored<Payment>& shown);

/// A printer that writes files would give the subcontractor an original certificate that can be printed at will.
bool refusesCertificates(const QString& printer);

} // namespace borvantis::contracts
