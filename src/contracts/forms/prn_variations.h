#pragma once

#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

// The print buttons of the register's Variations and Payments pages. A formal print to a printer marks an approved
// row as printed, and only once the printer has taken it.

void printVariation(Context& context, const Contract& contract, const Stored<Variation>& variation);
void printVariationLog(Context& context, const Contract& contract);
/// Refused without a word while the current printer writes PDF files: a certificate is formal only on paper.
void printPaymentCertificate(Context& context, const Contract& contract, const Stored<Payment>& payment);
void printPaymentLog(Context& context, const Contract& contract);

} // namespace borvantis::contracts
