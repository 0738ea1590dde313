#pragma once

// The review that a buyer records on every subcontract and every material or plant order: whether it was made,
// whether the order meets the job's specification, by whom, when, and notes. It reads and writes no table: the
// caller stores the answers in the record that it has just saved.

#include "platform/values/date.h"
#include "platform/values/text.h"

#include <QString>

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

struct ReviewAnswers {
    bool contRevw = false; ///< a review has been made
    bool revwMtch = true;  ///< the order meets the job's specification
    Text<8> revwBy;        ///< who made it: a user reference or initials
    Date revwDate;
    QString revwComm;
    /// Only subcontracts ask whether a 2.5% discount was taken; without a value the question is not shown.
    std::optional<bool> mcd;
};

/// The answers for a record that has never been reviewed, as a new contract or order starts.
ReviewAnswers freshReview(Date today, std::optional<bool> mcd = std::nullopt);

/// Shows the answers given, and gives back what the user confirmed. It always ends with its "Ok".
ReviewAnswers contractReview(Context& context, const ReviewAnswers& given);

} // namespace borvantis::contracts
