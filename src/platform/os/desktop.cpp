#include "platform/os/desktop.h"

#include <QProcess>

namespace borvantis::os {

bool SystemDesktop::open(const QString& fileOrAddress)
{
    QProcess opener;
    opener.setProgram("xdg-open");
    // A name that begins with a dash would be read as an option.
    opener.setArguments({fileOrAddress.startsWith('-') ? "./" + fileOrAddress : fileOrAddress});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return !fileOrAddress.isEmpty() && opener.startDetached();
}

} // namespace borvantis::os
