#pragma once

// The users of a database, their rights and their passwords. Every change of a user's details or password is carried
// into the companion user register when there is one, so that both products know the same people.

#include "common/user.h"
#include "platform/values/checks.h"
#include "tables/database.h"
#include "tables/users.h"

#include <optional>

namespace borvantis::users {

/// How much a password entry takes: more than the ten characters that count, so that a longer entry can be typed.
constexpr int passwordEntryLength = 20;

/// The user whom no one may delete, who is always a superuser and never signs.
bool isAdmin(const UserRecord& user);

/// The user with this ID and password, as a logged-in user with the rights of the row. Only the whole password
/// passes. Letters count in either case.
std::optional<User> logIn(const Database& db, const QString& typedId, const QString& typedPassword);

/// Gives the logged-in user the rights of his row as it is now; no rights if it has gone.
void refreshRights(const Database& db, User& loggedIn);

/// The user with this reference as his row is now, with its rights and its password's stored form. Nothing if the
/// row has gone or the reference is blank.
std::optional<User> userAsNow(const Database& db, const Text<8>& nameRef);
/// The same, with the row locked by `transaction`, which must name BVTUSER. A rule that needs a right decides on
/// this, never on what the login read, so a right withdrawn or a user deleted at another desk counts at once.
std::optional<User> userAsNow(Transaction& transaction, const Database& db, const Text<8>& nameRef);
/// The logged-in user with the rights of his row as it is now, and none if it has gone.
User rightsAsNow(const Database& db, const User& loggedIn);
/// userAsNow() for the logged-in user. Throws Failure if his row has gone.
User actingUser(Transaction& transaction, const Database& db, const User& loggedIn);
/// actingUser(), refused unless `allowed` holds for him: `refusal` is the text.
User actingUser(Transaction& transaction, const Database& db, const User& loggedIn, bool (*allowed)(const User&),
                const QString& refusal);

enum class Right { superUser, signatory, buySign, accounts, qa, smallOrder };

/// A user's rights after one tick box was ticked or cleared, kept consistent: a superuser never signs, and buy
/// authority excludes signing and accounts. `refusal` says why the tick did not hold.
struct RightsChange {
    UserRecord user;
    QString refusal;
};
RightsChange withRight(const UserRecord& user, Right right, bool ticked);

/// Only a superuser manages the other users: each change of the register below throws Failure unless `acting` is
/// one as his row is now.

/// Stores the rights of withRight(). False if the user has been deleted meanwhile.
bool storeRights(Database& db, const User& acting, const Stored<UserRecord>& shown, const UserRecord& changed);

/// What a new user's ID must pass: it is given, and no other user has it.
Checks newUserChecks(const Database& db, const UserRecord& user);

/// Adds a user with these details and no rights, and a first password that nobody is shown. Throws the Refusal of
/// newUserChecks().
Stored<UserRecord> addUser(Database& db, const User& acting, const UserRecord& details);

/// Stores the personal details of the edited row. False if the user has been deleted meanwhile.
bool editUser(Database& db, const User& acting, const Stored<UserRecord>& loaded, const UserRecord& edited);

/// Gives the user a new password, which is returned so that it can be passed on. The logged-in user's own
/// `signPword` follows.
QString resetPassword(Database& db, User& loggedIn, const Stored<UserRecord>& user);

/// Throws Failure for ADMIN. The companion register loses the user first, so that a failure there leaves the user
/// whole rather than brought back without rights by the next alignment.
void deleteUser(Database& db, const User& acting, const Stored<UserRecord>& user);

enum class PasswordChange { changed, userNotFound, oldWrong, newMismatch, newBlank };

/// The logged-in user's own change of password. Only the first 10 characters of each entry count.
PasswordChange changePassword(Database& db, User& loggedIn, const QString& oldPassword, const QString& newPassword,
                              const QString& confirmation);

} // namespace borvantis::users
