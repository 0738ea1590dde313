#pragma once

// The review dialog of a subcontract or of a material or plant order. It reads and writes no table: the answers
// go back to the caller, which stores them in the record that it has just saved (see contracts/rules/review.h).

#include "contracts/rules/review.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// Shows the answers given, and gives back what the user confirmed. It always ends with its "Ok".
ReviewAnswers contractReview(Context& context, const ReviewAnswers& given);

} // namespace borvantis::contracts
