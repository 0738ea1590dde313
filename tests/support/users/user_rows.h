#pragma once

#include "common/user.h"
#include "tables/database.h"

#include <initializer_list>

namespace borvantis::test {

/// Gives each logged-in user a row with the same rights, as rules read them from the row.
void addUserRows(TableFolder& db, std::initializer_list<User> users);

} // namespace borvantis::test
