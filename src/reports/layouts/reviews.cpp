#include "reports/layouts/reviews.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "reports/layouts/selection.h"

#include <map>

namespace borvantis::reports {
namespace {

using print::Holds;

print::Cell yesNo(bool value)
{
    return value ? "Yes" : "No";
}

/// Whether it matches the job specification means nothing until somebody has looked, and a mismatch is the point of
/// the report.
print::Cell toSpecification(bool reviewed, bool matches)
{
    if (!reviewed)
        return {};
    return matches ? yesNo(true) : yesNo(false).warning();
}

/// The groups stand for whether a review was made, so that is no column of its own.
template <class Row>
QString groupOf(std::span<const Stored<Row>> run)
{
    return QString("%1 (%2)").arg(run.front().contRevw ? "Reviewed" : "Not reviewed").arg(run.size());
}

template <class Row>
void notesUnder(print::Table& table, const Row& row, int fromColumn)
{
    const QString notes = memoTrim(row.revwComm.str());
    if (!notes.isEmpty())
        table.under(print::paragraph("Review notes: " + notes, print::style::small), fromColumn);
}

/// Each party's name looked up once: a whole firm's orders come from a few hundred vendors, and on a shared drive
/// every look-up is a round trip.
class Names {
public:
    using LookUp = QString (*)(const TableFolder&, const Text<10>&);

    Names(const TableFolder& db, LookUp lookUp) : db_(db), lookUp_(lookUp) {}

    const QString& of(const Text<10>& code)
    {
        auto found = names_.find(code);
        if (found == names_.end())
            found = names_.emplace(code, lookUp_(db_, code)).first;
        return found->second;
    }

private:
    const TableFolder& db_;
    LookUp lookUp_;
    std::map<Text<10>, QString> names_;
};

print::Document reviewDocument(const print::Letterhead& from, const QString& what, QString partyPart,
                               const Filters& filters, print::Table table)
{
    return print::report({.from = from,
                          .title = "Contract Review Summary - " + what,
                          .reference = selectionLine({jobPart(filters), std::move(partyPart)}),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace

print::Document contractReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                               const std::vector<Stored<Contract>>& rows)
{
    print::Table table({{"No. / Date", 38},
                        {"Job", 15},
                        {"Party / Works"},
                        {"Value", 24, Holds::figures},
                        {"To Spec.", 16},
                        {"Reviewed By", 20},
                        {"Review Date", 20},
                        {"2.5% MCD", 16}},
                       {.whenEmpty = "No contracts for this selection"});
    Names suppliers(db, getSupplierDesc);
    for (const auto run : print::runsOf(rows, &Contract::contRevw)) {
        table.beginGroup(groupOf(run));
        for (const Contract& contract : run) {
            table.row({contract.contractNo.trimmed() + "\n" + contract.date.toText(from.dateOrder), contract.projectNo,
                       suppliers.of(contract.supplier) + " (" + contract.supplier.trimmed() + ")\n" +
                           contract.descrip.trimmed(),
                       Decimal(contract.letValue), toSpecification(contract.contRevw, contract.revwMtch),
                       contract.revwBy, contract.revwDate, yesNo(contract.mcd)});
            notesUnder(table, contract, 0);
        }
        table.endGroup();
    }
    return reviewDocument(from, "Contracts", supplierPart(db, filters), filters, std::move(table));
}

print::Document orderReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            const std::vector<Stored<Order>>& rows)
{
    print::Table table({{"No. / Date", 38},
                        {"Type", 10},
                        {"Job", 15},
                        {"Party / Works"},
                        {"Status", 22},
                        {"Value", 24, Holds::figures},
                        {"To Spec.", 16},
                        {"Reviewed By", 20},
                        {"Review Date", 20}},
                       {.whenEmpty = "No orders for this selection"});
    Names vendors(db, getVendorDesc);
    for (const auto run : print::runsOf(rows, &Order::contRevw)) {
        table.beginGroup(groupOf(run));
        for (const Order& order : run) {
            table.row({orders::shownOrderNo(order.orderNo) + "\n" + order.date.toText(from.dateOrder), order.oType,
                       order.projectNo,
                       vendors.of(order.supplier) + " (" + order.supplier.trimmed() + ")\n" + order.descrip.trimmed(),
                       orders::statusText(order.status), Decimal(order.netTotal),
                       toSpecification(order.contRevw, order.revwMtch), order.revwBy, order.revwDate});
            notesUnder(table, order, 0);
        }
        table.endGroup();
    }
    return reviewDocument(from, "Orders", vendorPart(db, filters), filters, std::move(table));
}

} // namespace borvantis::reports
