#pragma once

#include <QByteArray>
#include <QString>

namespace borvantis::maintenance {

/// Puts a new program file in the place of `target`. Its bytes are read once, the publisher's signature file is
/// checked over exactly those bytes with the product and version that it states (verifyUpdate(); one signed the old
/// way is refused), and they are written beside the target and renamed into its place in one step, so that the
/// target is at every moment the old program or the new one. The old one stays beside it as `target.old`. Throws
/// Failure, leaving the target as it was.
void installProgram(const QString& newProgram, const QByteArray& signatureFile, const QByteArray& publicKey,
                    const QString& target);

/// Where the old program is kept, beside the new one.
QString fallbackOf(const QString& target);

} // namespace borvantis::maintenance
