#pragma once

// What the publisher signs of an update: the product and its version, bound to the program's bytes, so that a
// release can never be passed off as a later one, nor another product's as ours.

#include <QByteArray>
#include <QString>

#include <optional>

namespace borvantis::maintenance {

/// What a signature says of the program that it vouches for.
struct UpdateStatement {
    QString product; ///< in upper case, as "BORVANTIS"
    QString version; ///< as the running version is written: "1.43A"
};

/// The signature file of a program, as the publisher writes it beside the program:
///
///     BORVANTIS UPDATE SIGNATURE
///     PRODUCT: BORVANTIS
///     VERSION: 1.43A
///     SIGNATURE: (the Ed25519 signature, in base64)
///
/// The signature is over the first three lines, each with its line end, followed by the program's bytes. Throws
/// Failure if the key is not one, or the version is empty or holds a line end.
QByteArray signUpdate(const QByteArray& program, const QString& version, const QByteArray& secretKey);

/// A signature file is a few short lines: anything longer is none.
inline constexpr qsizetype longestSignatureFile = 4096;

/// What a signature file states, unchecked. Nothing if it is not of the form above, as a signature of the old way,
/// over the program's bytes alone, is not.
std::optional<UpdateStatement> statementOf(const QByteArray& signatureFile);

/// Whether the version is later than the running one: compared as text, character by character, over the length
/// of the running text alone, so that one that only adds characters to it is not later.
bool isLater(const QString& version, const QString& running);

/// The statement, once the signature has been found to be the publisher's over it and exactly these bytes, for
/// this product. Throws Failure, saying why: one signed the old way is refused as such.
UpdateStatement verifyUpdate(const QByteArray& program, const QByteArray& signatureFile, const QByteArray& publicKey);

/// verifyUpdate(), and the version it vouches for must be later than `running`: an older release, however well
/// signed, is never installed over a newer one. Throws Failure, saying why.
UpdateStatement acceptUpdate(const QByteArray& program, const QByteArray& signatureFile, const QByteArray& publicKey,
                             const QString& running);

} // namespace borvantis::maintenance
