/*
 * Builds the landscape report of orders by job and order type, with the items of each order
 * beneath its row. The rows are walked in two nested runs, job outside and type inside, and each
 * run opens a table group and closes it with a total. The helpers turn one line into its status,
 * headings and item list. Rows must arrive with each job together, and each type together within
 * its job, or a group would be split and its total with it.
 */
#include "reports/layouts/job_materials.h"

#include "common/lookups.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "reports/layouts/selection.h"

namespace borvantis::reports {
namespace {

// Spells out the filters for the line under the title. Each choice is stated even when nothing was
// picked, so a printed copy shows what it covers.
QString selectionOf(const TableFolder& db, const Filters& filters)
{
    return selectionLine({
        jobPart(filters),
        vendorPart(db, filters),
        filters.oType.isBlank()
            ? "All order types"
            : "Order type " + filters.oType.trimmed() + " " + getDescByOType(db, filters.oType).trimmed(),
        filters.ticks[includeCancelled] ? "Cancelled orders included" : "Cancelled orders left out",
        filters.ticks[outstandingItemsOnly] ? "Plant still on hire only" : "All orders",
    });
}

// Nothing is said for a zero balance. Otherwise the wording follows the order and not the item: a
// balance of 2.5 reads "2.50 still on hire" on a hire order and "2.50 to come" on another.
QString balanceOf(const MaterialsLine& line, const MaterialsItem& item)
{
    if (item.balance.isZero())
        return {};
    // With the places that the items are printed with, so that a part quantity on hire is not rounded away.
    return item.balance.toText(2) + (line.hire ? " still on hire" : " to come");
}

/// Each item beside its balance, so that a reader sees at once what is still out.
print::Block itemsOf(const MaterialsLine& line)
{
    // An item with no balance still gets its second, empty paragraph, so each item is laid out as
    // the same pair.
    print::Blocks items;
    for (const MaterialsItem& item : line.items)
        items.push_back(
            print::beside({print::paragraph(item.qty.toText(2) + " x " + item.descrip.trimmed(), print::style::small),
                           print::paragraph(balanceOf(line, item), print::style::small)}));
    return print::stack(std::move(items), 0);
}

print::Cell statusOf(const MaterialsLine& line)
{
    // Plant still on hire takes precedence over the stored status, which is then not shown at all.
    if (line.stillOnHire)
        return print::Cell("Still on hire").warning();
    return orders::statusText(line.order.status);
}

QString jobHeading(const Text<10>& projectNo)
{
    return projectNo.isBlank() ? "No job" : "Job " + projectNo.trimmed();
}

// The hire mark is taken from the one line passed in, the first of its run, and so speaks for the
// whole type.
QString typeHeading(const TableFolder& db, const MaterialsLine& line)
{
    const Text<3>& type = line.order.oType;
    return type.trimmed() + " " + getDescByOType(db, type).trimmed() + (line.hire ? " (Hire)" : "");
}

} // namespace

print::Document jobMaterialsReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                   const std::vector<MaterialsLine>& rows)
{
    // The seven columns are matched by position to the cells built for each order below, so the
    // two must change together.
    print::Table table({{"Order No. / Date", 38},
                        {"Vendor", 48},
                        {"Description"},
                        {"Required", 20},
                        {"Until", 20},
                        {"Status", 24},
                        {"Net Value", 26, print::Holds::sums}});
    for (const auto job : print::runsOf(rows, [](const MaterialsLine& line) { return line.order.projectNo; })) {
        table.beginGroup(jobHeading(job.front().order.projectNo));
        // Runs are taken within the job's own run, so the same type under two jobs makes two
        // groups with separate totals.
        for (const auto type : print::runsOf(job, [](const MaterialsLine& line) { return line.order.oType; })) {
            table.beginGroup(typeHeading(db, type.front()));
            for (const MaterialsLine& line : type) {
                const MaterialsOrder& order = line.order;
                // The order date is turned into text here because it shares a cell with the
                // number, so it needs the letterhead's date order. The required and until dates
                // have cells of their own and go in as they are.
                print::Table::Cells cells{orders::shownOrderNo(order.orderNo) + "\n" +
                                              order.date.toText(from.dateOrder),
                                          getVendorDesc(db, order.supplier) + "\n" + order.supplier.trimmed(),
                                          order.descrip,
                                          order.dateReqd,
                                          order.reqdUntil,
                                          statusOf(line),
                                          line.netTotal};
                // A cancelled order is there to be seen, and owes nothing.
                if (line.cancelled)
                    table.uncountedRow(std::move(cells));
                else
                    table.row(std::move(cells));
                // The items belong to the row just added, so this comes after it, for cancelled
                // orders as well. An order without items gets no block beneath it.
                if (!line.items.empty())
                    table.under(itemsOf(line), 1);
            }
            // The inner group closes first, then the job's, in the reverse of the order they were
            // opened.
            table.endGroup("Type total");
        }
        table.endGroup("Job total");
    }
    table.total("Total");
    return print::report({.from = from,
                          .title = "Job/Project Materials/Plant Report",
                          .reference = selectionOf(db, filters),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace borvantis::reports
