#pragma once

#include "support/forms/driver.h"

#include <QString>

namespace borvantis::test {

/// What a user types into the add form of a supplier or a vendor on its first page.
struct PartyTyped {
    QString code;
    QString name;
    QString address;
    QString contact;
    QString telephone;
    QString email;
};

/// From a register: opens its add form, which must bear `caption`, types the party's first page and saves. The
/// firm's rules ask for more than that page, so the caller goes on from the problem that the save raises.
void startAddingParty(Driver& user, const QString& caption, const PartyTyped& party);

} // namespace borvantis::test
