/*
 * Looks for files, copies them, names attachments and takes paths apart. The lookups and the copy
 * first resolve the path regardless of case, while the path and name functions work on the text
 * and never ask the disc.
 */
#include "common/file_functions.h"

#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace borvantis {

bool myFile(const QString& path)
{
    const QFileInfo file(os::foundRegardlessOfCase(path));
    return file.isFile() && !file.isHidden();
}

bool myFileMatching(const QString& pattern)
{
    const QString folder = myFullPath(pattern);
    // Escaping comes first, so that a dot stays a dot; then the two wildcards are given their
    // meaning back. "ab*.doc" becomes "ab.*\.doc", which must match the whole name.
    QString expression = QRegularExpression::escape(pattern.mid(folder.size()));
    expression.replace("\\*", ".*").replace("\\?", ".");
    const QRegularExpression name(QRegularExpression::anchoredPattern(expression),
                                  QRegularExpression::CaseInsensitiveOption);
    return os::filesIn(os::foundRegardlessOfCase(folder)).indexOf(name) >= 0;
}

bool copyFile(const QString& source, const QString& target)
{
    try {
        // Read in full before the target's folder is made, so a source that cannot be read changes
        // nothing there.
        const QByteArray content = os::readFile(os::foundRegardlessOfCase(source));
        const QString copy = os::foundRegardlessOfCase(target);
        os::makeFolder(QFileInfo(copy).absolutePath());
        os::replaceFile(copy, content);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

QString attLocation(const QString& databaseFolder)
{
    return os::pathIn(databaseFolder, "Attachments/");
}

QString attName(const QString& name, const QString& extension)
{
    return extension.trimmed().isEmpty() ? name.trimmed() : name.trimmed() + '.' + extension.trimmed();
}

bool attThere(const QString& databaseFolder, const QString& name, const QString& extension)
{
    const QString file = attName(name, extension);
    // A name that holds a path is refused before it is joined to the attachments folder.
    return os::isOnePathComponent(file) && myFile(attLocation(databaseFolder) + file);
}

QString myFullPath(const QString& path)
{
    // With no separator all three searches give -1, and the result is empty.
    return path.left(std::max({path.lastIndexOf(':'), path.lastIndexOf('\\'), path.lastIndexOf('/')}) + 1);
}

QString myPathAbove(const QString& path)
{
    // Dropping the last character loses a closing separator: "P:/jobs/" gives "P:/". A file name
    // merely gets shorter, and its folder still comes out.
    return myFullPath(path.left(path.size() - 1));
}

QString myVolName(const QString& path)
{
    return path.contains(':') ? path.left(path.indexOf(':') + 1) : "/";
}

QString dosFile(const QString& text, QChar replacement)
{
    QString name = text;
    for (const QChar unfit : QStringView(u" .,\\/|><"))
        name.replace(unfit, replacement);
    // "A/B 1" gives "A_B_1", but "./" would be all replacements and gives two blanks.
    return name.count(replacement) == name.size() ? QString(name.size(), ' ') : name;
}

QString fixFile(QString name)
{
    return name.replace('#', '-').remove('&');
}

} // namespace borvantis
