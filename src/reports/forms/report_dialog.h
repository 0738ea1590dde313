#pragma once

// The dialog that every report runs from. A report describes it: the fields it shows, their defaults, the checks
// before a run, a function from the filters and today's date to the rows, and what the rows become, a printed
// layout or a titled sheet. The frame does the rest, the same for every report: the pickers and the calendar
// beside the fields, the checks, the count that Esc may stop, the copies dialog and the output, and staying open
// for another run with other filters until Quit.
//
//     void prnRetention(Context& context)
//     {
//         runReport(context, ReportDialog<Stored<Contract>>{
//                                .name = "PrnRetention",
//                                .caption = "Retentions Held Report",
//                                .job = true,
//                                .party = Party::approvedSuppliers,
//                                .toLabel = "Retention Due",
//                                .rows = retentionsHeld,
//                                .layout = [](const ReportPapers& papers, const auto& rows) {
//                                    return retention(papers.from, papers.db, papers.filters, rows);
//                                },
//                            });
//     }

#include "platform/office/titled_sheet.h"
#include "platform/print/document.h"
#include "platform/print/stationery.h"
#include "platform/values/checks.h"
#include "reports/rules/filters.h"
#include "tables/database.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

enum class Party {
    none,
    approvedSuppliers, ///< the list holds the approved suppliers; the picker offers every one, red cards too
    allSuppliers,
    vendors, ///< labelled "Supplier", as the firm calls every party it buys from
};

/// When the copies dialog is asked.
enum class Asks {
    first,          ///< before the rows are gathered, so that a cancelled run costs nothing
    afterGathering, ///< once the rows are known, so that an empty report asks nothing
    never,          ///< the report is only ever previewed
};

/// What the layout or the sheet is given besides the rows.
struct ReportPapers {
    print::Letterhead from;
    const TableFolder& db;
    const Filters& filters;
    Date today;
};

struct NoData {
    QString text;
    QString title;
};

template <class Row>
struct ReportDialog {
    QString name;    ///< "PrnRetention"
    QString caption; ///< "Retentions Held Report"

    // The fields, in the order they are shown and tabbed through.
    bool job = false; ///< "Project/Job No.", with the job picker
    Party party = Party::none;
    QString fromLabel; ///< a date field for each label given: "From Date"
    QString toLabel;   ///< "To Date", "Retention Due"
    bool costCode = false;
    QStringList ticks; ///< a tick box for each caption, into Filters::ticks
    QString optionsLabel;
    QStringList options; ///< one of these, into Filters::option
    /// A line across the top that tells the user how a run is going.
    bool messageLine = false;

    /// The filters as the dialog opens. Without it, every field is empty.
    std::function<void(Filters&, Date today)> defaults;
    /// Asked before every run, of the dialog's own filters: the first refusal is shown and its field takes the
    /// focus. See dateRangeChecks() and jobOrPartyChecks().
    std::function<Checks(const Filters&)> checks;

    /// Reads the registers and writes nothing. It calls Tally::next() for each row it looks at, and stops when that
    /// says so.
    std::function<std::vector<Row>(const TableFolder&, const Filters&, Date today, Tally&)> rows;
    /// Whether Esc stops the gathering, for reports that read a great deal. The rows taken until then are reported.
    bool stoppable = false;
    /// Said when no row is found. Without it, the layout is printed with no rows.
    std::optional<NoData> nothingToReport;

    // What the rows become: one of these.
    std::function<print::Document(const ReportPapers&, const std::vector<Row>&)> layout;
    std::function<office::TitledSheet(const ReportPapers&, const std::vector<Row>&)> sheet;
    Asks asks = Asks::first;
    QString runIcon = "preview";
    QString runTip = "Preview / Print Report";
};

/// The checks of a dialog with a period: both dates given, and the end after the start.
Checks dateRangeChecks(const Filters& filters);
/// The checks of a dialog that needs a job or a party.
Checks jobOrPartyChecks(const Filters& filters);

/// What runReport() makes of a description: the rows gathered and made into their output, or nothing to report.
struct Gathered {
    bool empty = true;
    std::function<print::Document()> document;
    std::function<office::TitledSheet()> sheet;
};
using Gatherer = std::function<Gathered(const ReportPapers&, Tally&)>;

struct Frame {
    QString name, caption;
    bool job;
    Party party;
    QString fromLabel, toLabel;
    bool costCode;
    QStringList ticks;
    QString optionsLabel;
    QStringList options;
    bool messageLine;
    std::function<void(Filters&, Date)> defaults;
    std::function<Checks(const Filters&)> checks;
    bool stoppable;
    std::optional<NoData> nothingToReport;
    bool printed; ///< a layout, not a sheet
    Asks asks;
    QString runIcon, runTip;
    Gatherer gather;
};

/// Runs the dialog until the user quits.
void runFrame(Context& context, const Frame& frame);

template <class Row>
void runReport(Context& context, const ReportDialog<Row>& dialog)
{
    Gatherer gather = [dialog](const ReportPapers& papers, Tally& tally) {
        auto rows = std::make_shared<std::vector<Row>>(dialog.rows(papers.db, papers.filters, papers.today, tally));
        Gathered gathered{.empty = rows->empty()};
        if (dialog.layout)
            gathered.document = [dialog, rows, &papers] { return dialog.layout(papers, *rows); };
        else
            gathered.sheet = [dialog, rows, &papers] { return dialog.sheet(papers, *rows); };
        return gathered;
    };
    runFrame(context, {dialog.name,
                       dialog.caption,
                       dialog.job,
                       dialog.party,
                       dialog.fromLabel,
                       dialog.toLabel,
                       dialog.costCode,
                       dialog.ticks,
                       dialog.optionsLabel,
                       dialog.options,
                       dialog.messageLine,
                       dialog.defaults,
                       dialog.checks,
                       dialog.stoppable,
                       dialog.nothingToReport,
                       static_cast<bool>(dialog.layout),
                       dialog.asks,
                       dialog.runIcon,
                       dialog.runTip,
                       std::move(gather)});
}

} // namespace borvantis::reports
