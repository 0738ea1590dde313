/*
 * Reads the site's configuration line by line, remembering the section, and hands each key and
 * value to take, which stores it in the matching field. Names it does not know are passed over.
 */
#include "common/installation.h"

#include <QFile>

namespace borvantis {
namespace {

QString withEndingSlash(const QString& address)
{
    // An empty address stays empty instead of becoming a lone slash, since empty means that none
    // is set.
    return address.isEmpty() || address.endsWith('/') ? address : address + '/';
}

void take(Installation& site, const QString& section, QString key, const QString& value)
{
    // Mounts leave before the key is lower-cased, so they keep their case. Only the slashes
    // change: \\server\data is stored as //server/data.
    if (section == "mounts") {
        site.mounts[key.replace('\\', '/')] = value;
        return;
    }
    const QString name = section + '.' + key.toLower();
    const std::map<QString, QString*> texts{
        {"mail.server", &site.mail.server},         {"mail.retired_server", &site.mail.retiredServer},
        {"mail.sender", &site.mail.sender},         {"mail.tls", &site.mail.tls},
        {"mail.password", &site.mail.password},     {"mail.certificate", &site.mail.certificate},
        {"support.contact", &site.support.contact}, {"support.telephone", &site.support.telephone},
        {"support.mobile", &site.support.mobile},   {"support.email", &site.support.email},
        {"support.web", &site.support.web},         {"web.maker", &site.makerSite},
        {"web.updates", &site.updateSite},          {"signatory.master_digest", &site.masterSignatoryDigest},
        {"web.update_key", &site.updateKey},        {"web.update_certificate", &site.updateCertificate},
    };
    // An empty text replaces the default too. The port is a number and stands apart: toUShort
    // gives 0 for a word or for 70000, and the default then stays.
    if (const auto text = texts.find(name); text != texts.end())
        *text->second = value;
    else if (name == "mail.port" && value.toUShort() > 0)
        site.mail.port = value.toUShort();
}

} // namespace

// Not QSettings: it splits a digest at its commas and reads the backslashes of a share as escapes.
Installation readInstallation(const QString& file)
{
    Installation site;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return site;

    QString section;
    // The value is everything after the first equals sign, so "a = b=c" gives "b=c".
    while (!source.atEnd()) {
        const QString line = QString::fromUtf8(source.readLine()).trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.sliced(1, line.size() - 2).trimmed().toLower();
        else if (!line.startsWith('#') && line.contains('='))
            take(site, section, line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }
    site.makerSite = withEndingSlash(site.makerSite);
    site.updateSite = withEndingSlash(site.updateSite);
    return site;
}

} // namespace borvantis
