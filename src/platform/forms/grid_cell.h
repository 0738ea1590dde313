#pragma once

#include "platform/forms/binding.h"
#include "platform/values/date.h"

#include <QColor>
#include <QStringList>

namespace borvantis {

/// What one cell of a grid shows. A column's value becomes one by itself; a column whose rows differ in kind
/// or in look gives Cells: `return Cell(row.altDesc).emphasised().on(grey);`
struct Cell {
    enum class Kind { text, memo, number, date, tick, picture, options };

    Cell() = default;
    Cell(QString text) : text(std::move(text)) {}
    Cell(const char* text) : text(text) {}
    template <std::size_t Width>
    Cell(const Text<Width>& text) : text(text.str()), width(Width)
    {}
    /// Wraps over the lines that the row has.
    template <MemoLike Memo>
    requires(!std::same_as<Memo, Cell>) Cell(const Memo& memo) : kind(Kind::memo)
    {
        text = TextBinding(const_cast<Memo&>(memo)).get();
    }
    Cell(Decimal number) : kind(Kind::number), number(number), width(12), places(2) {}
    template <int Width, int Places>
    Cell(const Number<Width, Places>& number) : kind(Kind::number), number(number), width(Width), places(Places)
    {}
    Cell(int count) : kind(Kind::number), number(count), width(9) {}
    Cell(Date date) : kind(Kind::date), date(date) {}
    Cell(bool ticked) : kind(Kind::tick), ticked(ticked) {}

    /// A text that wraps, as a memo does.
    static Cell wrapped(QString text);
    /// The icon of that name, or nothing for the empty name. The meaning is its tooltip and what a screen reader says;
    /// without one, the icon's name in words.
    static Cell picture(QString icon, QString meaning = {});
    /// Option buttons. `chosen` counts from 1, and with 0 none is chosen.
    static Cell oneOf(QStringList options, int chosen);

    /// On this background, whatever the row's is.
    Cell on(QColor colour) &&;
    /// In bold italics.
    Cell emphasised() &&;
    /// Not to be edited in this row, though its column is.
    Cell locked(bool locked = true) &&;

    /// Puts the cell's value back into the kind of variable that it came from.
    template <class Value>
    void assignTo(Value& value) const
    {
        if constexpr (std::same_as<Value, Cell>)
            value = *this;
        else if constexpr (std::same_as<Value, bool>)
            value = ticked;
        else if constexpr (std::same_as<Value, int>)
            value = static_cast<int>(number.toInt());
        else if constexpr (std::derived_from<Value, Decimal>)
            value = number;
        else if constexpr (std::same_as<Value, Date>)
            value = date;
        else
            value = text;
    }

    Kind kind = Kind::text;
    QString text;
    Decimal number;
    Date date;
    bool ticked = false;
    QString icon;
    QStringList options;
    int chosen = 0;

    /// Of the column that the value came from; a width of 0 is any.
    int width = 0;
    int places = 0;

    QColor fill;
    bool isEmphasised = false;
    bool isLocked = false;
};

} // namespace borvantis
