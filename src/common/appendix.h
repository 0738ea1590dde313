#pragma once

// What the appendices of contracts and of tender enquiries have in common: a row is a heading, a condition with its
// particulars, or a condition answered by the party responsible for it.

#include <QStringList>

#include <functional>

namespace borvantis {

/// The answers of an option row, counted from 1: who is responsible for the condition.
inline const QStringList appendixParties = {"Orbeckle", "Sub-Contractor", "Both", "N/A"};

/// A row with no condition text is a heading, which shows its alternative text and takes no particulars.
template <class Row>
bool isAppendixHeading(const Row& row)
{
    return row.itemDesc.isEmpty();
}

/// The party chosen on an option row, or the particulars of any other; empty for no choice.
template <class Row>
QString appendixAnswer(const Row& row, const std::function<bool(const Row&)>& isOption)
{
    if (isOption(row))
        return appendixParties.value(static_cast<int>(row.option.toInt()) - 1);
    return row.comments.str().trimmed();
}

} // namespace borvantis
