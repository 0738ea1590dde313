#pragma once

#include <QByteArray>
#include <QString>

namespace borvantis::archive {

/// The publisher's pair of Ed25519 keys, as raw bytes: the public key, which the program carries to check what it
/// downloads, and the secret key, which never leaves the publisher.
struct SigningKeys {
    QByteArray publicKey; ///< 32 bytes
    QByteArray secretKey; ///< 64 bytes: the 32-byte seed, then the public key
};

inline constexpr qsizetype publicKeySize = 32;
inline constexpr qsizetype secretKeySize = 64;
inline constexpr qsizetype signatureSize = 64;

SigningKeys makeSigningKeys();

/// The detached Ed25519 signature of the bytes. Throws Failure if the key is not one.
QByteArray signBytes(const QByteArray& content, const QByteArray& secretKey);

/// The detached Ed25519 signature of the file's bytes. Throws Failure if the file cannot be read or the key is not
/// one.
QByteArray signFile(const QString& file, const QByteArray& secretKey);

/// Whether the signature is the public key's over exactly the file's bytes. False too if the file cannot be read,
/// or the key or the signature has the wrong length.
bool verifyFile(const QString& file, const QByteArray& signature, const QByteArray& publicKey);

/// The same over bytes in memory, so that what is checked is what is then written.
bool verifyBytes(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

} // namespace borvantis::archive
