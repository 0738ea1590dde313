// Signs the updates that the program fetches, so that it runs nothing that its publisher did not make.
//
//     borvantis-sign keys FOLDER                 makes publisher.secret (for the publisher alone) and
//                                                publisher.public
//     borvantis-sign sign SECRET FILE VERSION    writes FILE.sig, which vouches for the file as this version, such
//                                                as 1.43A; a workstation takes it only over an earlier version
//     borvantis-sign verify PUBLIC FILE          checks FILE.sig and prints the version it states; exits 1 if it is
//                                                not the key's over the file and its version
//
// Keys are kept as one line of base64; a signature as the few lines that state the product and the version, with
// the signature over them and the file.

#include "maintenance/rules/update_signature.h"
#include "platform/archive/signature.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QCoreApplication>

#include <iostream>

using namespace borvantis;

namespace {

QByteArray keyIn(const QString& file, qsizetype size)
{
    const QByteArray key = QByteArray::fromBase64(os::readFile(file).trimmed());
    if (key.size() != size)
        throw Failure(file + " holds no key of this kind.");
    return key;
}

/// The secret key is made readable by its owner alone from the start, and never replaces another.
void writeSecret(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(content) != content.size() || !file.flush())
        throw Failure(QString("%1 cannot be written: %2").arg(path, file.errorString()));
}

int run(const QStringList& arguments)
{
    const QString command = arguments.value(0);
    if (command == "keys" && arguments.size() == 2) {
        const archive::SigningKeys keys = archive::makeSigningKeys();
        writeSecret(arguments[1] + "/publisher.secret", keys.secretKey.toBase64() + '\n');
        os::replaceFile(arguments[1] + "/publisher.public", keys.publicKey.toBase64() + '\n');
        std::cout << keys.publicKey.toBase64().toStdString() << '\n';
        return 0;
    }
    if (command == "sign" && arguments.size() == 4) {
        const QByteArray secret = keyIn(arguments[1], archive::secretKeySize);
        os::replaceFile(arguments[2] + ".sig",
                        maintenance::signUpdate(os::readFile(arguments[2]), arguments[3], secret));
        return 0;
    }
    if (command == "verify" && arguments.size() == 3) {
        try {
            const maintenance::UpdateStatement statement =
                maintenance::verifyUpdate(os::readFile(arguments[2]), os::readFile(arguments[2] + ".sig"),
                                          keyIn(arguments[1], archive::publicKeySize));
            std::cout << statement.product.toStdString() << ' ' << statement.version.toStdString() << '\n';
            return 0;
        } catch (const Failure& failure) {
            std::cerr << failure.text().toStdString() << '\n';
            return 1;
        }
    }
    std::cerr << "Usage: borvantis-sign keys FOLDER | sign SECRET FILE VERSION | verify PUBLIC FILE\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    try {
        return run(QCoreApplication::arguments().mid(1));
    } catch (const Failure& failure) {
        std::cerr << failure.text().toStdString() << '\n';
        return 2;
    }
}
