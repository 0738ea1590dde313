#pragma once

// What the portal's acts write in our tables: each tenderer's return and bid from a status list, the sent dates of
// an invitation the portal took, and a cancellation. Each writes only its own columns, on the rows as they are.

#include "common/user.h"
#include "platform/store/stored.h"
#include "tables/tenders.h"
#include "users/rules/consent.h"

#include <QStringList>

#include <optional>

namespace borvantis {
class Database;
}

namespace borvantis::tenders::portal {

/// What a status answer did to the tenderers.
struct StatusApplied {
    bool read = false;         ///< false when the answer was no status list, and nothing was written
    QStringList pricesTooWide; ///< tenderers whose bid would not fit its column, and who kept the stored one
};

/// Writes each listed tenderer's return date, bid, status, winner flag and submitter, and only those, on its row as
/// it is now, so that what was recorded meanwhile in its other columns stands; every other tenderer of the enquiry
/// loses the winner flag.
StatusApplied applyStatus(Database& db, const Text<10>& tenqNo, const QByteArray& answer);

/// Marks the enquiry cancelled, above its comments with who did it, when and from where. Nothing when it has gone.
/// Throws Failure, changing nothing, unless `user` is a signatory as his row stands now or the consent came from the
/// master signatory password.
std::optional<Stored<TenderEnquiry>> cancelEnquiry(Database& db, const Text<10>& code, const User& user,
                                                   const users::SignatoryConsent& consent, const QString& when,
                                                   const QString& whoBy);

/// Gives today as the sent date to the tenderers invited who have none, or one later than today; an earlier one
/// stands. Only those with an e-mail address were invited, and only `only` when it is given. The codes stamped.
QStringList stampSent(Database& db, const Text<10>& tenqNo, Date today, const std::optional<Text<10>>& only = {});

} // namespace borvantis::tenders::portal
