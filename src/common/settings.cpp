/*
 * Reads and writes the settings file, in which a value is known only by the number of its line.
 * fromLines() and toLines() must therefore keep the same order, and a new value belongs at the
 * end. On the way in, the bytes are decoded, split and turned into settings, with fallbacks for
 * some blank lines; on the way out, each value is first forced onto one line.
 */
#include "common/settings.h"

#include "common/installation.h"
#include "common/places.h"
#include "platform/values/code_page.h"
#include "platform/values/failure.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace borvantis {
namespace {

constexpr int longestValue = 255;

/// The file is in the code page of the tables, unless a folder's or a printer's name needs more than that has.
QByteArray encoded(const QString& text)
{
    return inCodePage(text) ? QByteArray::fromStdString(toCodePage(text)) : text.toUtf8();
}

QString decoded(const QByteArray& bytes)
{
    // UTF-8 is tried first, and bytes that are not valid UTF-8 are taken as the code page.
    // Stateless makes a sequence broken off at the end count as an error instead of being kept for
    // a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromCodePage(bytes.toStdString()) : text;
}

QString oneLine(const QString& value)
{
    static const QRegularExpression lineEnd("[\r\n]");
    // This also drops the "\r" that splitting at "\n" leaves behind: "PDF\r" becomes "PDF".
    return value.section(lineEnd, 0, 0).left(longestValue);
}

Settings fromLines(const QStringList& lines, const Places& places, const Installation::Mail& mail)
{
    // Numbers count from 1, and value() gives an empty text for a line that a shorter file does
    // not have.
    const auto line = [&](int number) { return oneLine(lines.value(number - 1)); };
    const auto lineOr = [&](int number, const QString& fallback) {
        return line(number).trimmed().isEmpty() ? fallback : line(number);
    };
    // Every text starts with the empty one, so without the first test an installation that names
    // no retired server would have each stored server replaced.
    const bool serverRetired = !mail.retiredServer.isEmpty() && line(16).startsWith(mail.retiredServer);
    Settings settings;
    settings.exportPath = line(2);
    settings.importPath = line(3);
    settings.printerName = line(4);
    settings.graphPath = line(5);
    settings.basePath = lineOr(7, places.whereAmI + "BVSTDATA/");
    settings.zipPath = line(8);
    settings.zipExe = line(9).startsWith("PKZIP25.EXE") ? "BVZIP.EXE" : line(9);
    settings.lastProject = line(10);
    settings.userName = line(11);
    settings.updateLocation = line(12).trimmed() == "TEMPDIR" ? QString() : line(12);
    settings.insertMode = line(13).startsWith(".T.");
    settings.acrobat = line(14);
    settings.smtpProg = line(15);
    // The replacement happens in memory; the file keeps the retired name until the settings are
    // next saved.
    settings.smtpServer = serverRetired ? mail.server : lineOr(16, mail.server);
    settings.smtpName = lineOr(17, mail.sender);
    return settings;
}

QStringList toLines(const Settings& settings)
{
    // The first line says that the database is chosen from the list at every start; the last is the mail password.
    return {"MULTIPLE",
            settings.exportPath,
            settings.importPath,
            settings.printerName,
            settings.graphPath,
            settings.dataLocation,
            settings.basePath,
            settings.zipPath,
            settings.zipExe,
            settings.lastProject,
            settings.userName,
            settings.updateLocation,
            settings.insertMode ? ".T." : ".F.",
            settings.acrobat,
            settings.smtpProg,
            settings.smtpServer,
            settings.smtpName,
            settings.smtpUserName,
            QString()};
}

} // namespace

Settings defaultSettings(const Places& places)
{
    Settings settings;
    settings.basePath = places.whereAmI + "BVTDATA/";
    return settings;
}

Settings readIniFile(const Places& places, const Installation& installation)
{
    QFile file(places.iniFile());
    if (!file.exists())
        return defaultSettings(places);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure("Unable to create or read CONFIG file");
    return fromLines(decoded(file.readAll()).split('\n'), places, installation.mail);
}

void updateIniFile(const Places& places, const Settings& settings)
{
    QStringList lines = toLines(settings);
    // A line end inside a value would push every later value onto the wrong line, so the values
    // are cut before they are joined.
    std::ranges::transform(lines, lines.begin(), oneLine);

    QSaveFile file(places.iniFile());
    // The chain stops at the first step that fails. Only commit() puts the new file in place; a
    // QSaveFile that is not committed leaves the old one as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded(lines.join("\r\n"))) < 0 || !file.commit())
        throw Failure("Unable to save the settings in " + places.iniFile() + "\n" + file.errorString());
}

} // namespace borvantis
