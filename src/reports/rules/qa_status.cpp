#include "reports/rules/qa_status.h"

#include "tables/suppliers.h"
#include "tables/vendors.h"

#include <map>

namespace borvantis::reports {
namespace {

QString described(const Text<3>& code, QaRegister which)
{
    static const std::map<QString, QString> names{
        {"OT", "On Trial"},     {"CA", "ISO Approved"},     {"CS", "Customer Specific"},
        {"NR", "Not Required"}, {"PP", "Past Performance"},
    };
    if (code == Text<3>("ON"))
        return which == QaRegister::suppliers ? "Sole Supplier" : "Sole VENDOR";
    // The whole code counts, so " OT" is no trial: only the trailing blanks of a two-letter code are dropped.
    const auto name = names.find(code.str());
    return name != names.end() ? name->second : code.str();
}

template <class Row>
std::vector<QaCount> counted(const Rows<Row>& rows, QaRegister which, Tally& tally)
{
    std::map<std::string, QaCount> counts;
    for (const auto& row : rows) {
        // The party in hand when the user stops is counted: the count stops after it.
        const bool goOn = tally.next();
        auto [entry, added] = counts.try_emplace(std::string(row.qaStatus.bytes()));
        if (added)
            entry->second = {.code = row.qaStatus, .desc = described(row.qaStatus, which)};
        ++entry->second.count;
        if (!goOn)
            break;
    }
    std::vector<QaCount> result;
    for (auto& [code, count] : counts)
        result.push_back(std::move(count));
    return result;
}

} // namespace

std::vector<QaCount> qaStatusCounts(const TableFolder& db, QaRegister which, Tally& tally)
{
    if (which == QaRegister::suppliers)
        return counted(db[BVTSUPP], which, tally);
    return counted(db[BVTVEND], which, tally);
}

} // namespace borvantis::reports
