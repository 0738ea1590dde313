#pragma once

// The dialog that every report runs from. A report describes it: its fields in the order they are shown and tabbed
// through, their defaults, the checks before a run, a function from the filters and today's date to the rows, and
// what the rows become, a printed layout or a titled sheet. The frame does the rest, the same for every report: the
// pickers and the calendar beside the fields, the checks, the count that Esc may stop, the copies dialog and the
// output, and staying open for another run with other filters until Quit.
//
//     void prnRetention(Context& context)
//     {
//         runReport(context,
//                   ReportDialog<Stored<Contract>>{
//                       .dialog = {.name = "PrnRetention",
//                                  .caption = "Retentions Held Report",
//                                  .fields = {JobNo{}, PartyList{Party::approvedSuppliers}, ToDate{"Retention Due"}}},
//                       .rows = retentionsHeld,
//                       .layout =
//                           [](const ReportPapers& papers, const std::vector<Stored<Contract>>& rows) {
//                               return retention(papers.from, papers.db, papers.filters, rows);
//                           },
//                   });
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
#include <variant>
#include <vector>

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

// The fields that a dialog may show, each into its own filter. Fields follow each other in one column of labels;
// a tick box or a group of options takes a line of its own, and the fields after it begin a new column.

/// "Project/Job No.", with the job picker, into Filters::projectNo. After an EnquiryType, an enquiry's number or a
/// job's by the type, empty and shut while both types are asked for.
struct JobNo {};

/// "Type": an enquiry of the job register, a job, or both, into Filters::tType.
struct EnquiryType {};

/// "RaisedBy": every user, into Filters::raisedBy.
struct RaisedBy {};

enum class Party {
    approvedSuppliers, ///< the list holds the approved suppliers; the picker offers every one, red cards too
    allSuppliers,
    vendors,      ///< labelled "Supplier", as the firm calls every party it buys from
    vendorsInUse, ///< the vendors not marked "Do Not Use"; labelled "Supplier" too
};

/// "Supplier", a supplier's or a vendor's code, into Filters::party: chosen from the list or the register, or typed
/// in upper case, eight characters at most.
struct PartyList {
    Party party;
    /// Without it the party is chosen from its list alone: no search button, and F7 does nothing.
    bool picker = true;
};

/// A date with its calendar, into Filters::from: "From Date".
struct FromDate {
    QString label;
};

/// A date with its calendar, into Filters::to: "To Date", "Retention Due".
struct ToDate {
    QString label;
};

/// "Cost Code", every cost code, into Filters::costCode.
struct CostCodeList {};

/// "Order Type": every type of order, or none for all, into Filters::oType.
struct OrderTypeList {};

/// An amount that a row must exceed, into Filters::minimum: "Only list liabilities in excess of".
struct Exceeding {
    QString label;
};

/// A job's financial year, two digits, into Filters::finYear; blank for every year.
struct FinancialYear {
    QString label;
};

/// A tick box, into its place in Filters::ticks.
struct TickBox {
    Tick tick;
    QString caption;
};

/// One of a group of options, into Filters::option. Each names the value that the report's rules know it by, which
/// is its place in the group.
struct OptionButtons {
    struct Option {
        int value;
        QString caption;
    };
    QString label; ///< "Sort By:", or nothing
    std::vector<Option> options;
};

using FilterField = std::variant<JobNo, EnquiryType, RaisedBy, PartyList, FromDate, ToDate, CostCodeList, OrderTypeList,
                                 Exceeding, FinancialYear, TickBox, OptionButtons>;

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

/// A second run button beside the first, which gathers the same rows into ReportDialog::secondSheet.
struct SecondRun {
    QString caption; ///< "Summarise", shown beside the picture
    QString icon = "preview";
    /// In place of the dialog's own, for a sheet that has other limits.
    std::function<Checks(const Filters&)> checks;
};

/// What the user sees and what the frame does with it, whatever the rows are.
struct Dialog {
    QString name;    ///< "PrnRetention"
    QString caption; ///< "Retentions Held Report"
    std::vector<FilterField> fields;
    /// A line across the top that tells the user how a run is going.
    bool messageLine = false;
    /// The caption again, large, over a dialog that has no fields to say what it is.
    bool heading = false;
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

