#pragma once

namespace borvantis {

struct Context;

namespace users {

/// The login to the open database, offering the user who logged in last. On success `context.user` is the user,
/// with the rights of his row. False if the user goes back to the list of databases; after three failed attempts
/// the program ends.
bool security(Context& context);

} // namespace users
} // namespace borvantis
