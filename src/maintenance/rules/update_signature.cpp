/*
 * Writes and checks the small text file that ties a program's bytes to a product and a version.
 * signUpdate builds the statement and signs it together with the program; verifyUpdate parses the
 * file, rebuilds the same bytes and checks the signature over them. acceptUpdate adds the demand
 * for a later version, while statementOf only reads what is claimed and proves nothing.
 */
#include "maintenance/rules/update_signature.h"

#include "common/product.h"
#include "platform/archive/signature.h"
#include "platform/values/failure.h"

namespace borvantis::maintenance {
namespace {

// These texts are part of the signed bytes: changing the heading or the first two labels makes
// signatures already issued fail.
const QByteArray heading = "BORVANTIS UPDATE SIGNATURE\n";
const QByteArray productLabel = "PRODUCT: ";
const QByteArray versionLabel = "VERSION: ";
const QByteArray signatureLabel = "SIGNATURE: ";

QByteArray statementText(const UpdateStatement& statement)
{
    return heading + productLabel + statement.product.toUtf8() + '\n' + versionLabel + statement.version.toUtf8() +
           '\n';
}

/// The line's value after its label, or nothing.
std::optional<QByteArray> valueOf(const QByteArray& line, const QByteArray& label)
{
    if (!line.startsWith(label))
        return std::nullopt;
    return line.mid(label.size());
}

struct SignatureFile {
    UpdateStatement statement;
    QByteArray signature;
};

std::optional<SignatureFile> parsed(const QByteArray& file)
{
    if (file.size() > longestSignatureFile || !file.startsWith(heading))
        return std::nullopt;
    // Lines after the third are ignored, among them the empty one that the closing line break
    // leaves.
    const QList<QByteArray> lines = file.mid(heading.size()).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    const auto product = valueOf(lines[0], productLabel);
    const auto version = valueOf(lines[1], versionLabel);
    // Only this line is trimmed. Product and version go back into the signed bytes, so they must
    // stay exactly as read.
    const auto signature = valueOf(lines[2].trimmed(), signatureLabel);
    if (!product || !version || !signature || version->isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(*signature, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return SignatureFile{{QString::fromUtf8(*product), QString::fromUtf8(*version)}, decoded.decoded};
}

QString ourProduct()
{
    return systemName.toUpper();
}

} // namespace

QByteArray signUpdate(const QByteArray& program, const QString& version, const QByteArray& secretKey)
{
    // A line break in the version would shift the lines that parsed() reads by position.
    if (version.trimmed().isEmpty() || version.contains('\n') || version.contains('\r'))
        throw Failure("The version to sign must be one line, such as 1.43A.");
    const QByteArray statement = statementText({ourProduct(), version});
    return statement + signatureLabel + archive::signBytes(statement + program, secretKey).toBase64() + '\n';
}

std::optional<UpdateStatement> statementOf(const QByteArray& signatureFile)
{
    const auto read = parsed(signatureFile);
    return read ? std::optional(read->statement) : std::nullopt;
}

// Compares by character code, and the first difference decides: "1.43A" is later than "1.42R"
// because "3" follows "2". "1.42" and "1.42RA" are both not later than "1.42R", and nothing is
// later than an empty running text.
bool isLater(const QString& version, const QString& running)
{
    const QString offered = version.left(running.size());
    for (qsizetype at = 0; at < running.size(); ++at) {
        // A shorter text that is equal as far as it goes is not later.
        if (at >= offered.size())
            return false;
        if (offered[at] != running[at])
            return offered[at].unicode() > running[at].unicode();
    }
    return false;
}

UpdateStatement verifyUpdate(const QByteArray& program, const QByteArray& signatureFile, const QByteArray& publicKey)
{
    const auto read = parsed(signatureFile);
    if (!read) {
        if (signatureFile.size() == archive::signatureSize)
            throw Failure("It is signed the old way, over the program alone without its version, and such an update "
                          "is no longer installed: the publisher must sign it again with its version.");
        throw Failure("It does not carry the publisher's signature.");
    }
    // The version is covered along with the program, so an old program's signature cannot be
    // reused under a higher version.
    if (!archive::verifyBytes(statementText(read->statement) + program, read->signature, publicKey))
        throw Failure("It does not carry the publisher's signature.");
    // Looked at after the signature, so the product named in the message is one the publisher
    // really signed.
    if (read->statement.product != ourProduct())
        throw Failure("It is signed as an update of another product, " + read->statement.product + ".");
    return read->statement;
}

UpdateStatement acceptUpdate(const QByteArray& program, const QByteArray& signatureFile, const QByteArray& publicKey,
                             const QString& running)
{
    // Verified first, so that the version compared below is a signed one and not merely a claim.
    const UpdateStatement statement = verifyUpdate(program, signatureFile, publicKey);
    if (!isLater(statement.version, running))
        throw Failure("It is version " + statement.version + ", which is not later than this program's " + running +
                      ".");
    return statement;
}

} // namespace borvantis::maintenance
