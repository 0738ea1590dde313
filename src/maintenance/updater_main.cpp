// borvantis-updater PROGRAM_FOLDER PROCESS NEW_PROGRAM
//
// Started by Borvantis as it ends after fetching an update. It waits for that process to end, installs
// NEW_PROGRAM, whose signature NEW_PROGRAM.sig must be that of the publisher whose key the program folder's
// installation.conf holds, in place of the folder's program, and starts the program again on the workstation folder
// that Borvantis.PAR names. Whatever happens, a program is started: the new one, or the old one that still stands.

#include "common/installation.h"
#include "maintenance/rules/online_update.h"
#include "maintenance/rules/updater.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

using namespace borvantis;
using namespace borvantis::maintenance;

namespace {

// Long enough for the program to close its tables; a copy that hangs must not keep the update out for ever.
constexpr int longestWaitMs = 60'000;

void waitForEnd(const QString& process)
{
    const QDeadlineTimer deadline(longestWaitMs);
    while (!process.isEmpty() && QFileInfo::exists("/proc/" + process) && !deadline.hasExpired())
        QThread::msleep(100);
}

QStringList startArguments(const QString& folder)
{
    try {
        const QString workstation = QString::fromLocal8Bit(os::readFile(folder + handOverFileName));
        return workstation.isEmpty() ? QStringList() : QStringList{"-P" + workstation};
    } catch (const Failure&) {
        return {};
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 3 || arguments[2].isEmpty()) {
        std::fputs("usage: borvantis-updater PROGRAM_FOLDER PROCESS NEW_PROGRAM\n", stderr);
        return 2;
    }
    const QString folder = QDir(arguments[0]).absolutePath() + '/';
    const QString newProgram = arguments[2];
    waitForEnd(arguments[1]);

    int status = 0;
    try {
        const QByteArray key = publisherKey(readInstallation(folder + "installation.conf"));
        if (key.isEmpty())
            throw Failure("No publisher's key is set in " + folder + "installation.conf, so no update is installed.");
        installProgram(newProgram, os::readFile(newProgram + signatureSuffix), key, folder + programFileName);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "borvantis-updater: %s\n", qPrintable(failure.text()));
        status = 1;
    }
    if (!os::systemPrograms().start(folder + programFileName, startArguments(folder))) {
        std::fprintf(stderr, "borvantis-updater: %s could not be started\n", qPrintable(folder + programFileName));
        return 1;
    }
    return status;
}
