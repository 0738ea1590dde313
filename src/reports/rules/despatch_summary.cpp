/*
 * Joins each despatch note to its items, one line per item, and sorts the result by job, note and
 * item.
 */
#include "reports/rules/despatch_summary.h"

#include <algorithm>
#include <tuple>

namespace borvantis::reports {

std::vector<DespatchLine> despatchSummary(const Database& db, const Filters& filters, Date, Tally& tally)
{
    const auto notes = filters.projectNo.isBlank() ? db[BVTDESP].by(tags::BVTDESP1)
                                                   : db[BVTDESP].by(tags::BVTDESP3).under(filters.projectNo);
    std::vector<DespatchLine> lines;
    for (const auto& note : notes) {
        // Stopping ends the walk between notes, so a note already begun keeps all its items.
        if (!tally.next())
            break;
        const QString despatchNo = note.despNo.str().remove(' ');
        for (const auto& item : db[BVTDDET].by(tags::BVTDDET1).under(note.code))
            lines.push_back({note, item, despatchNo});
    }
    // Needed because without a job filter the notes are not read through the job's index.
    std::ranges::stable_sort(lines, {}, [](const DespatchLine& line) {
        return std::tuple(line.note.projectNo.bytes(), line.note.code.bytes(), line.item.itemNo.bytes());
    });
    return lines;
}

} // namespace borvantis::reports
