/*
 * Runs the benchmark subject named on the command line and turns its verdict into the exit code: 0
 * when it met its target, 1 when it fell short, 2 after printing the usage. A subject can time its
 * work with bestOfThree and return what report gives, which main then passes on.
 */
#include "bench.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace borvantis::bench {

double bestOfThree(const std::function<void()>& work)
{
    using std::chrono::steady_clock;
    // Starting from the longest duration lets the first run replace it.
    auto best = std::chrono::duration<double>::max();
    for (int run = 0; run < 3; ++run) {
        const auto start = steady_clock::now();
        work();
        best = std::min<decltype(best)>(best, steady_clock::now() - start);
    }
    return best.count();
}

double peakResidentMegabytes()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives this figure in kB, so "VmHWM: 204800 kB" yields 200; six is the length
        // of the label.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

bool report(const char* figure, double ours, const char* rival, double theirs, double target)
{
    // A target below 1 lets ours be the slower: 0.2 s against 0.1 s gives 0.5, which meets 0.33.
    const bool met = theirs / ours >= target;
    std::printf("%-24s %8.1f ms, %s %8.1f ms: %5.2f times as fast, target %.2f%s\n", figure, ours * 1000, rival,
                theirs * 1000, theirs / ours, target, met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

} // namespace borvantis::bench

int main(int argc, char* argv[])
{
    using namespace borvantis::bench;
    const std::map<std::string, bool (*)()> subjects{
        {"store", measureStore}, {"print", measurePrint}, {"letters", measureLetters}};

    // Qt picks its platform plugin while the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen says this of every window, which would bury the figures.
    static const QtMessageHandler usual = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (!text.contains("propagateSizeHints"))
            usual(type, where, text);
    });
    const QApplication application(argc, argv);
    // These subjects take no arguments, so an extra one leads to the usage instead.
    if (argc == 2 && subjects.contains(argv[1]))
        return subjects.at(argv[1])() ? 0 : 1;
    if (argc >= 2 && argv[1] == std::string("forms"))
        return measureForms(QApplication::arguments().mid(2)) ? 0 : 1;
    if (argc >= 2 && argv[1] == std::string("maintenance"))
        return measureMaintenance(QApplication::arguments().mid(2)) ? 0 : 1;
    if (argc >= 2 && argv[1] == std::string("reports"))
        return measureReports(QApplication::arguments().mid(2)) ? 0 : 1;

    for (const auto& subject : subjects)
        std::fprintf(stderr, "usage: borvantis-bench %s\n", subject.first.c_str());
    std::fprintf(stderr, "usage: borvantis-bench forms [--round-trip MS] [--calls] [FOLDER]\n");
    std::fprintf(stderr, "usage: borvantis-bench maintenance [FOLDER]\n");
    std::fprintf(stderr, "usage: borvantis-bench reports [--only NAME] [FOLDER]\n");
    return 2;
}
