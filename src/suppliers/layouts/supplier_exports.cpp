/*
 * Turns suppliers and their sums into sheets for export, and finds the approved suppliers that
 * have had no contract in the past year. The caller passes in rows it has already read and gets a
 * finished value back; only the trades and the contracts are looked up here. Cells are matched to
 * headings by position alone, so the two must be changed together.
 */
#include "suppliers/layouts/supplier_exports.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/contracts.h"

#include <algorithm>

namespace borvantis::suppliers {
namespace {

// Takes the first line of the description at exactly 50 characters: a first line of 12 gets 38
// blanks, and one of 60 loses its last 10. The summary sorts by this same text.
QString descripOf(const Supplier& supplier)
{
    return supplier.desc.str().section('\n', 0, 0).left(50).leftJustified(50);
}

// Goes by the reviewer alone: a supplier with a review date but no reviewer still counts as never
// reviewed.
bool neverReviewed(const Supplier& supplier)
{
    return supplier.qaBy.isBlank() || supplier.qaBy.startsWith(legacyReviewer);
}

/// The default cost code first, then the other trades.
QString tradesOf(const TableFolder& db, const Supplier& supplier)
{
    const Text<50> description = getCostCodeDesc(db, supplier.costCode);
    // A default code that is blank or absent from the cost code table is not put first; the linked
    // trades are then given alone.
    const bool known = !supplier.costCode.isBlank() && db[BVTCCOD].by(&CostCode::code).contains(supplier.costCode);
    if (!known)
        return tradeLines(db, supplier.code);
    // The default code is passed along so that it is not listed a second time among the others.
    const QString others = tradeLines(db, supplier.code, supplier.costCode.str());
    const QString first = supplier.costCode.str() + " " + description.trimmed();
    // The line break is added only when something follows, so a single trade leaves no empty line.
    return others.isEmpty() ? first : first + "\r\n" + others;
}

} // namespace

office::Sheet notReviewedSheet(const std::vector<Stored<Supplier>>& suppliers)
{
    office::Sheet sheet{.headings = {"CODE", "DESCRIP", "ADD1", "ADD2", "ADD3", "ADD4", "ADD5", "ADD6", "ADD7",
                                     "CONTACT", "CONTPOS", "TFNO", "FAXNO", "QABY"}};
    for (const Supplier& supplier : suppliers) {
        if (!neverReviewed(supplier))
            continue;
        std::vector<office::Cell> row{supplier.code.padded(), descripOf(supplier)};
        // The address always fills seven cells, which with the two before and the five after makes
        // the 14 of the headings.
        for (int line = 1; line <= 7; ++line)
            row.emplace_back(padLine(supplier.invAddress.str(), line, 80));
        for (const QString& text : {supplier.contact.padded(), supplier.contPos.padded(), supplier.tfNo.padded(),
                                    supplier.faxNo.padded(), supplier.qaBy.padded()})
            row.emplace_back(text);
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

office::Sheet summarySheet(const std::vector<Stored<Supplier>>& suppliers)
{
    office::Sheet sheet{.headings = {"CODE", "DESCRIP", "TAXEXMPT"}};
    std::vector<const Supplier*> sorted;
    for (const Supplier& supplier : suppliers)
        sorted.push_back(&supplier);
    // Sorts pointers, so the caller's list keeps its order, and equal descriptions stay in the
    // order they came. The comparison is by character code, which puts "Zeta" before "alpha".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Supplier* one, const Supplier* other) { return descripOf(*one) < descripOf(*other); });
    for (const Supplier* supplier : sorted)
        sheet.rows.push_back({supplier->code.padded(), descripOf(*supplier), supplier->taxExmpt.padded()});
    return sheet;
}

office::Sheet currentSheet(const TableFolder& db, const std::vector<Stored<Supplier>>& suppliers, DateOrder order)
{
    // The blanks are part of the heading text: the second heading is 41 characters long, not 11.
    // Anything that looks a column up by name has to allow for them.
    office::Sheet sheet{.headings = {"Code", "Description" + QString(30, ' '), "Invoice Address" + QString(30, ' '),
                                     "Contact", "Contact Position", "Tel. No.", "Fax No.",
                                     "Trades/Skills" + QString(50, ' '), "Approved"}};
    for (const Supplier& supplier : suppliers)
        sheet.rows.push_back({supplier.code.padded(), supplier.desc.padded(), memoTrim(supplier.invAddress.str()),
                              supplier.contact.padded(), supplier.contPos.padded(), supplier.tfNo.padded(),
                              supplier.faxNo.padded(), tradesOf(db, supplier),
                              (supplier.taxSeenBy.trimmed() + " " + supplier.taxSeenDt.toText(order)).trimmed()});
    return sheet;
}

office::Sheet valuesSheet(const std::vector<PeriodSum>& sums)
{
    return valuesSheet(sums, {"SUPPLIER", "PERIOD", "LET", "APPROVED", "PENDING", "TOTAL", "RETENTION"});
}

// Each row is the party, the period and then one cell for each amount, so the headings must follow
// that order and number. A period is filled out to 24 characters, but a longer one is kept whole.
office::Sheet valuesSheet(const std::vector<PeriodSum>& sums, QStringList headings)
{
    office::Sheet sheet{.headings = std::move(headings)};
    for (const PeriodSum& sum : sums) {
        std::vector<office::Cell> row{sum.party.padded(), sum.period.leftJustified(24)};
        for (const Decimal& amount : sum.sums)
            row.emplace_back(amount);
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

// A supplier with no contracts at all is listed too, with its last date and contract left empty.
std::vector<LastOrder> lastOrdersOf(const TableFolder& db, const std::vector<Stored<Supplier>>& suppliers, Date today)
{
    std::vector<LastOrder> rows;
    // The limit itself is not recent: on 1 March 2025 it is 1 March 2024, so a contract of that
    // day does not count and one of 2 March does.
    const Date yearAgo = today.plusDays(-365);
    const auto contracts = db[BVTCONT].by(&Contract::supplier, &Contract::code);
    for (const Supplier& supplier : suppliers) {
        // A supplier without an approver's name is passed over, whatever its contracts.
        if (supplier.taxSeenBy.isBlank())
            continue;
        LastOrder row{supplier, {}, {}};
        bool recent = false;
        bool any = false;
        for (const auto& contract : contracts.under(supplier.code)) {
            // One recent contract is enough to drop the supplier, so the rest need not be read and
            // the half-filled row is thrown away.
            if (contract.date > yearAgo) {
                recent = true;
                break;
            }
            // Of equal dates the first in code order stays.
            if (!any || contract.date > row.lastDate) {
                row.lastDate = contract.date;
                row.lastContract = contract.contractNo;
                any = true;
            }
        }
        if (!recent)
            rows.push_back(row);
    }
    return rows;
}

} // namespace borvantis::suppliers
