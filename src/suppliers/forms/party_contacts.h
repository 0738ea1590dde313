#pragma once

// How a register shows the contact details of its current supplier or vendor. Each register lays them out itself.

#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::suppliers {

template <class Party>
class PartyContacts {
public:
    /// `current` is the register's current party, which outlives these.
    explicit PartyContacts(const std::optional<Stored<Party>>& current) : current_(current) {}

    Shown position{"Position", [this] { return of(&Party::contPos); }};
    Shown telephone{"Telephone", [this] { return of(&Party::tfNo); }};
    Shown telephone2{"or", [this] { return of(&Party::tfNo2); }};
    Shown mobile{"Mobile Tel. No.", [this] { return of(&Party::mobNo); }};
    Shown mobile2{"or", [this] { return of(&Party::mobNo2); }};
    Shown fax{"Fax No.", [this] { return of(&Party::faxNo); }};
    Shown email{"E-Mail", [this] { return of(&Party::email); }, plainStyle, 40};

private:
    template <class Member>
    QString of(Member Party::*member) const
    {
        return current_ ? ((*current_).*member).trimmed() : QString();
    }

    const std::optional<Stored<Party>>& current_;
};

} // namespace borvantis::suppliers
