/*
 * Signs files and checks the signatures against a second Ed25519 implementation, a Python script
 * run as its own process, so that a mistake shared by signFile and verifyFile cannot hide. Two
 * tests call those functions directly, and the last runs the signing program through its keys,
 * sign and verify commands. Everything is written to the fixture's temporary folder, which each
 * test gets anew.
 */
#include "platform/archive/signature.h"
#include "platform/os/paths.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::archive {
namespace {

class SignatureTest : public testing::Test {
protected:
    /// What another implementation of Ed25519 makes of a signature.
    QString verdictElsewhere(const QByteArray& publicKey, const QString& file, const QByteArray& signature) const
    {
        const QString signatureFile = folder.filePath("other.sig");
        os::replaceFile(signatureFile, signature);
        return test::outputOf("/usr/bin/python3", {script, "verify", publicKey.toBase64(), file, signatureFile})
            .trimmed();
    }

    // Stays above update, which takes its path from the folder: members are initialised in the
    // order of declaration.
    QTemporaryDir folder;
    QString script = test::checkoutPath("tests/data/archive/ed25519.py");
    QString update = folder.filePath("update.zip");
};

TEST_F(SignatureTest, SignsAsAnotherImplementationChecksAndChecksWhatItSigns)
{
    // The content holds a zero byte, so its length must be given: without it the array would end
    // after 17 bytes, at "1.43". The 20 counts the literal's 19 characters and its closing zero.
    os::replaceFile(update, QByteArray("PK\x03\x04 version 1.43\0\xff", 20));
    const SigningKeys keys = makeSigningKeys();
    ASSERT_EQ(keys.publicKey.size(), publicKeySize);
    ASSERT_EQ(keys.secretKey.size(), secretKeySize);
    const QByteArray signature = signFile(update, keys.secretKey);
    ASSERT_EQ(signature.size(), signatureSize);
    EXPECT_EQ(verdictElsewhere(keys.publicKey, update, signature), "good");
    EXPECT_TRUE(verifyFile(update, signature, keys.publicKey));

    // Signed elsewhere with the same seed: the same signature, since Ed25519 is deterministic.
    const QString signedElsewhere = folder.filePath("elsewhere.sig");
    test::outputOf("/usr/bin/python3", {script, "sign", keys.secretKey.left(32).toBase64(), update, signedElsewhere});
    EXPECT_EQ(os::readFile(signedElsewhere), signature);
}

TEST_F(SignatureTest, RefusesAnythingButTheKeysSignatureOverTheWholeFile)
{
    os::replaceFile(update, "the publisher's update");
    const SigningKeys keys = makeSigningKeys();
    const QByteArray signature = signFile(update, keys.secretKey);
    QByteArray flipped = signature;
    // One bit changes and the length stays, so this refusal must come from the signature check
    // itself; the calls with 63 and 31 bytes are each one byte short and try the lengths.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);

    EXPECT_FALSE(verifyFile(update, signature, makeSigningKeys().publicKey));
    EXPECT_FALSE(verifyFile(update, flipped, keys.publicKey));
    EXPECT_FALSE(verifyFile(update, signature.left(63), keys.publicKey));
    EXPECT_FALSE(verifyFile(update, signature, keys.publicKey.left(31)));
    // A file that is not there gives false, not an exception.
    EXPECT_FALSE(verifyFile(folder.filePath("missing.zip"), signature, keys.publicKey));
    // One byte more, one letter changed at the same length, and one byte less: a check that
    // skipped the end of the file would let one of these pass.
    for (const QByteArray& tampered : {QByteArray("the publisher's update "), QByteArray("the publisher's updatE"),
                                       QByteArray("the publisher's updat")}) {
        os::replaceFile(update, tampered);
        EXPECT_FALSE(verifyFile(update, signature, keys.publicKey)) << tampered.toStdString();
        EXPECT_EQ(verdictElsewhere(keys.publicKey, update, signature), "bad");
    }
}

TEST_F(SignatureTest, ThePublishersToolMakesKeysSignsAndVerifies)
{
    const QString tool = test::builtProgram("borvantis-sign");
    // The command prints the public key and writes both key files into the folder, where the later
    // steps find them.
    const QString publicKey = test::outputOf(tool, {"keys", folder.path()}).trimmed();
    const QString secretFile = folder.filePath("publisher.secret");
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No permission bit for group or others may be set on the secret key.
    EXPECT_EQ(QFile::permissions(secretFile) & others, QFile::Permissions());
    EXPECT_EQ(QString::fromLatin1(os::readFile(folder.filePath("publisher.public"))).trimmed(), publicKey);

    os::replaceFile(update, "version 1.43");
    // What is signed states the version beside the bytes, so the tool will not sign without one.
    EXPECT_EQ(QProcess::execute(tool, {"sign", secretFile, update}), 2);
    test::outputOf(tool, {"sign", secretFile, update, "1.43A"});
    // The signature goes into a file named after the update with ".sig" added, which is why verify
    // is given no path for it.
    EXPECT_TRUE(os::readFile(update + ".sig").contains("\nVERSION: 1.43A\n"));
    EXPECT_EQ(test::outputOf(tool, {"verify", folder.filePath("publisher.public"), update}), "BORVANTIS 1.43A\n");

    os::replaceFile(update, "version 1.44");
    EXPECT_EQ(QProcess::execute(tool, {"verify", folder.filePath("publisher.public"), update}), 1);
    // Nor can the version that it states be raised.
    os::replaceFile(update, "version 1.43");
    // The update is back to the bytes that were signed, so the stated version is all that differs.
    os::replaceFile(update + ".sig", os::readFile(update + ".sig").replace("1.43A", "1.44A"));
    EXPECT_EQ(QProcess::execute(tool, {"verify", folder.filePath("publisher.public"), update}), 1);
    // A second pair never replaces the publisher's secret key.
    const QByteArray secret = os::readFile(secretFile);
    EXPECT_NE(QProcess::execute(tool, {"keys", folder.path()}), 0);
    // The exit code alone would not show that the file was left as it was.
    EXPECT_EQ(os::readFile(secretFile), secret);
}

} // namespace
} // namespace borvantis::archive
