#pragma once

#include <QString>

#include <map>

namespace borvantis {

/// What is fixed for a site, from installation.conf in the program folder. The program never writes it.
struct Installation {
    struct Mail {
        QString server = "localhost";
        QString retiredServer; ///< a settings file that still names this server gets the default one
        QString sender = "borvantis@localhost";
        int port = 25;
        QString tls = "optional"; ///< STARTTLS is "optional" or "required"; "implicit" is TLS from the first byte
        QString password;         ///< used whenever none has been typed in this run; it is never in the settings file
        QString certificate; ///< the authority that the server's certificate is checked against, if not the system's
    } mail;

    /// Shown in the about box.
    struct Support {
        QString contact = "Your IT Support";
        QString telephone;
        QString mobile;
        QString email;
        QString web;
    } support;

    QString makerSite;  ///< the address in front of the modification history's page name, ending in "/"; may be empty
    QString updateSite; ///< the base address of the online update's version page and archives, ending in "/"
    /// The publisher's Ed25519 public key, in base64, without which no update is installed.
    QString updateKey;
    QString updateCertificate; ///< the authority that the update server's certificate comes from, if not the system's

    /// The stored form of the master signatory password. While it is empty there is no such password.
    QString masterSignatoryDigest;

    /// Where each drive letter or share of a stored path is mounted: "S:" gives "/mnt/shared", as may "//server/data".
    std::map<QString, QString> mounts;
};

/// Reads "key = value" lines under "[section]" headings. A missing file or key leaves the default.
Installation readInstallation(const QString& file);

} // namespace borvantis
