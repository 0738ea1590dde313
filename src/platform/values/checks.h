#pragma once

// What is asked of a record before it is saved, as an ordered list that needs no window:
//
//     Checks contractChecks(Database& db, const Contract& contract)
//     {
//         return {
//             require(contract.projectNo, "You must enter a Project/Job No."),
//             refuseIf([&] { return supplierOnJob(db, contract); }, [&] { return alreadyLetText(contract); }),
//             confirmIf([&] { return contract.letValue > contract.budget; }, overBudgetText).at(contract.letValue),
//         };
//     }
//
// The list refers to the record, which must outlive it. A form runs it with Form::passes(); the rule that writes
// runs it again with enforce() inside its transaction, since a question may have waited for minutes.

#include "platform/values/failure.h"

#include <QString>

#include <concepts>
#include <functional>
#include <optional>
#include <vector>

namespace borvantis {

/// A text, or a function that makes it when it is needed.
class LazyText {
public:
    LazyText(const QString& text) : make_([text] { return text; }) {}
    LazyText(const char* text) : LazyText(QString(text)) {}
    template <std::invocable Make>
    LazyText(Make make) : make_(std::move(make))
    {}

    QString operator()() const { return make_(); }

private:
    std::function<QString()> make_;
};

struct Check {
    std::function<bool()> applies;
    LazyText text;
    /// A question stops the save unless it is answered Yes; a refusal always does.
    bool isQuestion = false;
    QString title = "Problem";
    /// The member of the record whose field takes the focus. With none, the focus stays where it is.
    const void* member = nullptr;

    template <class Member>
    Check at(const Member& focused) &&
    {
        member = &focused;
        return std::move(*this);
    }
    Check titled(const QString& text) &&
    {
        title = text;
        return std::move(*this);
    }
};

using Checks = std::vector<Check>;

/// A check that failed. Thrown from a handler, it shows under its title and moves the focus to its member.
class Refusal : public Failure {
public:
    explicit Refusal(const QString& text, const QString& title = "Problem", const void* member = nullptr)
        : Failure(text), title(title), member(member)
    {}

    QString title;
    const void* member;
};

inline Check refuseIf(std::function<bool()> applies, LazyText text)
{
    return {std::move(applies), std::move(text)};
}

inline Check confirmIf(std::function<bool()> applies, LazyText text)
{
    return {std::move(applies), std::move(text), true};
}

/// Whether nothing was entered: a blank text, a zero, the empty date, no tick.
template <class Value>
bool isUnfilled(const Value& value)
{
    if constexpr (requires { value.isBlank(); })
        return value.isBlank();
    else if constexpr (requires { value.trimmed(); })
        return value.trimmed().isEmpty();
    else if constexpr (requires { value.isEmpty(); })
        return value.isEmpty();
    else
        return value == Value();
}

/// Refuses while the member is unfilled, and gives its field the focus.
template <class Member>
Check require(const Member& member, LazyText text)
{
    return refuseIf([&member] { return isUnfilled(member); }, std::move(text)).at(member);
}
template <class Member>
Check require(const Member&& temporary, LazyText text) = delete;

inline Checks operator+(Checks first, const Checks& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

/// The first refusal that applies. Questions are passed over.
inline std::optional<Refusal> firstRefusal(const Checks& checks)
{
    for (const Check& check : checks) {
        if (!check.isQuestion && check.applies())
            return Refusal(check.text(), check.title, check.member);
    }
    return std::nullopt;
}

/// Throws the first refusal that applies.
inline void enforce(const Checks& checks)
{
    if (const auto refusal = firstRefusal(checks))
        throw *refusal;
}

} // namespace borvantis
