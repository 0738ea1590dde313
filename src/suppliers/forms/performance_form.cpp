/*
 * Shows what was recorded about a supplier's or vendor's earlier work, read from the companion
 * QRVPERF. That companion may be absent, so each of the three functions at the end looks it up
 * anew and treats its absence as having no records. showPerformance() fetches the rows before it
 * builds the form, which therefore opens only with something to list. The form then works on its
 * own copy of them.
 */
#include "common/context.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/performance.h"

#include <QClipboard>
#include <QGuiApplication>

namespace borvantis::suppliers {
namespace {

class SupplierPerformance : public Form {
public:
    // `heading` goes over the grid and into the copied text; an empty one becomes "Performance".
    SupplierPerformance(Context& context, QString heading, std::vector<Stored<PerformanceRecord>> records)
        : Form(context, "SupplierPerformance", "Supplier/Vendor Previous Performance"),
          context_(context),
          heading_(heading.isEmpty() ? "Performance" : std::move(heading)),
          records_(std::move(records))
    {
        grid.column("Project No.", &PerformanceRecord::jobNo);
        grid.column("Date", &PerformanceRecord::date);
        grid.column("Raised By", [](const PerformanceRecord& row) { return row.raisedBy; }).width(12);
        grid.column("Rating", &PerformanceRecord::rating).width(6);
        grid.column("H&S Rating", [](const PerformanceRecord& row) { return row.hsPerf.toText(2) + "%"; })
            .width(8)
            .styled(rightAligned);
        // The comments have no column; the box under the grid follows the current row and empties
        // when there is none.
        grid.onRowChange([this] { comments_ = grid.current() ? grid.current()->comments.str() : QString(); });
        grid.setRowsWanted(8);
        grid.show(records_);
        commentsBox_.setReadOnly();
        layOut(Column{
            headingBox_,
            Row{grid, Column{Item("Rating:", boldText), "4 - Excellent", "3 - Good", "2 - Average", "1 - Poor",
                             "0 - Do Not Use", Stretch{}}},
            commentsBox_,
            Item("If you want to paste the performance into a letter or fax, click on the 'Copy Performance to "
                 "Clipboard' button",
                 mutedText | fullWidth),
            Buttons{copy_, Stretch{}, quit_},
        });
    }

    Grid<Stored<PerformanceRecord>> grid{"Performance"};

private:
    void copy()
    {
        // Takes in the whole of records_, whichever row is current, with dates in the project's
        // order.
        QGuiApplication::clipboard()->setText(performanceText(heading_, records_, context_.project.dateOrder));
        warn("Performance Details copied to Clipboard.", "Done");
        grid.first();
    }

    Context& context_;
    // headingBox_ and commentsBox_ are built on heading_ and comments_, so these stay declared
    // before them.
    QString heading_;
    std::vector<Stored<PerformanceRecord>> records_;
    QString comments_;
    Shown headingBox_{"Heading", heading_, boldText | noLabel | fullWidth, 60};
    MemoField commentsBox_{"Comments", comments_, plainStyle, 4};
    Button copy_{"Copy Performance to Clipboard", [this] { copy(); }, {.icon = "copy"}};
    QuitButton quit_;
};

} // namespace

bool performanceKept(const Context& context)
{
    return context.db().companion(QRVPERF).has_value();
}

bool hasPerformance(const Context& context, PartyType type, const Text<10>& code)
{
    const auto companion = context.db().companion(QRVPERF);
    return companion && hasPerformanceRows(*companion, {type, code});
}

void showPerformance(Context& context, PartyType type, const Text<10>& code, const QString& heading)
{
    const auto companion = context.db().companion(QRVPERF);
    // A missing companion and a party without rows both come out as an empty list, so one message
    // serves both.
    auto records = companion ? performanceOf(*companion, {type, code}) : std::vector<Stored<PerformanceRecord>>{};
    if (records.empty()) {
        warn(context, "No Previous Performance to View", "No Performance Records");
        return;
    }
    SupplierPerformance(context, heading, std::move(records)).run();
}

} // namespace borvantis::suppliers
