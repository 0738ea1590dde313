#pragma once

#include "contracts/layouts/papers.h"
#include "tables/payments.h"

namespace borvantis::contracts {

/// Only the first copy of the first formal print is unmarked, so that accounts never pay a certificate twice.
/// A preview or a PDF is a `duplicate`; any other print is marked as a copy.
print::Document paymentCertificate(const Papers& papers, const Payment& payment, int copyNo, bool duplicate);

/// Every payment of the contract. Cancelled ones are listed but not counted.
print::Document paymentCertificateLog(const Papers& papers);

} // namespace borvantis::contracts
