#include "suppliers/rules/performance.h"

#include <algorithm>

namespace borvantis::suppliers {
namespace {

Rows<PerformanceRecord> rowsOf(const TableFolder& companion, const Party& party)
{
    return companion[QRVPERF].by(tags::QRVPERF2).under(party.code, typeCode(party.type));
}

} // namespace

std::vector<Stored<PerformanceRecord>> performanceOf(const TableFolder& companion, const Party& party)
{
    auto records = rowsOf(companion, party).toVector();
    // Who rated is copied into letters as stored, at the width that the companion register gives it, so that the
    // columns of the copied text line up under one another.
    const Structure structure = companion.structureOf(QRVPERF.name()); // the column below points into it
    const TableColumn* raisedBy = structure.column("RAISEDBY");
    for (auto& record : records)
        record.raisedBy = record.raisedBy.leftJustified(raisedBy ? raisedBy->width : 0);
    std::stable_sort(records.begin(), records.end(), [](const auto& one, const auto& other) {
        return std::pair(one.date, one.jobNo) < std::pair(other.date, other.jobNo);
    });
    return records;
}

bool hasPerformanceRows(const TableFolder& companion, const Party& party)
{
    return !rowsOf(companion, party).isEmpty();
}

QString performanceText(const QString& heading, const std::vector<Stored<PerformanceRecord>>& records, DateOrder order)
{
    const QString end = "\r\n";
    QString text = heading + end + "Job Number\t   Date   \tRated By\tRating\tH&S Perf." + end;
    for (const auto& record : records) {
        text += record.jobNo.padded() + '\t' + record.date.toText(order) + '\t' + record.raisedBy + '\t' + "  " +
                record.rating.padded() + "   " + '\t' + record.hsPerf.toText(2).rightJustified(6) + '%' + end;
        if (!record.comments.isEmpty())
            text += "Comments:" + end + record.comments.str() + end;
    }
    return text;
}

} // namespace borvantis::suppliers
