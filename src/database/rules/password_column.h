#pragma once

#include "tables/database.h"

namespace borvantis::database {

/// Whether BVTUSER is still too narrow for digests, and so holds the passwords themselves.
bool hasReadablePasswords(const Database& db);

/// Widens the column and digests every password in one step. The database must be open exclusively.
void digestStoredPasswords(Database& db);

} // namespace borvantis::database
