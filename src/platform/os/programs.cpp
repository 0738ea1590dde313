/*
 * Runs other programs through QProcess, either waiting in short slices so that windows can
 * repaint, or detached.
 */
#include "platform/os/programs.h"

#include "platform/os/waiting.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace borvantis::os {

Ran SystemPrograms::run(const Command& command)
{
    QProcess process;
    process.start(command.program, command.arguments);
    // The default Ran says notStarted, with exit code -1.
    if (!process.waitForStarted())
        return {};
    process.write(command.input);
    // A program that reads its input to the end would otherwise wait until the time limit.
    process.closeWriteChannel();

    const QDeadlineTimer deadline(command.timeLimit);
    // The wait also returns false when a slice runs out, so the state decides whether to go on.
    while (process.state() != QProcess::NotRunning &&
           !process.waitForFinished(static_cast<int>(repaintInterval.count()))) {
        // Checked after each slice, so a run can overstay its limit by about one. What it wrote is
        // not returned.
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            return {.end = Ran::End::timedOut};
        }
        keepWindowsPainted();
    }
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    return {.end = exited ? Ran::End::exited : Ran::End::crashed,
            .exitCode = exited ? process.exitCode() : -1,
            .output = process.readAllStandardOutput(),
            .errors = process.readAllStandardError()};
}

bool SystemPrograms::start(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

Programs& systemPrograms()
{
    static SystemPrograms programs;
    return programs;
}

} // namespace borvantis::os
