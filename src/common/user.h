#pragma once

#include "platform/values/text.h"

namespace borvantis {

/// Who is logged in, with the rights that the login read from the user's row.
struct User {
    Text<8> nameRef;   ///< goes into every raised-by and approved-by field; blank while nobody is logged in
    QString signPword; ///< the stored form of the password, which the signatory prompt tests against
    bool superUser = false;
    bool signatory = false; ///< approves contracts, variations and payments
    bool accounts = false;
    bool buySign = false;    ///< approves purchase orders
    bool smallOrder = false; ///< approves small contracts and variations

    /// Those who may add suppliers, vet them and bar vendors.
    bool hasAnyAuthority() const { return superUser || signatory || accounts || buySign; }

    bool operator==(const User&) const = default;
};

} // namespace borvantis
