#include "users/rules/consent.h"

#include "common/passwords.h"
#include "platform/store/transaction.h"
#include "platform/values/failure.h"
#include "users/rules/users.h"

namespace borvantis::users {

std::optional<SignatoryConsent> checkSignatoryPassword(const Database& db, const Text<8>& nameRef,
                                                       const QString& masterDigest, const QString& entry)
{
    using By = SignatoryConsent::By;
    if (passwordMatches(entry, masterDigest))
        return SignatoryConsent(By::masterPassword, nameRef);
    // Read now, so that a password reset at another desk counts at once and the old one no longer signs.
    const auto user = userAsNow(db, nameRef);
    if (user && passwordMatches(entry, user->signPword))
        return SignatoryConsent(By::ownPassword, nameRef);
    return std::nullopt;
}

bool bindsTheFirm(const SignatoryConsent& consent, const User& now)
{
    return consent.unspent() && (consent.by() == SignatoryConsent::By::masterPassword || now.signatory);
}

User signatoryAsNow(Transaction& transaction, const Database& db, const User& acting, const SignatoryConsent& consent)
{
    User now = actingUser(transaction, db, acting);
    if (consent.nameRef() != acting.nameRef || !bindsTheFirm(consent, now))
        throw Failure(signatoriesOnly);
    return now;
}

User signatoryAsNow(Database& db, const User& acting, const SignatoryConsent& consent)
{
    Transaction transaction(db, BVTUSER);
    return signatoryAsNow(transaction, db, acting, consent);
}

} // namespace borvantis::users
