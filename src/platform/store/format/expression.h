#pragma once

// The key and filter expressions of tags.

#include "platform/store/format/layout.h"

#include <functional>
#include <optional>

namespace borvantis::store {

/// An expression, or a piece of one, ready to be worked out on a row.
struct Term {
    enum class Kind { text, number, logical };
    enum class Case { kept, upper, lower };

    Kind kind = Kind::text;
    std::size_t width = 0; ///< of a text
    int places = 0;        ///< of a number that has been made a text
    Case letters = Case::kept;
    const Field* field = nullptr; ///< set if the value is that column's and, for a text, its very bytes

    std::function<std::string(std::string_view row)> text = {};
    std::function<double(std::string_view row)> number = {};
    std::function<bool(std::string_view row)> test = {};
};

/// The terms that a key joins with "+", or the one term of a filter. Nothing if the expression is not understood.
/// The terms point into the layout.
std::optional<std::vector<Term>> parseExpression(std::string_view expression, const Layout& layout);

/// The columns that an expression names, understood or not; a null stands for the deleted mark.
std::vector<const Field*> fieldsNamedIn(std::string_view expression, const Layout& layout);

std::string inCase(std::string text, Term::Case letters, const Charset& charset);
/// Right-justified, or asterisks if too wide.
std::string numberAsText(const Decimal& number, std::size_t width, int places);

} // namespace borvantis::store
