#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace borvantis::os {

/// One run of another program, waited for.
struct Command {
    QString program;       ///< a path, or a name that is looked up on PATH
    QStringList arguments; ///< each reaches the program whole: no shell reads them
    QByteArray input;      ///< written to its standard input, which is then closed
    std::chrono::milliseconds timeLimit = std::chrono::minutes(2); ///< after which it is killed
};

struct Ran {
    enum class End {
        exited,
        notStarted, ///< missing, or not executable
        crashed,
        timedOut,
    };

    End end = End::notStarted;
    int exitCode = -1; ///< meaningful only when it exited
    QByteArray output; ///< what it wrote to its standard output
    QByteArray errors; ///< and to its standard error

    bool succeeded() const { return end == End::exited && exitCode == 0; }
};

/// Other programs: the word processor's driver, the print spooler, the desktop's opener, the zip and update tools.
class Programs {
public:
    virtual ~Programs() = default;

    /// Runs the program to its end, or until its time limit. Windows repaint meanwhile, but take no input, so
    /// nothing can be started twice.
    virtual Ran run(const Command& command) = 0;

    /// Starts a program that outlives the wait, such as a viewer, with no input and its output thrown away.
    /// False if it could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

/// Through QProcess, never through a shell.
class SystemPrograms final : public Programs {
public:
    Ran run(const Command& command) override;
    bool start(const QString& program, const QStringList& arguments) override;
};

/// The one that the program runs on.
Programs& systemPrograms();

} // namespace borvantis::os
