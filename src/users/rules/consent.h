#pragma once

// A signatory's consent to one act that commits the firm. Only the test of a typed password makes one, so a rule
// that takes it knows that the prompt was answered; the rule still decides on the acting user's row as it is then.

#include "common/user.h"
#include "tables/database.h"

#include <optional>
#include <utility>

namespace borvantis::users {

/// Which password was given, and by whom. It cannot be copied, and handing it on spends the one handed: each act
/// asks for its own, so a password typed for one act never allows a second.
class SignatoryConsent {
public:
    enum class By { masterPassword, ownPassword };

    SignatoryConsent(SignatoryConsent&& other) noexcept
        : by_(other.by_), nameRef_(other.nameRef_), unspent_(std::exchange(other.unspent_, false))
    {}
    SignatoryConsent& operator=(SignatoryConsent&& other) noexcept
    {
        by_ = other.by_;
        nameRef_ = other.nameRef_;
        unspent_ = std::exchange(other.unspent_, false);
        return *this;
    }
    SignatoryConsent(const SignatoryConsent&) = delete;
    SignatoryConsent& operator=(const SignatoryConsent&) = delete;

    By by() const { return by_; }
    /// The logged-in user at whose desk it was given.
    const Text<8>& nameRef() const { return nameRef_; }
    /// False once it has been handed on to an act: it allows nothing more.
    bool unspent() const { return unspent_; }

private:
    SignatoryConsent(By by, const Text<8>& nameRef) : by_(by), nameRef_(nameRef) {}
    friend std::optional<SignatoryConsent> checkSignatoryPassword(const Database&, const Text<8>&, const QString&,
                                                                  const QString&);

    By by_;
    Text<8> nameRef_;
    bool unspent_ = true;
};

/// The consent that `entry` gives at the desk of the user `nameRef`: the installation's master signatory password
/// (`masterDigest`, none when empty), or his own password as his row stands now. Only the whole entry passes.
std::optional<SignatoryConsent> checkSignatoryPassword(const Database& db, const Text<8>& nameRef,
                                                       const QString& masterDigest, const QString& entry);

/// Whether the consent is enough for an act that a signatory alone may do: the master password, or the own password
/// of a user who is a signatory in `now`, his row as it stands. A spent consent is never enough.
bool bindsTheFirm(const SignatoryConsent& consent, const User& now);

inline constexpr const char* signatoriesOnly =
    "Only a signatory's own password, or the master signatory password, can allow this, so nothing has been changed.";

/// The acting user as his row stands now, read under `transaction`, which must name BVTUSER. Throws Failure unless
/// the consent was given at his desk and binds the firm (bindsTheFirm()).
User signatoryAsNow(Transaction& transaction, const Database& db, const User& acting, const SignatoryConsent& consent);

/// The same in a transaction of its own, for an act that writes no table of ours but tells another party.
User signatoryAsNow(Database& db, const User& acting, const SignatoryConsent& consent);

} // namespace borvantis::users
