#pragma once

#include "platform/values/text.h"

namespace borvantis {

class Database;
struct User;

/// Copies the details and the password of one user of the companion user register into BVTUSER, or of all when the
/// reference is blank. A user who is missing is added without rights. A blank companion password replaces nothing.
/// The logged-in user's `signPword` follows. Writes nothing when nothing differs, when there is no such register, or
/// when the database is view only.
void alignMorrowdeskUsers(Database& db, User& loggedIn, const Text<8>& nameRef = {});

} // namespace borvantis
