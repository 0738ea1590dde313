/*
 * Replaces stored passwords by digests, taking the width of the PASSWORD column as the sign of
 * which it holds. Widening and digesting share one restructure, so a second run finds the wide
 * column and returns at once. Where there is a companion table, it decides how blanks and matching
 * passwords are treated.
 */
#include "database/rules/password_column.h"

#include "common/passwords.h"
#include "tables/companions.h"
#include "tables/users.h"

namespace borvantis::database {

namespace {

constexpr int digestWidth = decltype(UserRecord::password)::width;

} // namespace

bool hasReadablePasswords(const Database& db)
{
    const Structure users = db.structureOf(BVTUSER.name());
    const TableColumn* password = users.column("PASSWORD");
    // A table without the column counts as having no readable passwords.
    return password && password->width < digestWidth;
}

void digestStoredPasswords(Database& db)
{
    if (!hasReadablePasswords(db))
        return;
    db.pack(BVTUSER.name()); // the rows of deleted users hold passwords too

    const auto morrowdesk = db.companion(QRVUSR);
    Structure wider = db.structureOf(BVTUSER.name());
    wider.set(TableColumn{"PASSWORD", ColumnType::text, digestWidth});
    db.restructure(BVTUSER.name(), wider, [&](const Record& before, Record& after) {
        const QString password = normalPassword(before.text("PASSWORD"));
        const auto twin =
            morrowdesk ? (*morrowdesk)[QRVUSR].by(tags::QRVUSR).find(before.text("NAMEREF")) : std::nullopt;
        if (twin && password.isEmpty())
            return; // a blank that came from the companion must never log in
        // Without a companion row there is no twin, and the usual cost applies.
        const bool readableAnyway = twin && normalPassword(twin->password.str()) == password;
        after.setText("PASSWORD", digestPassword(password, readableAnyway ? DigestCost::cheap : DigestCost::usual));
    });
}

} // namespace borvantis::database
