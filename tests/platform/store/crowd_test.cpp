// Real processes writing to one folder while some of them are killed.

#include "support/store/scratch_folder.h"
#include "support/values/printing.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

namespace borvantis {
namespace {

using namespace std::chrono_literals;

// The note repeats the trimmed code, so a record whose two parts do not belong together can be
// recognised at the end.
struct Ticket {
    Text<10> code;
    Memo note;
};
struct Tally {
    Text<10> count;
};

const TableOf<Ticket> TICKETS{
    "TICKETS", {column("CODE", &Ticket::code), column("NOTE", &Ticket::note)}, {tag("TICKETS1", &Ticket::code)}};
const TableOf<Tally> TALLY{"TALLY", {column("COUNT", &Tally::count)}, {tag("TALLY1", &Tally::count)}};

constexpr int workstations = 8;
constexpr int tallies = 2;

// Right justification makes text order agree with number order, so that 9 sorts before 10. A blank
// code converts to 0 and is followed by 1.
Text<10> following(const Text<10>& code)
{
    return Text<10>::rightJustified(QString::number(code.trimmed().toInt() + 1));
}

/// Takes the highest number plus one, and counts it in every shared row.
int issueTicket(TableFolder& db)
{
    // Begins before the highest number is read, so that reading, adding and counting belong to one
    // transaction. Reading first could let two workstations take the same number.
    Transaction transaction(db, TICKETS, TALLY);
    const auto code = following(db[TICKETS].by(&Ticket::code).last().value_or(Stored<Ticket>()).code);
    transaction.append(TICKETS, {code, code.trimmed()});
    for (auto& tally : db[TALLY].toVector()) {
        tally.count = following(tally.count);
        transaction.update(tally);
    }
    transaction.commit();
    return code.trimmed().toInt();
}

/// Lies in memory that every process shares.
struct Acknowledged {
    std::atomic<int> saves = 0;
    std::atomic<int> lastTicket[workstations] = {};
};

pid_t startWorkstation(const test::ScratchFolder& folder, Acknowledged& acknowledged, int place)
{
    // The parent returns at once, even with the -1 of a failed fork, which killWorkstation
    // rejects.
    const pid_t process = fork();
    if (process != 0)
        return process;
    try {
        auto db = folder.open({.patience = 30s});
        for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
            // Written only after issueTicket has committed, so a number recorded here must still
            // be in the table at the end.
            acknowledged.lastTicket[place] = issueTicket(db);
            ++acknowledged.saves;
            std::this_thread::sleep_for(1ms);
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
    }
    // Leaves the child without returning into the test or running destructors for its copies of
    // the parent's objects, such as the scratch folder.
    _exit(1);
}

void killWorkstation(pid_t process)
{
    // Must stop here for -1, which kill would take as every process it may signal.
    ASSERT_GT(process, 0);
    int status = 0;
    kill(process, SIGKILL);
    waitpid(process, &status, 0);
    // A workstation that had already exited by itself has an exit status, not SIGKILL.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a workstation failed by itself";
}

TEST(Crowd, NoNumberIsDoubledAndNoUpdateLostWhileWorkstationsAreKilled)
{
    const test::ScratchFolder folder;
    {
        auto db = folder.open();
        db.create(TICKETS);
        db.create(TALLY);
        Transaction transaction(db, TALLY);
        for (int count = 0; count < tallies; ++count)
            transaction.append(TALLY, {});
        transaction.commit();
    }
    // Mapped before the first fork so that all children inherit the same memory.
    void* shared = mmap(nullptr, sizeof(Acknowledged), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto& acknowledged = *new (shared) Acknowledged;

    std::array<pid_t, workstations> processes{};
    for (int place = 0; place < workstations; ++place)
        processes[place] = startWorkstation(folder, acknowledged, place);
    std::minstd_rand random;
    for (int kills = 0; kills < 120; ++kills) {
        std::this_thread::sleep_for(20ms);
        const int place = static_cast<int>(random() % workstations);
        killWorkstation(processes[place]);
        processes[place] = startWorkstation(folder, acknowledged, place);
    }
    std::for_each(processes.begin(), processes.end(), killWorkstation);

    const auto db = folder.open();
    Text<10> highest;
    for (const auto& ticket : db[TICKETS].by(&Ticket::code)) {
        // Starting from blank, the codes must run 1, 2, 3 without gap or repeat.
        ASSERT_EQ(ticket.code, following(highest));
        ASSERT_EQ(ticket.note, ticket.code.trimmed());
        highest = ticket.code;
    }
    // Each tally must equal the highest ticket, or an update was lost.
    EXPECT_EQ(db[TALLY].by(&Tally::count).under(highest).count(), tallies);
    EXPECT_GT(acknowledged.saves, workstations);
    // Tickets may outnumber acknowledged saves, as a kill can fall between the commit and the
    // count, but never the reverse.
    EXPECT_GE(highest.trimmed().toInt(), acknowledged.saves);
    for (const auto& ticket : acknowledged.lastTicket)
        EXPECT_GE(highest.trimmed().toInt(), ticket);
    EXPECT_NO_THROW(db.verify("TICKETS"));
    EXPECT_NO_THROW(db.verify("TALLY"));
    munmap(shared, sizeof(Acknowledged));
}

} // namespace
} // namespace borvantis
