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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

namespace borvantis::bench {
namespace {

constexpr double limit = 0.100;      ///< for any action on the large firm
constexpr double wholeTable = 0.250; ///< for a list that is filled from a whole table
/// With the round trips of a shared drive, on the large firm, by what the user waits for: a wired office's at 0.3 ms
/// a call, and a site office's over a VPN at 1 ms, which waits longer for the same calls.
struct RemoteLimits {
    double milliseconds; ///< a call's round trip, up to which these hold
    double byWait[3];
};
constexpr RemoteLimits remoteLimits[] = {{0.3, {0.100, 0.250, 0.150}}, {1.0, {0.150, 0.250, 0.250}}};

/// The limits for this round trip: those of the nearest kind of link that is no faster.
const RemoteLimits& remoteLimitsAt(double milliseconds)
{
    for (const RemoteLimits& limits : remoteLimits) {
        if (milliseconds <= limits.milliseconds)
            return limits;
    }
    return std::end(remoteLimits)[-1];
}
constexpr double steadyAbove = 0.020; ///< below this, how the time grows with the firm does not matter
constexpr double allowedGrowth = 2;   ///< from the small firm to the large
constexpr double residentLimit = 200; ///< megabytes
constexpr double packLimit = 30;      ///< seconds

void play(Player& p)
{
    registers(p);
    goodsIn(p);
    pickers(p);
    invoicesAndExchanges(p);
}

/// Packs and re-indexes every table through the utility's form, and says how long it took and in how many of the
/// form's boxes the progress showed. It needs the tables to itself, so it is timed on the local disc alone.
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

/// The firm in this folder, written first if it is not there yet, by the sample writer in a process of its own, so
/// that the memory that writing it takes does not count against the forms.
sample::Firm firmIn(const QString& folder, sample::Size size)
{
    if (QFileInfo::exists(folder + "/SAMPLE"))
        return sample::firmIn(folder);
    const bool large = size == sample::Size::large;
    std::printf("Writing the %s firm into %s\n", large ? "large" : "small", qPrintable(folder));
    std::fflush(stdout);
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    writer.start(QCoreApplication::applicationDirPath() + "/borvantis-sample",
                 large ? QStringList{folder, "--large"} : QStringList{folder});
    if (!writer.waitForFinished(-1) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0)
        throw std::runtime_error(
            qPrintable("The " + QString(large ? "large" : "small") + " firm could not be written"));
    return sample::firmIn(folder);
}

/// The small firm's figures and the large firm's. The two are played in turn, round by round, each on a
/// workstation of its own, so that a spell in which the machine runs slower falls on both alike; each action's figure
/// is its quickest round.
std::pair<Figures, Figures> measure(const sample::Firm& smallFirm, const sample::Firm& largeFirm,
                                    std::chrono::nanoseconds roundTrip, bool tallying)
{
    Sitting smallSitting(smallFirm, roundTrip);
    Sitting largeSitting(largeFirm, roundTrip);
    std::pair<Figures, Figures> figures;
    Player small(smallSitting, figures.first);
    Player large(largeSitting, figures.second);
    large.tallying = tallying;
    for (int round = 0; round < 3; ++round) {
        play(small);
        play(large);
    }
    return figures;
}

/// What the round trips add to an action, beside its local time.
struct Remote {
    double milliseconds = 0; ///< a call's round trip; none if 0
    QString heading() const { return QString("+%1 ms").arg(milliseconds); }
};

QString timeText(const std::optional<Figure>& figure, double (*of)(const Figure&))
{
    return figure ? QString::asprintf("%6.1f ms", of(*figure) * 1000) : "-";
}

/// One firm's figures: with the round trips, if there are any, and without them. Waking from each wait for the
/// server slows the program's next steps as well, and the more the longer the wait, so that the same calls take
/// longer between them at 1 ms than at 0.3 ms: the program's own time, and how it grows with the firm, are judged on
/// a pass of their own, and the round trips' limits on the other.
struct Played {
    Figures far;
    std::optional<Figures> ownPass; ///< only where `far` has round trips
    const Figures& own() const { return ownPass ? *ownPass : far; }
};

/// Why the large firm's figure falls short, or the empty text. `big` and `little` are the program's own times,
/// `bigFar` the large firm's with the round trips.
QString shortfall(const Figure& big, const std::optional<Figure>& little, const Figure& bigFar, Remote remote)
{
    const double local = big.local();
    const double ratio = little ? local / std::max(little->local(), 1e-6) : 0;
    if (big.wait == Wait::wholeTable ? local > wholeTable : local > limit)
        return QString("  SHORT: over %1 ms").arg((big.wait == Wait::wholeTable ? wholeTable : limit) * 1000);
    if (big.wait != Wait::wholeTable && little && local > steadyAbove && ratio > allowedGrowth)
        return QString("  SHORT: over %1 times the small firm's").arg(allowedGrowth);
    if (const double most = remoteLimitsAt(remote.milliseconds).byWait[static_cast<int>(bigFar.wait)];
        remote.milliseconds > 0 && bigFar.seconds > most)
        return QString("  SHORT: over %1 ms at %2 ms a call").arg(most * 1000).arg(remote.milliseconds);
    return {};
}

bool compare(const Played& small, const Played& large, Remote remote)
{
    const bool far = remote.milliseconds > 0;
    std::printf("%-52s %9s %9s %6s %8s %8s", "Action", "small", "large", "ratio", "calls", "calls");
    if (far)
        std::printf(" %9s %9s", qPrintable(remote.heading()), qPrintable(remote.heading()));
    std::printf("\n");
    bool met = true;
    // An action that needs a row the large firm lacks would otherwise go unmeasured without a word.
    for (const QString& action : small.far.actions()) {
        if (!large.far.of(action)) {
            std::printf("%-52s %9s %9s  SHORT: not measured on the large firm\n", qPrintable(action), "", "");
            met = false;
        }
    }
    for (const QString& action : large.far.actions()) {
        const Figure bigFar = *large.far.of(action);
        const std::optional<Figure> big = large.own().of(action);
        if (!big) {
            std::printf("%-52s %9s %9s  SHORT: not measured without the round trips\n", qPrintable(action), "", "");
            met = false;
            continue;
        }
        // The small firm may lack the row that an action needs.
        const std::optional<Figure> littleFar = small.far.of(action);
        const std::optional<Figure> little = small.own().of(action);
        const QString shortBy = shortfall(*big, little, bigFar, remote);
        const QString ratio = little ? QString::asprintf("%6.2f", big->local() / std::max(little->local(), 1e-6)) : "-";
        std::printf("%-52s %9s %9s %6s %8s %8llu", qPrintable(action),
                    qPrintable(timeText(little, [](const Figure& f) { return f.local(); })),
                    qPrintable(timeText(big, [](const Figure& f) { return f.local(); })), qPrintable(ratio),
                    qPrintable(littleFar ? QString::number(littleFar->calls) : "-"),
                    static_cast<unsigned long long>(bigFar.calls));
        if (far)
            std::printf(" %9s %9s", qPrintable(timeText(littleFar, [](const Figure& f) { return f.seconds; })),
                        qPrintable(timeText(bigFar, [](const Figure& f) { return f.seconds; })));
        std::printf("%s\n", qPrintable(shortBy));
        met &= shortBy.isEmpty();
    }
    std::fflush(stdout);
    return met;
}

/// Where the calls of the large firm's busiest actions went, by file and kind, and those of every proposal of a
/// number, whose walk back over the numbers taken should read the tag's leaves a few at a time, not seek each number.
void printWhereCallsGo(const Figures& large)
{
    constexpr std::size_t actions = 10;
    constexpr std::size_t places = 12;
    std::vector<std::pair<std::uint64_t, QString>> busiest;
    for (const QString& action : large.actions())
        busiest.emplace_back(large.of(action)->calls, action);
    std::sort(busiest.rbegin(), busiest.rend());
    busiest.resize(std::min(busiest.size(), actions));
    for (const QString& action : large.actions()) {
        const std::pair<std::uint64_t, QString> proposal(large.of(action)->calls, action);
        if (action.endsWith("propose a number") && std::ranges::find(busiest, proposal) == busiest.end())
            busiest.push_back(proposal);
    }
    for (const auto& [calls, action] : busiest) {
        std::printf("\n%s: %llu calls\n", qPrintable(action), static_cast<unsigned long long>(calls));
        std::vector<std::pair<std::uint64_t, QString>> where;
        const Figure figure = *large.of(action);
        for (const auto& [place, count] : figure.where)
            where.emplace_back(count, place);
        std::sort(where.rbegin(), where.rend());
        for (std::size_t at = 0; at < std::min(where.size(), places); ++at)
            std::printf("  %6llu  %s\n", static_cast<unsigned long long>(where[at].first),
                        qPrintable(where[at].second));
    }
    std::fflush(stdout);
}

} // namespace

bool measureForms(const QStringList& arguments)
{
    QStringList rest = arguments;
    Remote remote;
    if (const qsizetype at = rest.indexOf("--round-trip"); at >= 0) {
        bool understood = false;
        remote.milliseconds = rest.value(at + 1).toDouble(&understood);
        if (!understood || remote.milliseconds < 0) {
            std::fprintf(stderr, "--round-trip takes the milliseconds that each call to the disc adds\n");
            return false;
        }
        rest.remove(at, 2);
    }
    const bool tallying = rest.removeAll("--calls") > 0;
    const auto roundTrip = std::chrono::nanoseconds(static_cast<std::int64_t>(remote.milliseconds * 1e6));
    const QStringList folders = rest.filter(QRegularExpression("^[^-]"));
    const QTemporaryDir scratch;
    const QString folder = QDir(folders.isEmpty() ? scratch.path() : folders.front()).absolutePath();
    applyTheme();

    try {
        const sample::Firm smallFirm = firmIn(folder + "/small", sample::Size::small);
        const sample::Firm largeFirm = firmIn(folder + "/large", sample::Size::large);
        auto [smallFar, largeFar] = measure(smallFirm, largeFirm, roundTrip, tallying);
        Played small{std::move(smallFar)};
        Played large{std::move(largeFar)};
        if (roundTrip.count() > 0)
            std::tie(small.ownPass, large.ownPass) = measure(smallFirm, largeFirm, {}, false);
        const bool met = compare(small, large, remote);
        const bool charted = tenderChart(largeFirm, roundTrip);

        const double resident = peakResidentMegabytes();
        const bool light = resident < residentLimit;
        std::printf("%-52s %9s %6.0f MB, limit %.0f MB%s\n", "Resident at most, both firms", "", resident,
                    residentLimit, light ? "" : "  SHORT");
        std::fflush(stdout);
        if (tallying)
            printWhereCallsGo(large.far);
        return packAndReindex(largeFirm) && met && charted && light;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "FAILED: %s\n", error.what());
        return false;
    }
}

} // namespace borvantis::bench
