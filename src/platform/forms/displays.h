#pragma once

// What is shown and never typed in. Given a function, each asks it again after every handler.

#include "platform/forms/control.h"
#include "platform/forms/style.h"
#include "platform/values/checks.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <variant>

class QImage;

namespace borvantis {

/// Plain text that the user reads, such as a message or a status line. It offers the shortcut menu, so that it can be
/// copied. A bare string in a layout is a caption of what stands near it, and offers none.
class Label : public Control {
public:
    /// The name only tells it from the form's other controls; a screen reader reads the text.
    explicit Label(LazyText text = "", Style style = plainStyle, const QString& name = {});

    void setText(LazyText text);
    QString text() const;
    /// Shows the text at once, before the handler that calls it ends: a status line during work that takes a while.
    void showNow(const QString& text);

protected:
    void refresh() override;
    void calendarShortcut() override { lookAtCalendar(); }

private:
    LazyText text_;
};

/// A labelled value in a box: a text, a date, a count, or an amount, which stands on the right with two places.
/// Its shortcut menu copies it, and on a text looks at the calendar; a date in it is never changed.
///
///     Shown margin{"Margin", [this] { return contract.budget - contract.letValue; }, boldText};
///     Shown approvedBy{"1st Approval", contract.approvedBy};
class Shown : public Control {
public:
    /// `source` is a function, or a variable that outlives the control. `width` is in characters.
    template <class Source>
    Shown(const QString& label, Source&& source, Style style = plainStyle, int width = 0) : Shown(label, style, width)
    {
        if constexpr (std::is_invocable_v<Source>) {
            value_ = [source = std::forward<Source>(source)] { return valueOf(source()); };
            fit<std::remove_cvref_t<std::invoke_result_t<Source>>>();
        } else {
            static_assert(std::is_lvalue_reference_v<Source>, "Show a temporary through a function");
            value_ = [&source] { return valueOf(source); };
            fit<std::remove_cvref_t<Source>>();
        }
    }

    /// The colour of the text, asked for after every handler.
    Shown& inkedBy(std::function<QColor()> colour);
    QString text() const;

protected:
    void refresh() override;
    void calendarShortcut() override;

private:
    using Value = std::variant<QString, Decimal, Date>;

    Shown(const QString& label, Style style, int width);
    void fit(int characters, bool onTheRight);

    template <class Type>
    static Value valueOf(const Type& value)
    {
        if constexpr (requires { value.bytes(), value.trimmed(); })
            return value.trimmed();
        else if constexpr (std::is_base_of_v<Decimal, Type> || std::is_integral_v<Type>)
            return Decimal(value);
        else
            return value;
    }
    template <class Type>
    void fit()
    {
        constexpr bool isNumber = std::is_base_of_v<Decimal, Type> || std::is_integral_v<Type>;
        if constexpr (requires { Type::places; })
            places_ = Type::places;
        else if constexpr (std::is_integral_v<Type>)
            places_ = 0;
        if constexpr (requires { Type::width; })
            fit(isNumber && Type::width > 8 ? Type::width - 1 : Type::width, isNumber);
        else
            fit(isNumber ? 11 : std::is_same_v<Type, Date> ? 8 : 20, isNumber);
    }

    std::function<Value()> value_;
    std::function<QColor()> ink_;
    Style style_;
    int width_;
    int places_ = 2;
};

/// An icon or an image, scaled to fit a box of so many lines of text high and wide.
class Picture : public Control {
public:
    explicit Picture(const QString& name, const QString& icon = {}, int high = 2, int wide = 0);

    /// The empty name shows nothing.
    void setIcon(const QString& icon);
    void setImage(const QImage& image);
};

} // namespace borvantis
