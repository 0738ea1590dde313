#pragma once

// What is asked of a record before it is saved, as an ordered list that needs no window:
//
//     Checks contractChecks(Database& db, const Contract& contract)
//     {
//         return {
//             require(contract, &Contract::projectNo, "You must enter a Project/Job No."),
//             refuseIf([&] { return supplierOnJob(db, contract); }, [&] { return alreadyLetText(contract); }),
//             confirmIf([&] { return contract.letValue > contract.budget; }, overBudgetText).at(&Contract::letValue),
//         };
//     }
//
// The list refers to the record, which must outlive it. A form runs it with Form::passes(); the rule that writes
// runs it again with enforce() inside its transaction, since a question may have waited for minutes. A check names
// the member that it refuses, not a field of one copy of the record, so that a refusal made on the fresh row or on
// a copy still tells the form which of its fields to give the focus.

#include "platform/values/failure.h"

#include <QString>

#include <concepts>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

namespace borvantis {

/// A member of a record, such as &Payment::grossVal, apart from any one record. Empty, it names nothing.
class MemberName {
public:
    MemberName() = default;
    template <class Record, class Value>
    MemberName(Value Record::*member) // NOLINT(google-explicit-constructor): a member pointer is its name
        : record_(&typeid(Record)), offset_(offsetOf(member))
    {}

    explicit operator bool() const { return record_ != nullptr; }
    bool operator==(const MemberName& other) const
    {
        return offset_ == other.offset_ &&
               (record_ == other.record_ || (record_ && other.record_ && *record_ == *other.record_));
    }

    /// Where the member lies in a record of this type; null for a record of another type, or for no member.
    const void* in(const std::type_info& type, const void* record) const
    {
        return record_ && *record_ == type ? static_cast<const char*>(record) + offset_ : nullptr;
    }

private:
    template <class Record, class Value>
    static std::size_t offsetOf(Value Record::*member)
    {
        static const Record sample{};
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&(sample.*member)) -
                                        reinterpret_cast<const char*>(&sample));
    }

    const std::type_info* record_ = nullptr;
    std::size_t offset_ = 0;
};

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
    /// The member whose field takes the focus. With none, the focus stays where it is.
    MemberName member = {};

    Check at(MemberName focused) &&
    {
        member = focused;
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
    explicit Refusal(const QString& text, const QString& title = "Problem", MemberName member = {})
        : Failure(text), title(title), member(member)
    {}

    QString title;
    MemberName member;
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

/// Refuses while the record's member is unfilled, and gives its field the focus.
template <class Record, class Owner, class Value>
requires std::derived_from<Record, Owner> Check require(const Record& record, Value Owner::*member, LazyText text)
{
    return refuseIf([&record, member] { return isUnfilled(record.*member); }, std::move(text)).at(member);
}
template <class Record, class Owner, class Value>
Check require(const Record&& temporary, Value Owner::*member, LazyText text) = delete;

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
