#pragma once

// How a field reaches the variable that it edits. Each converts from the variable itself, which must outlive it.

#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <QString>

#include <concepts>
#include <functional>

namespace borvantis {

/// A memo column's value, told by its shape so that forms need not include the store.
template <class Value>
concept MemoLike = !requires
{
    Value::width;
}
&&std::assignable_from<Value&, QString> &&
    (
        requires(const Value& memo) { memo.str(); } || requires(const Value& memo) { memo.text(); });

struct TextBinding {
    template <std::size_t Width>
    TextBinding(Text<Width>& text)
        : get([&text] { return text.str(); }),
          set([&text](const QString& value) { text = value; }),
          member(&text),
          width(Text<Width>::width)
    {}
    template <MemoLike Memo>
    TextBinding(Memo& memo) : set([&memo](const QString& value) { memo = value; }), member(&memo)
    {
        if constexpr (requires { memo.str(); })
            get = [&memo] { return memo.str(); };
        else
            get = [&memo] { return memo.text(); };
    }
    TextBinding(QString& text)
        : get([&text] { return text; }),
          set([&text](const QString& value) { text = value; }),
          member(&text),
          codePageOnly(false)
    {}

    std::function<QString()> get;
    std::function<void(const QString&)> set;
    const void* member;
    /// 0 for a text of any length.
    int width = 0;
    /// Whether it ends up in a table, and so takes only the characters that a table can hold.
    bool codePageOnly = true;
};

struct NumberBinding {
    template <int Width, int Places>
    NumberBinding(Number<Width, Places>& number)
        : get([&number] { return Decimal(number); }),
          set([&number](Decimal value) { number = value; }),
          member(&number),
          width(Width),
          places(Places)
    {}
    NumberBinding(Decimal& number)
        : get([&number] { return number; }), set([&number](Decimal value) { number = value; }), member(&number)
    {}
    NumberBinding(int& number)
        : get([&number] { return Decimal(number); }),
          set([&number](Decimal value) { number = static_cast<int>(value.toInt()); }),
          member(&number),
          width(9),
          places(0)
    {}

    std::function<Decimal()> get;
    std::function<void(Decimal)> set;
    const void* member;
    int width = 12;
    int places = 2;
};

} // namespace borvantis
