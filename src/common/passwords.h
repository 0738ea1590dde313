#pragma once

// Passwords are stored as salted Argon2id digests of at most 127 characters, never as themselves.

#include <QString>

namespace borvantis {

constexpr int longestPassword = 10;

enum class DigestCost {
    usual,
    /// For a password that the companion user register holds readable anyway: hundreds can be tested in a moment.
    cheap,
};

/// What counts of a typed password: in capitals, cut to 10 characters, without blanks around it.
QString normalPassword(const QString& typed);

/// The stored form, different at every call. Throws Failure if there is not enough memory.
QString digestPassword(const QString& typed, DigestCost cost = DigestCost::usual);

/// Whether a stored form, padded or not, is that of this password. Nothing matches a text that is no stored form.
bool passwordMatches(const QString& typed, const QString& stored);

bool isDigest(const QString& stored);
bool isCheapDigest(const QString& stored);

/// Ten random capitals, for first and reset passwords.
QString randomPassword();

} // namespace borvantis
