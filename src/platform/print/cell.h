#pragma once

#include "platform/print/document.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <variant>

namespace borvantis::print {

/// A value to print. A date is written in the database's order; a number has commas and two places.
struct Cell {
    Cell() = default;
    Cell(QString text) : value(std::move(text)) {}
    Cell(const char* text) : value(QString(text)) {}
    template <std::size_t Width>
    Cell(const Text<Width>& text) : value(text.trimmed())
    {}
    Cell(Date date) : value(date) {}
    Cell(const Decimal& number, int places = 2) : value(number), places(places) {}

    Cell bold() const;
    Cell quiet() const;   ///< grey: a cancelled row, a remark
    Cell warning() const; ///< bold and red
    Cell tinted(QRgb background) const;
    /// With a line under the text in smaller type: a contract's works under its subcontractor.
    Cell withNote(QString note) const;

    const Decimal* number() const { return std::get_if<Decimal>(&value); }
    QString text(DateOrder order) const;
    /// The style of its surroundings, with the cell's own emphasis.
    Style styled(Style surroundings) const;

    std::variant<QString, Decimal, Date> value;
    int places = 2;
    bool isBold = false;
    QRgb colour = ink::none;
    QRgb tint = ink::none;
    QString note; ///< under the text, a point smaller
};

/// "£1,234.50" or "-£1,234.50", for an amount that stands alone or in a sentence.
QString pounds(const Decimal& amount);

/// The texts that are not blank, one under the other or with the given separator between them.
QString lines(const QStringList& texts, const QString& separator = QStringLiteral("\n"));

} // namespace borvantis::print
