/*
 * Prints despatch note items in groups within groups: a job, the notes of that job, then the items
 * of each note. Every row carries its note along with its item, so the headings are read from the
 * first row of each run.
 */
#include "reports/layouts/despatch_summary.h"

#include "common/text_functions.h"
#include "reports/layouts/selection.h"

namespace borvantis::reports {

print::Document despatchNoteSummary(const print::Letterhead& from, const Filters& filters,
                                    const std::vector<DespatchLine>& rows)
{
    // Quantities are figures and not sums, and the groups end without a total, since the items
    // counted are of different kinds.
    print::Table table({{"Item", 12}, {"Qty", 20, print::Holds::figures}, {"Description"}, {"Comments", 60}},
                       {.whenEmpty = "No despatch note items for this selection"});
    for (const auto job : print::runsOf(rows, [](const DespatchLine& line) { return line.note.projectNo; })) {
        const Text<10>& projectNo = job.front().note.projectNo;
        // Notes without a job number still print, under a heading of their own.
        table.beginGroup(projectNo.isBlank() ? "No job" : "Job " + projectNo.trimmed());
        // Runs are taken within the job's rows and told apart by the note's code, though the
        // heading shows despatchNo.
        for (const auto note : print::runsOf(job, [](const DespatchLine& line) { return line.note.code; })) {
            const DespatchNote& head = note.front().note;
            table.beginGroup(
                print::lines({note.front().despatchNo, head.date.toText(from.dateOrder), head.descrip.trimmed(),
                              head.raisedBy.isBlank() ? "" : "Raised by " + head.raisedBy.trimmed()},
                             " · "));
            for (const DespatchLine& line : note)
                table.row({line.item.itemNo, Decimal(line.item.qty), memoTrim(line.item.descrip.str()),
                           memoTrim(line.item.comments.str())});
            // The note's group must close before the job's, as it was opened inside it.
            table.endGroup();
        }
        table.endGroup();
    }
    return print::report({.from = from,
                          .title = "Despatch Note Summary",
                          .reference = selectionLine({jobPart(filters)}),
                          .orientation = print::Orientation::portrait},
                         {table});
}

} // namespace borvantis::reports
