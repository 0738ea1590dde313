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

#include "platform/office/sheet.h"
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
    vendors,      ///< labelled "Supplier", as the firm calls every party it buys from
    vendorsInUse, ///< the vendors not marked "Do Not Use"; labelled "Supplier" too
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
    const Database& db;
    const Filters& filters;
    Date today;
    /// The dialog's message line, for a sheet that tells its steps; nothing where the dialog has none.
    office::SheetProgress say = {};
};

struct NoData {
    QString text;
    QString title;
};

/// A second run button beside the first, which gathers the same rows into another sheet.
template <class Row>
struct SecondSheet {
    QString caption; ///< "Summarise", shown beside the picture
    QString icon = "preview";
    /// In place of the dialog's own, for a sheet that has other limits.
    std::function<Checks(const Filters&)> checks;
    std::function<office::TitledSheet(const ReportPapers&, const std::vector<Row>&)> sheet;
};

template <class Row>
struct ReportDialog {
    QString name;    ///< "PrnRetention"
    QString caption; ///< "Retentions Held Report"

    // The fields, in the order they are shown and tabbed through.
    bool job = false; ///< "Project/Job No.", with the job picker
    Party party = Party::none;
    /// Without it the party is chosen from its list alone: no search button, and F7 does nothing.
    bool partyPicker = true;
    QString fromLabel; ///< a date field for each label given: "From Date"
    QString toLabel;   ///< "To Date", "Retention Due"
    bool costCode = false;
    bool orderType = false; ///< "Order Type": every type of order, or none for all, into Filters::oType
    /// An amount that a row must exceed, into Filters::minimum: "Only list liabilities in excess of".
    QString amountLabel;
    /// A job's financial year, two digits, into Filters::finYear; blank for every year.
    QString yearLabel;
    QStringList ticks; ///< a tick box for each caption, into Filters::ticks
    QString optionsLabel;
    QStringList options; ///< one of these, into Filters::option
    /// A line across the top that tells the user how a run is going.
    bool messageLine = false;
    /// The caption again, large, over a dialog that has no fields to say what it is.
    bool heading = false;
    /// "Type", ahead of the job: an enquiry of the job register, a job, or both, into Filters::tType. The job field
    /// then takes an enquiry or a job by the type, and stays empty and shut while both are asked for.
    bool enquiryType = false;
    /// "RaisedBy", after the job: every user, into Filters::raisedBy.
    bool raisedBy = false;
    /// The party is the first field, for a report that is read by party.
    bool partyFirst = false;
    /// The dates follow the tick boxes.
    bool datesLast = false;
    /// Asked when no party is chosen; No puts the focus in the party field and ends the run.
    QString unlessParty;

    /// The filters as the dialog opens. Without it, every field is empty.
    std::function<void(Filters&, Date today)> defaults;
    /// Asked before every run, of the dialog's own filters: the first refusal is shown and its field takes the
    /// focus. See dateRangeChecks() and jobOrPartyChecks().
    std::function<Checks(const Filters&)> checks;
    /// Told the filters on every press of the run button, before anything else, even when the copies dialog is then
    /// closed: for a choice that the next opening of the dialog shows again.
    std::function<void(const Filters&)> remember;

    /// Reads the registers and writes nothing. It calls Tally::next() for each row it looks at, and stops when that
    /// says so.
    std::function<std::vector<Row>(const Database&, const Filters&, Date today, Tally&)> rows;
    /// Whether Esc stops the gathering, for reports that read a great deal. The rows taken until then are reported.
    bool stoppable = false;
    /// Said when no row is found. Without it, the layout is printed with no rows.
    std::optional<NoData> nothingToReport;

    // What the rows become: one of these.
    /// Handed the rows to keep, since a long document is laid out again as it is painted.
    std::function<print::Document(const ReportPapers&, std::vector<Row>)> layout;
    std::function<office::TitledSheet(const ReportPapers&, const std::vector<Row>&)> sheet;
    /// A list for the spreadsheet program, written under `fileName` in the user's temporary folder, in place of
    /// the last run's, and opened on the desktop for the user to chart.
    std::function<office::Sheet(const ReportPapers&, const std::vector<Row>&)> file;
    QString fileName;
    /// A plain list, headings in row 1, with no title and no page set-up; no message follows it.
    std::function<office::Sheet(const ReportPapers&, const std::vector<Row>&)> list;
    std::optional<SecondSheet<Row>> second;
    Asks asks = Asks::first;
    /// A list that is read on the screen beside other work opens at its normal size.
    bool previewMaximised = true;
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
    std::function<office::Sheet()> file;
    std::function<office::Sheet()> list;
};
using Gatherer = std::function<Gathered(const ReportPapers&, Tally&)>;

