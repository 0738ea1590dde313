/*
 * Builds the blank answers that a first review starts from, with reviewer and comments empty.
 */
#include "contracts/rules/review.h"

namespace borvantis::contracts {

ReviewAnswers freshReview(Date today, std::optional<bool> mcd)
{
    return {.contRevw = false, .revwMtch = true, .revwDate = today, .mcd = mcd};
}

} // namespace borvantis::contracts