    /// Whether Esc stops the gathering, for reports that read a great deal. The rows taken until then are reported.
    bool stoppable = false;
    /// Said when no row is found. Without it, the layout is printed with no rows.
    std::optional<NoData> nothingToReport;
    Asks asks = Asks::first;
    /// A list that is read on the screen beside other work opens at its normal size.
    bool previewMaximised = true;
    QString runIcon = "preview";
    QString runTip = "Preview / Print Report";
    std::optional<SecondRun> second;
};

/// A report: its dialog, its rows and what they become.
template <class Row>
struct ReportDialog {
    Dialog dialog;
    /// Reads the registers and writes nothing. It calls Tally::next() for each row it looks at, and stops when that
    /// says so.
    std::function<std::vector<Row>(const Database&, const Filters&, Date today, Tally&)> rows;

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
    /// The sheet of Dialog::second.
    std::function<office::TitledSheet(const ReportPapers&, const std::vector<Row>&)> secondSheet;
};

/// The checks of a dialog with a period: both dates given, and the end after the start.
Checks dateRangeChecks(const Filters& filters);
/// The checks of a dialog that needs a job or a party.
Checks jobOrPartyChecks(const Filters& filters);

/// What a run makes of the rows: nothing to report, or the one output that the report gives.
struct Gathered {
    bool empty = true;
    std::function<print::Document()> document;
    std::function<office::TitledSheet()> sheet;
    std::function<office::Sheet()> file;
    std::function<office::Sheet()> list;
};
using Gatherer = std::function<Gathered(const ReportPapers&, Tally&)>;

/// The rows of a report gathered into its outputs, for the frame, which knows nothing of the rows.
struct Outputs {
    int given = 0;       ///< how many outputs the report gives: exactly one is sound
    bool printed = true; ///< a layout, not a sheet
    bool plain = false;  ///< a plain list, not a titled sheet
    bool file = false;   ///< a list to chart, written under fileName
    QString fileName;
    Gatherer gather;
    Gatherer second; ///< for Dialog::second
};

/// Runs the dialog until the user quits. A description that the frame cannot show whole, such as a field given
/// twice, is a fault of the program, named with the dialog's name as the dialog opens.
void runFrame(Context& context, const Dialog& dialog, const Outputs& outputs);

template <class Row>
void runReport(Context& context, const ReportDialog<Row>& report)
{
    // The second run makes its own sheet of the same rows.
    const auto gatherInto = [report](bool second) -> Gatherer {
        return [report, second](const ReportPapers& papers, Tally& tally) {
            auto rows = std::make_shared<std::vector<Row>>(report.rows(papers.db, papers.filters, papers.today, tally));
            Gathered gathered{.empty = rows->empty()};
            if (second)
                gathered.sheet = [report, rows, &papers] { return report.secondSheet(papers, *rows); };
            else if (report.layout)
                // The rows move into the document, which is made once a run: a whole firm's are not held twice.
                gathered.document = [report, rows, &papers] { return report.layout(papers, std::move(*rows)); };
            else if (report.list)
                gathered.list = [report, rows, &papers] { return report.list(papers, *rows); };
            else if (report.file)
                gathered.file = [report, rows, &papers] { return report.file(papers, *rows); };
            else
                gathered.sheet = [report, rows, &papers] { return report.sheet(papers, *rows); };
            return gathered;
        };
    };
    const auto given = [](const auto&... outputs) { return (int(static_cast<bool>(outputs)) + ...); };
    runFrame(context, report.dialog,
             {.given = given(report.layout, report.sheet, report.file, report.list),
              .printed = static_cast<bool>(report.layout),
              .plain = static_cast<bool>(report.list),
              .file = static_cast<bool>(report.file),
              .fileName = report.fileName,
              .gather = gatherInto(false),
              .second = report.secondSheet ? gatherInto(true) : Gatherer{}});
}

} // namespace borvantis::reports
