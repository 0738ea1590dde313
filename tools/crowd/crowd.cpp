// The crowd's parent: it starts the workstations, each a process of its own, kills some of them at random moments,
// starts others in their places, and hands the journals to the check when the day is over.

#include "crowd/crowd.h"

#include "crowd/journal.h"
#include "crowd/keepers.h"
#include "crowd/workstation.h"
#include "maintenance/rules/backup.h"
#include "sample/sample_firm.h"

#include <QDir>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace borvantis::crowd {

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

struct Seat {
    pid_t process = 0;
    int generation = 0;
};

/// Places from `workers` on are those of the one who backs up and the one who restores.
pid_t startWorkstation(const sample::Firm& firm, const QString& journals, int workers, int place, int generation,
                       std::uint64_t seed, Steady::time_point end)
{
    const pid_t process = fork();
    if (process != 0)
        return process;
    int status = 0;
    const QString journal = journals + QString("W%1.%2.log").arg(place).arg(generation);
    const std::uint64_t own = seed * 1000003 + static_cast<std::uint64_t>(place * 7919 + generation);
    const QString folder = QDir(journals).absoluteFilePath("..");
    try {
        if (place == workers)
            backUpUntil(firm, folder + "/backups", folder + "/everyone-out", generation, own, journal, end);
        else if (place == workers + 1)
            restoreUntil(folder + "/backups", folder + "/copies", generation, own, journal, end);
        else
            workUntil(firm, place, generation, own, journal, folder + "/everyone-out", end);
    } catch (const std::exception& failure) {
        // Even the start can meet a table in use for too long; the journal says so for the check.
        try {
            Journal(journal).write({"fault", "start", failure.what()}, true);
        } catch (...) {
        }
        status = 3;
    }
    _exit(status);
}

} // namespace

Outcome runCrowd(const QString& folder, const Options& options)
{
    const sample::Firm firm = sample::writeFirm(folder + "/firm", sample::Size::small);
    const QString journals = QDir(folder).filePath("journals") + "/";
    QDir().mkpath(journals);

    Outcome outcome;
    const auto begun = Steady::now();
    const auto end = begun + options.length;
    std::mt19937_64 random(options.seed);
    QDir().mkpath(folder + "/backups");
    QDir().mkpath(folder + "/copies");
    const int workers = options.processes;
    std::vector<Seat> seats(static_cast<std::size_t>(workers + 2));
    for (int place = 0; place < static_cast<int>(seats.size()); ++place) {
        seats[static_cast<std::size_t>(place)].process =
            startWorkstation(firm, journals, workers, place, 0, options.seed, end);
        ++outcome.started;
    }

    const auto reap = [&](Seat& seat, bool killed) {
        int status = 0;
        waitpid(seat.process, &status, 0);
        const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (killed ? !wasKilled && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                   : !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            outcome.faults << QString("Workstation %1 ended by itself with status %2").arg(seat.process).arg(status);
        seat.process = 0;
    };

    // Well before the end no more are killed, so that those started last get some work done.
    const auto lastKill = end - std::min<Steady::duration>(options.length / 5, 1s);
    while (Steady::now() < lastKill) {
        const auto pause = std::chrono::milliseconds(random() % (2 * options.killEvery.count() + 1));
        std::this_thread::sleep_for(pause);
        // Those who look after the data are not killed: a back-up cut short is proved apart, step by step.
        Seat& seat = seats[random() % static_cast<std::size_t>(workers)];
        kill(seat.process, SIGKILL);
        reap(seat, true);
        ++outcome.kills;
        const int place = static_cast<int>(&seat - seats.data());
        seat.process = startWorkstation(firm, journals, workers, place, ++seat.generation, options.seed, end);
        ++outcome.started;
    }
    for (Seat& seat : seats)
        reap(seat, false);
    outcome.seconds = std::chrono::duration<double>(Steady::now() - begun).count();

    checkCrowd(firm.database, journals, outcome);
    // Every back-up that was made must restore to a sound database, whether or not it was restored meanwhile.
    for (const QString& made : QDir(folder + "/backups").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString archive = maintenance::archiveIn(folder + "/backups/" + made, crowdArchiveName());
        if (!QFileInfo::exists(archive))
            continue; // its maker was killed before it was whole, and the archive never took its name
        ++outcome.backUps;
        outcome.faults << restoreAndCheck(archive, folder + "/restored/" + made + "/");
    }
    for (const QFileInfo& copy : QDir(folder + "/copies").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        outcome.restores += maintenance::holdsDatabase(copy.filePath()) ? 1 : 0;
    return outcome;
}

} // namespace borvantis::crowd
