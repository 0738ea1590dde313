/*
 * Joins the words after the program's name into one line again and reads it as a single switch, -P
 * for a folder or -I for days off; a line with neither leaves both fields empty.
 */
#include "app/command_line.h"

#include "common/project.h"
#include "platform/os/paths.h"

namespace borvantis {
namespace {

QString folderNamed(QString name)
{
    // At most one quote goes from each end, so "'C:\data ws'" becomes "C:/data ws/".
    if (name.startsWith('\''))
        name.remove(0, 1);
    if (name.endsWith('\''))
        name.chop(1);
    name.replace('\\', '/');
    return os::withClosingSlash(name);
}

} // namespace

CommandLine readCommandLine(const QStringList& parameters)
{
    const QString line = parameters.mid(0, 9).join(' ');
    // "-P/data/ws/" and "-P /data/ws/" both name the folder; blanks inside a folder's name stay.
    QString value = line.mid(2);
    while (value.startsWith(' '))
        value.remove(0, 1);
    if (line.startsWith("-P", Qt::CaseInsensitive))
        return {.workstationFolder = folderNamed(value)};
    if (line.startsWith("-I", Qt::CaseInsensitive))
        return {.fixDays = value.startsWith("UKSTD") ? usualDaysOff.leftJustified(24) : value};
    return {};
}

} // namespace borvantis
