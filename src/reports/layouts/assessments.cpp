#include "reports/layouts/assessments.h"

#include "common/dates.h"
#include "platform/office/sheet_cells.h"

namespace borvantis::reports {
namespace {

/// The columns that hold the long texts, given the room of a page's width.
constexpr std::array wide{5, 9}; // F and J
constexpr double wideWidth = 80;
/// The columns fitted to what they hold.
constexpr std::array fitted{3, 4, 5, 6, 9, 10}; // D, E, F, G, J and K

} // namespace

office::Sheet assessmentsList(const std::vector<Stored<Contract>>& contracts)
{
    office::Sheet list{.headings = {"Code", "Supplier", "Contract No.", "Date Raised", "Description", "Workscope",
                                    "H&S Date", "H&S By", "H&S Rate", "H&S Narrative", "H&S Updated"},
                       .plain = true};
    for (const Contract& contract : contracts)
        list.rows.push_back({contract.code.padded(), contract.supplier.padded(), contract.contractNo.padded(),
                             dToL(contract.date), contract.descrip.trimmed(), contract.workscope.str(),
                             dToL(contract.hsDate), contract.hsBy.padded(), contract.hsRate.padded(),
                             contract.hsNote.str(), dToL(contract.hsUpdated)});
    // The long columns are as wide as the last contract needs, as the list has always been laid out.
    if (!list.rows.empty()) {
        const std::vector<int> last = office::columnWidths({.rows = {list.rows.back()}});
        for (const int column : fitted) {
            if (column < std::ssize(last))
                list.widths[column] = last[column];
        }
    }
    for (const int column : wide)
        list.widths[column] = wideWidth;
    return list;
}

} // namespace borvantis::reports
