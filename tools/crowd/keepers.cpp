/*
 * Two loops run until a given time and share a back-up folder and the name of the archive in it.
 * One puts up a notice file, takes the database lock once the others have gone, writes an archive
 * into a new folder and removes the notice. The other looks through those folders, restores each
 * archive it has not seen into a copy of its own and journals what the check finds there. Both
 * journal a try before the work and a done after it.
 */
#include "crowd/keepers.h"

#include "crowd/crowd.h"
#include "crowd/journal.h"
#include "database/rules/lock_file.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/restore.h"
#include "platform/os/programs.h"
#include "sample/sample_firm.h"
#include "users/rules/users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>
#include <set>
#include <thread>

namespace borvantis::crowd {

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// The upper bound is left out and must be greater than fromMs, or the remainder would divide by
// zero. With 300 and 1200 the sleep is 300 to 1199 ms.
void pause(std::mt19937_64& random, int fromMs, int toMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(fromMs + static_cast<int>(random() % (toMs - fromMs))));
}

} // namespace

QString crowdArchiveName()
{
    return maintenance::backupArchiveName(Text<10>("CROWD"));
}

void backUpUntil(const sample::Firm& firm, const QString& backUps, const QString& notice, int generation,
                 std::uint64_t seed, const QString& journalPath, Steady::time_point end)
{
    Journal journal(journalPath);
    std::mt19937_64 random(seed);
    int made = 0;
    // No new round starts within the last second before the end.
    while (Steady::now() + 1s < end) {
        pause(random, made == 0 ? 200 : 1000, made == 0 ? 800 : 3000);
        if (QFile asking(notice); !asking.open(QIODevice::WriteOnly))
            throw Failure("Cannot put up " + notice);
        // "Get all other users to exit and retry": he retries while the last ones finish what they are doing.
        const auto givesUp = std::min(end, Steady::now() + 6s);
        // Set as soon as the lock is held, so a back-up that fails after that is a fault of this
        // round and not repeated. A lock refused leaves it false, and the loop asks again 100 ms
        // later.
        bool tried = false;
        while (!tried && Steady::now() < givesUp) {
            try {
                database::isLocked(firm.database); // clears away the lock file of one who was killed at it
                database::LockedDatabase held(os::localFileSystem(), firm.database);
                tried = true;
                // The third back-up of generation 2 goes to B2.3/, so processes started later do
                // not meet the folders of earlier ones.
                const QString where = QDir(backUps).filePath(QString("B%1.%2").arg(generation).arg(++made)) + "/";
                QDir().mkpath(where);
                journal.write({"try", "back-up", where}, true);
                maintenance::backUp(held, os::systemPrograms(), {}, where, crowdArchiveName(), "15/06/2026");
                journal.write({"done", "back-up", where}, true);
            } catch (const database::UnableToLock& locked) {
                journal.write({"refused", locked.text()}, false);
            } catch (const database::DatabaseInUse& busy) {
                journal.write({"refused", busy.text()}, false);
            } catch (const Failure& failure) {
                journal.write({"fault", "back-up", failure.text()}, true);
            }
            if (!tried)
                std::this_thread::sleep_for(100ms);
        }
        QFile::remove(notice);
    }
}

QStringList restoreAndCheck(const QString& archive, const QString& folder)
{
    QStringList faults;
    // The archives share one file name, so the back-up is named by the folder around it, such as
    // B2.3.
    const QString name = QFileInfo(QFileInfo(archive).path()).fileName();
    try {
        // Restored, as at the firm, into the place of a database by one of its superusers.
        sample::writeEmptyDatabase(folder);
        {
            // This block ends the lock before checkSoundness looks at the folder.
            database::LockedDatabase db(os::localFileSystem(), folder);
            maintenance::restoreDatabase(db, users::userAsNow(db, Text<8>("ADMIN")).value(), os::systemPrograms(), {},
                                         archive);
        }
        checkSoundness(folder, faults);
    } catch (const Failure& failure) {
        faults << "does not restore: " + failure.text();
    }
    for (QString& fault : faults)
        fault = "Back-up " + name + ": " + fault;
    return faults;
}

void restoreUntil(const QString& backUps, const QString& copies, int generation, std::uint64_t seed,
                  const QString& journalPath, Steady::time_point end)
{
    Journal journal(journalPath);
    std::mt19937_64 random(seed);
    std::set<QString> restored;
    while (Steady::now() < end) {
        pause(random, 300, 1200);
        for (const QString& made : QDir(backUps).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // The archive takes its name only once it has been read back whole.
            const QString archive = maintenance::archiveIn(QDir(backUps).filePath(made), crowdArchiveName());
            if (restored.contains(made) || !QFileInfo::exists(archive) || Steady::now() >= end)
                continue;
            // Noted before the restore, so a back-up that does not restore is reported once and
            // not again in the next round.
            restored.insert(made);
            journal.write({"try", "restore", made}, true);
            const QStringList faults =
                restoreAndCheck(archive, QDir(copies).filePath(made + ".R" + QString::number(generation)) + "/");
            for (const QString& fault : faults)
                journal.write({"fault", "restore", fault}, true);
            journal.write({"done", "restore", made}, true);
        }
    }
}

} // namespace borvantis::crowd
