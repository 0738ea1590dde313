// The back-up, the restore and the year archive on the large firm: how long each takes, how far the memory that the
// program holds rises above what it held before, and its peak. The back-up and the restore stream, and the archive
// moves the year a part at a time, so none of them holds more as the firm grows. Every user waits while the back-up
// runs, so it is timed beside zip -r -6 on the same folder and must take at most a quarter of its time, its check
// included; the restore beside unzip, which it must not be slower than. The two sides take turns, and the medians
// of three rounds are compared, since the machine may be shared.

#include "bench.h"

#include "database/rules/lock_file.h"
#include "maintenance/rules/restore.h"
#include "maintenance/rules/year_archive.h"
#include "platform/archive/zip_packing.h"
#include "platform/os/programs.h"
#include "sample/sample_firm.h"
#include "tables/contracts.h"
#include "users/rules/users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <thread>

#include <cstring>

#include <cstdio>
#include <map>

namespace borvantis::bench {
namespace {

constexpr double archiveLimit = 60;   ///< seconds for a year's archive
constexpr double streamingLimit = 64; ///< MB that a back-up or a restore may add to what the program held before
constexpr double residentLimit = 200; ///< MB that the program may hold at any moment
constexpr int rounds = 3;
constexpr double zipShare = 0.25; ///< of zip -r -6's time that the back-up may take

/// The program's resident memory and its peak, in MB, as the kernel counts them.
double memoryOf(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

/// Forgets the peak so far, so that the next reading is the peak of the work since.
void forgetPeak()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct Measured {
    double seconds = 0;
    double addedMb = 0;
    double peakMb = 0;
};

Measured measured(const std::function<void()>& work)
{
    forgetPeak();
    const double before = memoryOf("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    work();
    const double peak = memoryOf("VmHWM:");
    return {timer.elapsed() / 1000.0, peak - before, peak};
}

/// Every step is held to the program's limit of resident memory; a streaming one also to what it may add, and the
/// archive to its time.
bool print(const char* figure, const Measured& taken, bool streams, double workersMb = 0)
{
    const bool inTime = streams || taken.seconds < archiveLimit;
    const double allowed = streamingLimit + workersMb;
    const bool flat = !streams || taken.addedMb < allowed;
    const bool resident = taken.peakMb < residentLimit;
    const QString time = streams ? QString("%1 s").arg(taken.seconds, 7, 'f', 1)
                                 : QString("%1 s, limit %2 s").arg(taken.seconds, 7, 'f', 1).arg(archiveLimit);
    const QString added =
        QString("memory +%1 MB").arg(taken.addedMb, 5, 'f', 1) +
        (!streams        ? QString()
         : workersMb > 0 ? QString(", limit +%1 + %2 MB for the workers").arg(streamingLimit).arg(workersMb, 0, 'f', 1)
                         : QString(", limit +%1 MB").arg(streamingLimit));
    const QString peak = QString("peak %1 MB, limit %2 MB").arg(taken.peakMb, 5, 'f', 1).arg(residentLimit);
    std::printf("%-32s %s; %s; %s%s\n", figure, qPrintable(time), qPrintable(added), qPrintable(peak),
                inTime && flat && resident ? "" : "  SHORT");
    std::fflush(stdout);
    return inTime && flat && resident;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Runs another program in a folder to its end, and gives its time in seconds; a failure ends the bench.
double timed(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("%s failed in %s\n", qPrintable(program), qPrintable(folder));
        std::exit(1);
    }
    return timer.elapsed() / 1000.0;
}

/// The median time of each side, and whether ours was within its share of the other's.
bool compare(const char* figure, const char* other, double ours, double theirs, double share)
{
    const bool met = ours <= theirs * share;
    std::printf("%-32s %7.1f s beside %s %.1f s: %.2f of its time, limit %.2f%s\n", figure, ours, other, theirs,
                ours / theirs, share, met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

/// The year before last or earlier with the most contracts: the fullest year that may be archived.
int fullestYear(const Database& db, int latest)
{
    std::map<int, int> contracts;
    for (const auto& contract : db[BVTCONT])
        ++contracts[contract.date.year()];
    int fullest = latest;
    for (const auto& [year, count] : contracts) {
        if (year > 2000 && year <= latest && count > contracts[fullest])
            fullest = year;
    }
    return fullest;
}

} // namespace

bool measureMaintenance(const QStringList& arguments)
{
    const QString folder = arguments.isEmpty() ? QDir::tempPath() + "/borvantis-bench" : arguments.front();
    const QString firmFolder = folder + "/large";
    if (!QFileInfo::exists(firmFolder + "/SAMPLE")) {
        std::printf("Writing the large firm into %s\n", qPrintable(firmFolder));
        std::fflush(stdout);
        sample::writeFirm(firmFolder, sample::Size::large,
                          [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
    }
    const QString data = sample::firmIn(firmFolder).database;
    const QString work = folder + "/maintenance/";
    QDir(work).removeRecursively();
    QDir().mkpath(work + "backups");
    QDir().mkpath(work + "restored");
    const QString name = maintenance::backupArchiveName(Text<10>("SAMPLE"));

    bool met = true;
    qint64 bytes = 0;
    const int workers = int(std::max(1U, std::thread::hardware_concurrency()));
    const double workersMb = workers * archive::bytesPerWorker() / 1048576.0;
    const double unpackersMb = workers * archive::bytesPerUnpacker() / 1048576.0;
    std::vector<double> ours;
    std::vector<double> zips;
    std::vector<double> restores;
    std::vector<double> unzips;
    Measured backUp;
    Measured restore;
    for (int round = 0; round < rounds; ++round) {
        // The same folder as the back-up packs, but for the copy of the last back-up that it leaves there.
        QFile::remove(work + "zip.zip");
        zips.push_back(timed("zip", {"-r", "-6", "-q", work + "zip.zip", ".", "-x", "*(Borvantis).ZIP*"}, data));
        backUp = measured([&] {
            database::isLocked(data);
            database::LockedDatabase db(os::localFileSystem(), data);
            maintenance::backUp(db, os::systemPrograms(), {}, work + "backups/", name, "15/06/2026",
                                [&](qint64 done, qint64) { bytes = done; });
        });
        ours.push_back(backUp.seconds);
        met &= print("Back-up, large firm", backUp, true, workersMb);

        QDir(work + "unzipped").removeRecursively();
        unzips.push_back(timed("unzip", {"-q", work + "backups/" + name, "-d", work + "unzipped"}, work));
        // A back-up is restored into the place of a database, by one of its superusers.
        QDir(work + "restored").removeRecursively();
        sample::writeEmptyDatabase(work + "restored/");
        restore = measured([&] {
            database::LockedDatabase db(os::localFileSystem(), work + "restored/");
            maintenance::restoreDatabase(db, users::userAsNow(db, Text<8>("ADMIN")).value(), os::systemPrograms(), {},
                                         work + "backups/" + name);
        });
        restores.push_back(restore.seconds);
        met &= print("Restore, large firm", restore, true, unpackersMb);
    }
    std::printf("%-32s %7.0f MB packed into %.0f MB by %d workers, each holding %.1f MB\n", "", bytes / 1048576.0,
                QFileInfo(work + "backups/" + name).size() / 1048576.0, workers, archive::bytesPerWorker() / 1048576.0);
    std::printf("%-32s %7.0f MB by zip -r -6\n", "", QFileInfo(work + "zip.zip").size() / 1048576.0);
    // Another program must read the whole archive back too.
    timed("unzip", {"-tq", work + "backups/" + name}, work);
    std::printf("%-32s unzip -t finds no errors\n", "");
    met &= compare("Back-up, median", "zip -r -6", median(ours), median(zips), zipShare);
    met &= compare("Restore, median", "unzip", median(restores), median(unzips), 1.0);
    QDir(work + "unzipped").removeRecursively();
    // The archive is made in the restored copy, so that the firm itself stays whole for the next run.
    int year = 0;
    {
        const Database db(work + "restored/", {.container = containerName, .access = Access::readOnly});
        year = fullestYear(db, sample::FixedDay{}.year - 2);
    }
    std::size_t moved = 0;
    met &= print(qPrintable(QString("Archive of %1, large firm").arg(year)), measured([&] {
                     database::LockedDatabase db(os::localFileSystem(), work + "restored/");
                     const std::size_t before = db.rowCount("BVTCONT") + db.rowCount("BVTODET");
                     const QDateTime now = QDateTime::currentDateTime();
                     // By the restored firm's own first user, who is a superuser.
                     maintenance::archiveYear(db, users::userAsNow(db, Text<8>("ADMIN")).value(), year % 100,
                                              maintenance::archiveStamp("BENCH", now), now);
                     moved = before - db.rowCount("BVTCONT") - db.rowCount("BVTODET");
                 }),
                 false);
    std::printf("%-32s %7zu contracts and order items moved\n", "", moved);
    QDir(work).removeRecursively();
    return met;
}

} // namespace borvantis::bench
