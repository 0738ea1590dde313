// The tender chart of the large firm: the tenders due around the firm's today found among all its tenderers, and
// the workbook written and handed to the desktop, as the register's button does it.

#include "player.h"

#include "tables/database.h"
#include "tenders/forms/draw_tender_chart.h"
#include "tenders/rules/tender_chart.h"

#include <cstdio>

namespace borvantis::bench {

bool tenderChart(const sample::Firm& firm, std::chrono::nanoseconds roundTrip)
{
    constexpr double chartLimit = 1.0; ///< seconds
    Sitting sitting(firm, roundTrip);
    Context& context = sitting.workstation.context;
    const std::size_t tenders =
        tenders::chartTenders(context.db(), tenders::ChartWindow::around(context.today())).size();
    double best = 1e9;
    std::uint64_t calls = 0;
    for (int run = 0; run < 3; ++run) {
        const std::uint64_t before = sitting.files.calls();
        QElapsedTimer timer;
        timer.start();
        // Nothing due, or a workbook that cannot be written, would be said in a message that nobody answers.
        Driver user([&context] { tenders::drawTenderChart(context); });
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        calls = sitting.files.calls() - before;
        if (!user.finished()) {
            user.abandon();
            break;
        }
    }
    const bool opened = sitting.workstation.desktop.opened.size() == 3;
    const bool met = opened && tenders > 0 && best < chartLimit;
    std::printf("%-52s %9s %6.0f ms, limit %.0f ms; %zu tenders, %llu calls%s\n", "Tender chart, large firm", "",
                best * 1000, chartLimit * 1000, tenders, static_cast<unsigned long long>(calls), met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

} // namespace borvantis::bench
