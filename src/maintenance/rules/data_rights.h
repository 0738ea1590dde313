#pragma once

#include "common/user.h"

#include <QString>

namespace borvantis {

class Database;

namespace maintenance {

/// A restore puts a back-up in the place of the whole database, users' rights and passwords included, and throws
/// away every user's work since it was made; a year's archive takes a year out of every register. Only a superuser
/// who is not limited to viewing the database may do either.
bool mayReplaceData(const Database& db, const User& now);

/// Refuses, with `refusal`, anyone who may not replace data as his row is now; or with its own text if his row has
/// gone, or the database is newer than this program and so only to be viewed. Throws Failure.
void requireDataManager(Database& db, const User& acting, const QString& refusal);

inline const QString onlySuperUsersRestore =
    QStringLiteral("Only a superuser may restore data, so nothing has been restored.");
inline const QString onlySuperUsersArchive =
    QStringLiteral("Only a superuser may create an archive, so nothing has been archived.");

} // namespace maintenance
} // namespace borvantis
