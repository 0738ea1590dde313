#pragma once

// Giving and withdrawing signatures. Each takes the row that the user was shown, and decides under the lock on the
// row as it is now, rights included. Anything but `done` has written nothing; `done` has also brought the contract's
// totals up to date. Asking for the signatory password is the caller's part.

#include "contracts/rules/approval.h"
#include "platform/store/stored.h"

namespace borvantis::contracts {

enum class Signing {
    done,
    gone,
    notAllowed,
    supplierNotAccepted,
    figuresChanged,    ///< what would be signed is not what was shown
    signaturesChanged, ///< someone else has signed or withdrawn, and the act no longer fits
};

/// The verdict of the supplier details check, which a first signature needs.
enum class SupplierCheck { notPassed, passed };

Signing sign(Database& db, const Stored<Contract>& shown, const User& user, Date today, SupplierCheck supplier);
Signing sign(Database& db, const Stored<Variation>& shown, const User& user, Date today);
Signing sign(Database& db, const Stored<Payment>& shown, const User& user, Date today);

/// The user's own signature; a superuser takes back both. A variation's may be anyone's.
Signing withdraw(Database& db, const Stored<Contract>& shown, const User& user);
Signing withdraw(Database& db, const Stored<Variation>& shown, const User& user);
Signing withdraw(Database& db, const Stored<Payment>& shown, const User& user);

struct SigningReport {
    QString text;
    QString title;
};

/// What the user is told. The subject is "Variation", "Payment" or the name of the contract's type.
SigningReport report(Signing outcome, Act act, const QString& subject);

} // namespace borvantis::contracts
