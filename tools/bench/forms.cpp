// The real forms, played as a user plays them, on the small and on the large sample firm. Each action is timed on
// both, and its file calls are counted: on a shared drive every one of them is a round trip to the server. Here the
// firms are found or written, the rounds are played on each, and the figures are held against their targets.

#include "bench.h"
#include "player.h"

#include "database/forms/make_tabl.h"
#include "platform/forms/theme.h"
#include "sample/sample_firm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace borvantis::bench {
namespace {

constexpr double limit = 0.100;       ///< for any action on the large firm
constexpr double wholeTable = 0.250;  ///< for a list that is filled from a whole table
constexpr double steadyAbove = 0.020; ///< below this, how the time grows with the firm does not matter
constexpr double allowedGrowth = 2;   ///< from the small firm to the large
constexpr double residentLimit = 200; ///< megabytes
constexpr double packLimit = 30;      ///< seconds

void play(Player& p)
{
    registers(p);
    pickers(p);
    invoicesAndExchanges(p);
}

/// Packs and re-indexes every table through the utility's form, and says how long it took and in how many of the
/// form's boxes the progress showed.
bool packAndReindex(const sample::Firm& firm)
{
    Sitting sitting(firm);
    test::Driver user([&sitting] { database::packAndReindex(sitting.workstation.context); });
    QElapsedTimer timer;
    timer.start();
    user.click("Do It!");
    const double seconds = timer.nsecsElapsed() / 1e9;
    int boxes = 0;
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != "MakeTabl")
            continue;
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            ++boxes;
            shown += box->text().isEmpty() ? 0 : 1;
        }
    }
    user.expectMessage("Exit and ReLoad");
    const bool met = seconds < packLimit && shown > 0;
    std::printf("%-52s %9s %6.1f s, limit %.0f s; progress in %d of %d boxes%s\n", "Pack and re-index, large firm", "",
                seconds, packLimit, shown, boxes, met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

/// The firm in this folder, written first if it is not there yet.
sample::Firm firmIn(const QString& folder, sample::Size size)
{
    if (QFileInfo::exists(folder + "/SAMPLE"))
        return sample::firmIn(folder);
    std::printf("Writing the %s firm into %s\n", size == sample::Size::large ? "large" : "small", qPrintable(folder));
    std::fflush(stdout);
    return sample::writeFirm(folder, size, [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
}

Figures measure(const sample::Firm& firm)
{
    Sitting sitting(firm);
    Figures figures;
    Player player(sitting, figures);
    for (int round = 0; round < 3; ++round)
        play(player);
    return figures;
}

/// The most that the program has held in memory at once.
double peakResidentMegabytes()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

bool compare(const Figures& small, const Figures& large)
{
    std::printf("%-52s %9s %9s %6s %8s %8s\n", "Action", "small", "large", "ratio", "calls", "calls");
    bool met = true;
    // An action that needs a row the large firm lacks would otherwise go unmeasured without a word.
    for (const QString& action : small.actions()) {
        if (!large.of(action)) {
            std::printf("%-52s %9s %9s  SHORT: not measured on the large firm\n", qPrintable(action), "", "");
            met = false;
        }
    }
    for (const QString& action : large.actions()) {
        const Figure big = *large.of(action);
        // The small firm may lack the row that an action needs.
        const std::optional<Figure> little = small.of(action);
        const double ratio = little ? big.seconds / std::max(little->seconds, 1e-6) : 0;
        QString shortBy;
        if (big.wholeTable) {
            if (big.seconds > wholeTable)
                shortBy = QString("  SHORT: over %1 ms").arg(wholeTable * 1000);
        } else if (big.seconds > limit) {
            shortBy = QString("  SHORT: over %1 ms").arg(limit * 1000);
        } else if (little && big.seconds > steadyAbove && ratio > allowedGrowth) {
            shortBy = QString("  SHORT: over %1 times the small firm's").arg(allowedGrowth);
        }
        const QString smallTime = little ? QString::asprintf("%6.1f ms", little->seconds * 1000) : "-";
        const QString smallCalls = little ? QString::number(little->calls) : "-";
        const QString ratioText = little ? QString::asprintf("%6.2f", ratio) : "-";
        std::printf("%-52s %9s %6.1f ms %6s %8s %8llu%s\n", qPrintable(action), qPrintable(smallTime),
                    big.seconds * 1000, qPrintable(ratioText), qPrintable(smallCalls),
                    static_cast<unsigned long long>(big.calls), qPrintable(shortBy));
        met &= shortBy.isEmpty();
    }
    std::fflush(stdout);
    return met;
}

} // namespace

bool measureForms(const QStringList& arguments)
{
    const QStringList folders = QStringList(arguments).filter(QRegularExpression("^[^-]"));
    const QTemporaryDir scratch;
    const QString folder = QDir(folders.isEmpty() ? scratch.path() : folders.front()).absolutePath();
    applyTheme();

    try {
        const sample::Firm smallFirm = firmIn(folder + "/small", sample::Size::small);
        const sample::Firm largeFirm = firmIn(folder + "/large", sample::Size::large);
        const Figures small = measure(smallFirm);
        const Figures large = measure(largeFirm);
        const bool met = compare(small, large);

        const double resident = peakResidentMegabytes();
        const bool light = resident < residentLimit;
        std::printf("%-52s %9s %6.0f MB, limit %.0f MB%s\n", "Resident at most, both firms", "", resident,
                    residentLimit, light ? "" : "  SHORT");
        std::fflush(stdout);
        return packAndReindex(largeFirm) && met && light;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "FAILED: %s\n", error.what());
        return false;
    }
}

} // namespace borvantis::bench