struct Frame {
    QString name, caption;
    bool job = false;
    Party party = Party::none;
    bool partyPicker = true;
    QString fromLabel, toLabel;
    bool costCode = false;
    bool orderType = false;
    QString amountLabel, yearLabel;
    QStringList ticks;
    QString optionsLabel;
    QStringList options;
    bool messageLine = false;
    bool heading = false;
    bool enquiryType = false;
    bool raisedBy = false;
    bool partyFirst = false;
    bool datesLast = false;
    QString unlessParty;
    QString fileName;
    std::function<void(Filters&, Date)> defaults;
    std::function<Checks(const Filters&)> checks;
    std::function<void(const Filters&)> remember;
    bool stoppable = false;
    std::optional<NoData> nothingToReport;
    bool printed = true; ///< a layout, not a sheet
    bool plain = false;  ///< a plain list, not a titled sheet
    Asks asks = Asks::first;
    bool previewMaximised = true;
    QString runIcon, runTip;
    Gatherer gather;
    QString secondCaption, secondIcon; ///< a second run button, when it has a caption
    std::function<Checks(const Filters&)> secondChecks;
    Gatherer secondGather;
};

/// Runs the dialog until the user quits.
void runFrame(Context& context, const Frame& frame);

template <class Row>
void runReport(Context& context, const ReportDialog<Row>& dialog)
{
    using Sheet = std::function<office::TitledSheet(const ReportPapers&, const std::vector<Row>&)>;
    const auto gatherInto = [dialog](Sheet sheet) -> Gatherer {
        return [dialog, sheet](const ReportPapers& papers, Tally& tally) {
            auto rows = std::make_shared<std::vector<Row>>(dialog.rows(papers.db, papers.filters, papers.today, tally));
            Gathered gathered{.empty = rows->empty()};
            if (dialog.layout)
                // The rows move into the document, which is made once a run: a whole firm's are not held twice.
                gathered.document = [dialog, rows, &papers] { return dialog.layout(papers, std::move(*rows)); };
            else if (dialog.list)
                gathered.list = [dialog, rows, &papers] { return dialog.list(papers, *rows); };
            else if (dialog.file)
                gathered.file = [dialog, rows, &papers] { return dialog.file(papers, *rows); };
            else
                gathered.sheet = [sheet, rows, &papers] { return sheet(papers, *rows); };
            return gathered;
        };
    };
    Gatherer gather = gatherInto(dialog.sheet);
    Frame frame;
    frame.name = dialog.name;
    frame.caption = dialog.caption;
    frame.job = dialog.job;
    frame.party = dialog.party;
    frame.partyPicker = dialog.partyPicker;
    frame.fromLabel = dialog.fromLabel;
    frame.toLabel = dialog.toLabel;
    frame.costCode = dialog.costCode;
    frame.orderType = dialog.orderType;
    frame.amountLabel = dialog.amountLabel;
    frame.yearLabel = dialog.yearLabel;
    frame.ticks = dialog.ticks;
    frame.optionsLabel = dialog.optionsLabel;
    frame.options = dialog.options;
    frame.messageLine = dialog.messageLine;
    frame.heading = dialog.heading;
    frame.enquiryType = dialog.enquiryType;
    frame.raisedBy = dialog.raisedBy;
    frame.partyFirst = dialog.partyFirst;
    frame.datesLast = dialog.datesLast;
    frame.unlessParty = dialog.unlessParty;
    frame.fileName = dialog.fileName;
    frame.defaults = dialog.defaults;
    frame.checks = dialog.checks;
    frame.remember = dialog.remember;
    frame.stoppable = dialog.stoppable;
    frame.nothingToReport = dialog.nothingToReport;
    frame.printed = static_cast<bool>(dialog.layout);
    frame.plain = static_cast<bool>(dialog.list);
    frame.asks = dialog.asks;
    frame.previewMaximised = dialog.previewMaximised;
    frame.runIcon = dialog.runIcon;
    frame.runTip = dialog.runTip;
    frame.gather = std::move(gather);
    if (dialog.second) {
        frame.secondCaption = dialog.second->caption;
        frame.secondIcon = dialog.second->icon;
        frame.secondChecks = dialog.second->checks;
        frame.secondGather = gatherInto(dialog.second->sheet);
    }
    runFrame(context, frame);
}

} // namespace borvantis::reports
