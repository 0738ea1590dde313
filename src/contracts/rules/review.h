#pragma once

// The review that a buyer records on every subcontract and every material or plant order, and the sequence of
// every save of one: the row is saved, the review is asked for, its answers alone are written into the row just
// saved, and whoever must hear of the row is told. The dialog and the saves are the caller's: the contract and the
// order forms hand them over, and the order of the steps is kept here.

#include "platform/store/stored.h"
#include "platform/values/date.h"
#include "platform/values/text.h"

#include <QString>

#include <functional>
#include <optional>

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

/// A row that carries the discount question: a subcontract.
template <class Row>
concept AsksDiscount = requires(Row row)
{
    row.mcd = true;
};

/// The answers that a contract or an order holds.
template <class Row>
ReviewAnswers answersOf(const Row& row)
{
    ReviewAnswers answers{row.contRevw, row.revwMtch, row.revwBy, row.revwDate, row.revwComm.str()};
    if constexpr (AsksDiscount<Row>)
        answers.mcd = row.mcd;
    return answers;
}

/// The row with the answers in place of its own.
template <class Row>
Row withAnswers(Row row, const ReviewAnswers& answers)
{
    row.contRevw = answers.contRevw;
    row.revwMtch = answers.revwMtch;
    row.revwBy = answers.revwBy;
    row.revwDate = answers.revwDate;
    row.revwComm = answers.revwComm;
    if constexpr (AsksDiscount<Row>)
        row.mcd = answers.mcd.value_or(row.mcd);
    return row;
}

/// Whether the review starts blank, as for a row just raised, or from the answers that the row holds.
enum class ReviewFrom { blank, stored };

template <class Row>
struct ReviewedSave {
    /// The first save. Nothing when it stored nothing, which ends the sequence there.
    std::function<std::optional<Stored<Row>>()> save;
    /// The review dialog, shown the answers to start from; gives back those the user confirmed.
    std::function<ReviewAnswers(const ReviewAnswers&)> review;
    /// The second save, which writes the review's answers alone into the row just saved.
    std::function<Stored<Row>(const Stored<Row>& saved, const Row& reviewed)> storeAnswers;
    /// Told of the row as it was reviewed, such as the O&M alert of a new subcontract.
    std::function<void(const Stored<Row>&)> tell = {};
};

/// Runs the steps in their order. Gives the row as reviewed, or nothing when the first save stored nothing.
template <class Row>
std::optional<Stored<Row>> saveReviewed(const ReviewedSave<Row>& steps, ReviewFrom from, Date today)
{
    const std::optional<Stored<Row>> saved = steps.save();
    if (!saved)
        return std::nullopt;
    const ReviewAnswers given = from == ReviewFrom::blank
                                    ? freshReview(today, AsksDiscount<Row> ? std::optional<bool>(false) : std::nullopt)
                                    : answersOf<Row>(*saved);
    const Stored<Row> reviewed = steps.storeAnswers(*saved, withAnswers<Row>(*saved, steps.review(given)));
    if (steps.tell)
        steps.tell(reviewed);
    return reviewed;
}

} // namespace borvantis::contracts
