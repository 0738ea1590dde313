// borvantis-crowd FOLDER [--seconds N] [--processes N] [--seed N]: a crowded day on a fresh sample firm in FOLDER,
// then the check. Exits 1 when the check finds a fault.

#include "crowd/crowd.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Exit codes: 2 when the command line is unusable or the folder holds something, 1 when faults
// were found or a Failure ended the run, 0 otherwise.
int main(int argc, char* argv[])
{
    using namespace borvantis::crowd;
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    Options options;
    QString folder;
    bool understood = true;
    // An option standing last, without its value, fails its own test; it begins with a dash, so it
    // cannot pass as the folder either and lands in the else branch. A second folder name ends
    // there too.
    while (!arguments.isEmpty() && understood) {
        const QString argument = arguments.takeFirst();
        bool number = true;
        if (argument == "--seconds" && !arguments.isEmpty())
            options.length = std::chrono::seconds(arguments.takeFirst().toInt(&number));
        else if (argument == "--processes" && !arguments.isEmpty())
            options.processes = arguments.takeFirst().toInt(&number);
        else if (argument == "--seed" && !arguments.isEmpty())
            options.seed = arguments.takeFirst().toULongLong(&number);
        else if (!argument.startsWith('-') && folder.isEmpty())
            folder = argument;
        else
            understood = false;
        // toInt and toULongLong clear number when the text is no number, so "--processes four"
        // leads to the usage line.
        understood = understood && number;
    }
    if (!understood || folder.isEmpty() || options.processes < 1 || options.length.count() < 1) {
        std::fprintf(stderr, "usage: borvantis-crowd FOLDER [--seconds N] [--processes N] [--seed N]\n");
        return 2;
    }
    // A folder that is absent or empty passes; one with contents is turned down before anything is
    // written into it.
    if (QDir(folder).exists() && !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "%s is not empty\n", qPrintable(folder));
        return 2;
    }
    QDir().mkpath(folder);
    try {
        const Outcome outcome = runCrowd(folder, options);
        std::printf("%d workstations for %.1f s: %d processes started, %d killed\n"
                    "%d acts tried, %d saves acknowledged, %d refusals kept\n"
                    "%d back-ups made, each restored and checked; %d restored meanwhile\n",
                    options.processes, outcome.seconds, outcome.started, outcome.kills, outcome.tried,
                    outcome.acknowledged, outcome.refused, outcome.backUps, outcome.restores);
        for (const QString& fault : outcome.faults)
            std::printf("FAULT: %s\n", qPrintable(fault));
        // With no faults the format has no conversion, and printf then ignores the count passed
        // after it.
        std::printf(outcome.faults.isEmpty() ? "Sound.\n" : "%lld faults.\n",
                    static_cast<long long>(outcome.faults.size()));
        return outcome.faults.isEmpty() ? 0 : 1;
    } catch (const borvantis::Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.text()));
        return 1;
    }
}
