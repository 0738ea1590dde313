// The crowd's parent: it starts the workstations, each a process of its own, kills some of them at random moments,
// starts others in their places, and hands the journals to the check when the day is over.

#include "crowd/crowd.h"

#include "crowd/journal.h"
#include "crowd/workstation.h"
#include "sample/sample_firm.h"

#include <QDir>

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

pid_t startWorkstation(const sample::Firm& firm, const QString& journals, int place, int generation, std::uint64_t seed,
                       Steady::time_point end)
{
    const pid_t process = fork();
    if (process != 0)
        return process;
    int status = 0;
    const QString journal = journals + QString("W%1.%2.log").arg(place).arg(generation);
    try {
        workUntil(firm, place, generation, seed * 1000003 + static_cast<std::uint64_t>(place * 7919 + generation),
                  journal, end);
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
    std::vector<Seat> seats(static_cast<std::size_t>(options.processes));
    for (int place = 0; place < options.processes; ++place) {
        seats[static_cast<std::size_t>(place)].process = startWorkstation(firm, journals, place, 0, options.seed, end);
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
        Seat& seat = seats[random() % seats.size()];
        kill(seat.process, SIGKILL);
        reap(seat, true);
        ++outcome.kills;
        const int place = static_cast<int>(&seat - seats.data());
        seat.process = startWorkstation(firm, journals, place, ++seat.generation, options.seed, end);
        ++outcome.started;
    }
    for (Seat& seat : seats)
        reap(seat, false);
    outcome.seconds = std::chrono::duration<double>(Steady::now() - begun).count();

    checkCrowd(firm.database, journals, outcome);
    return outcome;
}

} // namespace borvantis::crowd
