#pragma once

#include <QProcess>

#include <stdexcept>

namespace borvantis::test {

/// Runs a program to its end and gives its output. Throws, with its errors, if it fails.
inline QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + process.readAllStandardError()).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace borvantis::test
