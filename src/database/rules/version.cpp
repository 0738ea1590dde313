/*
 * Keeps the structure version as a single parameter of the database and rates it against the
 * program's latest.
 */
#include "database/rules/version.h"

#include "tables/parameters.h"
#include "tables/schema.h"

namespace borvantis::database {

QString storedVersion(const TableFolder& db)
{
    return getDescByRef(db, parameter::version).trimmed();
}

void updateStpm(TableFolder& db, const QString& existing)
{
    setDescByRef(db, parameter::version, existing);
}

Age ageOf(const QString& version)
{
    // Compared as numbers, not as text, so "1.5" and "1.50" are the same age.
    const auto order = Decimal::leading(version) <=> Decimal::leading(latestVersion);
    return order < 0 ? Age::older : order > 0 ? Age::newer : Age::current;
}

} // namespace borvantis::database
