/*
 * GoogleTest finds these overloads by argument-dependent lookup, so each sits in the namespace of
 * the type it prints: QString in the global one, the others in borvantis.
 */
#pragma once

// GoogleTest, with failures that show values as a person would write them.

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <gmock/gmock.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace borvantis {

inline void PrintTo(const Decimal& value, std::ostream* out)
{
    *out << value.toText().toStdString();
}

template <int Width, int Places>
void PrintTo(const Number<Width, Places>& value, std::ostream* out)
{
    *out << value.toText(Places).toStdString();
}

inline void PrintTo(const Date& date, std::ostream* out)
{
    *out << (date.isEmpty() ? "no date" : date.toText(DateOrder::dayFirst).toStdString());
}

// Goes through the QString overload, so the padding shows inside the quotes: ACME in a Text of 10
// prints with six spaces after it.
template <std::size_t Width>
void PrintTo(const Text<Width>& text, std::ostream* out)
{
    ::PrintTo(text.padded(), out);
}

} // namespace borvantis
