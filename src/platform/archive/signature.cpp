/*
 * Makes Ed25519 key pairs and makes and checks detached signatures with libsodium. The file
 * variants read the whole file into memory and hand it to the byte variants, which start the
 * library and check the key and signature lengths before libsodium is given a pointer. A key of
 * the wrong length throws when signing, but gives a plain false when verifying.
 */
#include "platform/archive/signature.h"

#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <sodium.h>

namespace borvantis::archive {
namespace {

// libsodium reads and writes these numbers of bytes through bare pointers, so the build must stop
// if the header's sizes differ from its own.
static_assert(publicKeySize == crypto_sign_PUBLICKEYBYTES && secretKeySize == crypto_sign_SECRETKEYBYTES &&
              signatureSize == crypto_sign_BYTES);

void prepareLibrary()
{
    // sodium_init() answers 1 when the library is already started, so only a negative answer is a
    // failure and every caller may repeat the call.
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptographic library cannot be started");
}

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data)
{
    // The non-const data() detaches a shared QByteArray first, so writing through the pointer
    // changes no other copy.
    return reinterpret_cast<unsigned char*>(data.data());
}

} // namespace

SigningKeys makeSigningKeys()
{
    prepareLibrary();
    SigningKeys keys{QByteArray(publicKeySize, '\0'), QByteArray(secretKeySize, '\0')};
    crypto_sign_keypair(bytes(keys.publicKey), bytes(keys.secretKey));
    return keys;
}

QByteArray signFile(const QString& file, const QByteArray& secretKey)
{
    return signBytes(os::readFile(file), secretKey);
}

QByteArray signBytes(const QByteArray& content, const QByteArray& secretKey)
{
    prepareLibrary();
    // The call below takes no key length and would read past the end of a shorter key.
    if (secretKey.size() != secretKeySize)
        throw Failure("This is not an Ed25519 secret key.");
    QByteArray signature(signatureSize, '\0');
    crypto_sign_detached(bytes(signature), nullptr, bytes(content), static_cast<unsigned long long>(content.size()),
                         bytes(secretKey));
    return signature;
}

bool verifyFile(const QString& file, const QByteArray& signature, const QByteArray& publicKey)
{
    QByteArray content;
    try {
        content = os::readFile(file);
    } catch (const Failure&) {
        // A file that cannot be read counts as not verified; exceptions other than Failure still
        // pass to the caller.
        return false;
    }
    return verifyBytes(content, signature, publicKey);
}

bool verifyBytes(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    prepareLibrary();
    if (signature.size() != signatureSize || publicKey.size() != publicKeySize)
        return false;
    return crypto_sign_verify_detached(bytes(signature), bytes(content),
                                       static_cast<unsigned long long>(content.size()), bytes(publicKey)) == 0;
}

} // namespace borvantis::archive
