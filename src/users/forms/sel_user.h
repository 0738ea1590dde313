#pragma once

#include "platform/values/text.h"

#include <QString>

#include <optional>

namespace borvantis {

struct Context;

namespace users {

/// A user picked from the database's users.
struct PickedUser {
    Text<8> nameRef;
    QString fullName;  ///< title, forename and surname, joined by single blanks
    QString contactNo; ///< the mobile number, or the telephone number when there is no mobile
};

/// Where the picker starts: on the user with this reference, or else on the first whose full name begins with
/// `siteContact`, or else on the first user.
struct UserPickStart {
    Text<8> nameRef;
    QString siteContact;
};

/// Picks one of the database's users, in order of user ID. Nothing if the user closes the picker.
std::optional<PickedUser> selUser(Context& context, const UserPickStart& start = {});

} // namespace users
} // namespace borvantis
