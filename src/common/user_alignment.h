#pragma once

#include "platform/values/text.h"

namespace borvantis {

class Database;
struct User;

/// Copies what a user's row and the companion register's row both hold of the person: everything but the
/// reference, the password and the rights.
template <class From, class To>
void copyPersonalDetails(const From& from, To& to)
{
    to.title = from.title;
    to.forename = from.forename;
    to.surname = from.surname;
    to.position = from.position;
    to.telNo = from.telNo;
    to.faxNo = from.faxNo;
    to.mobile = from.mobile;
    to.email = from.email;
    to.web = from.web;
    to.comments = from.comments;
}

/// Copies the details and the password of one user of the companion user register into BVTUSER, or of all when the
/// reference is blank. A user who is missing is added without rights. A blank companion password replaces nothing.
/// The logged-in user's `signPword` follows. Writes nothing when nothing differs, when there is no such register, or
/// when the database is view only.
void alignMorrowdeskUsers(Database& db, User& loggedIn, const Text<8>& nameRef = {});

} // namespace borvantis
