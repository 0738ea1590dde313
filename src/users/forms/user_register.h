#pragma once

namespace borvantis {

struct Context;

namespace users {

/// The superuser's register of the database's users: rights ticked in place, users added, edited, deleted and given
/// new passwords. On closing, the logged-in user takes the rights of his row as it then is.
void userRegister(Context& context);

/// The logged-in user's change of his own password.
void password(Context& context);

} // namespace users
} // namespace borvantis
