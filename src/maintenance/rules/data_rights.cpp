#include "maintenance/rules/data_rights.h"

#include "database/rules/version.h"
#include "platform/store/transaction.h"
#include "platform/values/failure.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::maintenance {
namespace {

/// A database that a later program has changed is only viewed here: nothing of it may be replaced or moved.
bool onlyViewed(const Database& db)
{
    return database::ageOf(database::storedVersion(db)) == database::Age::newer;
}

} // namespace

bool mayReplaceData(const Database& db, const User& now)
{
    return now.superUser && !onlyViewed(db);
}

void requireDataManager(Database& db, const User& acting, const QString& refusal)
{
    if (onlyViewed(db))
        throw Failure("This database was made by a later version of the system, which this one may only view, so "
                      "nothing has been changed.");
    Transaction transaction(db, BVTUSER);
    const User now = users::actingUser(transaction, db, acting);
    if (!mayReplaceData(db, now))
        throw Failure(refusal);
}

} // namespace borvantis::maintenance
