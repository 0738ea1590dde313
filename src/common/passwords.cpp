/*
 * Turns typed passwords into Argon2id strings with libsodium and checks them later. Typed text
 * passes through normalPassword() both when stored and when checked, so the two sides agree on
 * case, length and outer blanks. Whether a text is a digest at all is left to the library's rehash
 * test, whose answer also tells the two costs apart.
 */
#include "common/passwords.h"

#include "platform/values/failure.h"
#include "platform/values/text.h"

#include <sodium.h>

namespace borvantis {
namespace {

struct Limits {
    unsigned long long passes;
    std::size_t memory;
};

constexpr Limits usualLimits{crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
constexpr Limits cheapLimits{crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};

void prepareLibrary()
{
    // sodium_init() gives 1 when it has already run, so repeated calls do no harm and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptographic library cannot be started");
}

QByteArray bytesOf(const QString& stored)
{
    return stored.trimmed().toLatin1();
}

/// 0 if the digest was made with these limits, 1 if with others, and -1 if it is no digest.
int compareLimits(const QString& stored, Limits limits)
{
    prepareLibrary();
    return crypto_pwhash_argon2id_str_needs_rehash(bytesOf(stored).constData(), limits.passes, limits.memory);
}

} // namespace

QString normalPassword(const QString& typed)
{
    // The cut comes before the trimming, so leading blanks use up places: two blanks and
    // "abcdefghij" leave "ABCDEFGH".
    return withoutBlanksAround(upperCased(typed).left(longestPassword));
}

QString digestPassword(const QString& typed, DigestCost cost)
{
    prepareLibrary();
    const QByteArray password = normalPassword(typed).toUtf8();
    const Limits limits = cost == DigestCost::cheap ? cheapLimits : usualLimits;
    // The string holds the salt and the limits beside the hash, so verifying needs nothing else.
    char stored[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(stored, password.constData(), static_cast<std::size_t>(password.size()),
                                   limits.passes, limits.memory) != 0)
        throw Failure("There is not enough memory to store the password");
    return QString::fromLatin1(stored);
}

bool passwordMatches(const QString& typed, const QString& stored)
{
    const QByteArray password = normalPassword(typed).toUtf8();
    // isDigest() comes first because it also starts the library.
    return isDigest(stored) && crypto_pwhash_argon2id_str_verify(bytesOf(stored).constData(), password.constData(),
                                                                 static_cast<std::size_t>(password.size())) == 0;
}

bool isDigest(const QString& stored)
{
    return compareLimits(stored, usualLimits) >= 0;
}

bool isCheapDigest(const QString& stored)
{
    return compareLimits(stored, cheapLimits) == 0;
}

QString randomPassword()
{
    prepareLibrary();
    QString password;
    // randombytes_uniform(26) gives 0 to 25, each equally likely, so the letters run from A to Z
    // and normalPassword() leaves the result unchanged.
    while (password.size() < longestPassword)
        password += QChar('A' + randombytes_uniform(26));
    return password;
}

} // namespace borvantis
