/*
 * Prints outstanding contract balances as one streamed table whose columns and grouping depend on
 * the chosen sort. A shared listing object makes both the column headings and the cells, so that
 * the two follow the same choices. The table calls back for its rows whenever it is set; the
 * callback therefore owns the rows and the listing through shared pointers and refers to the
 * database, which has to stay alive. Grouped sorts rely on rows with the same supplier or job
 * standing together.
 */
#include "reports/layouts/liabilities.h"

#include "common/companions.h"
#include "common/lookups.h"
#include "reports/layouts/party_names.h"
#include "reports/layouts/selection.h"

#include <memory>

namespace borvantis::reports {
namespace {

using print::Holds;

QString selectionOf(const TableFolder& db, const Filters& filters)
{
    return selectionLine({
        jobPart(filters),
        supplierPart(db, filters),
        filters.finYear.isBlank() ? "All financial years" : "Financial year " + filters.finYear.str(),
        "Over " + print::pounds(filters.minimum),
        filters.ticks[includeUnapproved] ? "Pending variations included" : "Approved variations only",
    });
}

// The default serves the sort by job, just as the last branch of the row callback does.
QString titleOf(int sort)
{
    switch (sort) {
    case byOrderNo: return "Outstanding Liabilities by Order No.";
    case bySupplier: return "Outstanding Liabilities by Supplier";
    default: return "Outstanding Liabilities by Job";
    }
}

/// The cells of each contract, for the order chosen.
class Listing {
public:
    // The sort and the pending choice are fixed here, once, so that the headings and every later
    // row are built from the same answers.
    Listing(const TableFolder& db, const Filters& filters)
        : suppliers_(db, getSupplierDesc), sort_(filters.option), pending_(filters.ticks[includeUnapproved])
    {}

    // Cells must come in the same number and order as in columns(). By job without pending
    // variations both give 8; by order number with them both give 10, the job and the pending
    // value being added.
    void add(print::Table& table, const Liability& row)
    {
        const Contract& contract = row.contract;
        print::Table::Cells cells{contract.contractNo};
        // When sorted by job the group heading already names it, so the cell is dropped here and
        // in columns().
        if (sort_ != byJobNo)
            cells.emplace_back(contract.projectNo);
        // Under a supplier's heading the name would repeat on each line, so the works take the
        // cell; otherwise they go in as a note to the supplier.
        if (sort_ == bySupplier)
            cells.emplace_back(contract.descrip);
        else
            cells.emplace_back(print::Cell(suppliers_.of(contract.supplier) + " (" + contract.supplier.trimmed() + ")")
                                   .withNote(contract.descrip.trimmed()));
        cells.insert(cells.end(), {Decimal(contract.letValue), Decimal(contract.appValue)});
        if (pending_)
            cells.emplace_back(Decimal(contract.pndValue));
        cells.insert(cells.end(), {Decimal(contract.appPay), row.discounts, Decimal(contract.retValue),
                                   print::Cell(row.outstanding).bold()});
        // The row goes in first, because the "Not approved" label below is placed under it.
        table.row(std::move(cells));
        // Unapproved contracts are owed too, but the reader should see which they are.
        if (contract.approvedBy.isBlank())
            table.under(print::paragraph("Not approved", print::style::label), 1);
    }

    // Mirrors the conditions in add(): the job, works and pending columns depend on the same two
    // members.
    std::vector<print::TableColumn> columns() const
    {
        std::vector<print::TableColumn> columns{{"Order No.", 38}};
        if (sort_ != byJobNo)
            columns.push_back({"Job", 15});
        columns.push_back({sort_ == bySupplier ? "Works" : "Subcontractor / Works"});
        columns.push_back({"Let Value", 24, Holds::sums});
        columns.push_back({"Approved Var.", 24, Holds::sums});
        if (pending_)
            columns.push_back({"Pending Var.", 24, Holds::sums});
        columns.push_back({"Paid (net)", 24, Holds::sums});
        columns.push_back({"Discount", 20, Holds::sums});
        columns.push_back({"Retention Held", 22, Holds::sums});
        columns.push_back({"Outstanding", 26, Holds::sums});
        return columns;
    }

    // Uses the same store of names as add(), so a supplier looked up for a heading is not looked
    // up again. The reference stays valid as more names are added, since a map does not move its
    // entries.
    const QString& supplierName(const Text<10>& supplier) { return suppliers_.of(supplier); }

private:
    PartyNames suppliers_;
    int sort_;
    bool pending_;
};

QString jobHeading(const JobRegister& jobs, const Text<10>& projectNo)
{
    QString heading = projectNo.isBlank() ? "No job" : "Job " + projectNo.trimmed();
    // Without a job register the year stays empty and the heading gives just the job. A job with a
    // blank year is treated alike.
    const QString year = jobs.isPresent() ? jobs.prnEnqFinYear(projectNo).trimmed() : QString();
    if (!year.isEmpty())
        heading += " · Financial year " + year;
    return heading;
}

} // namespace

print::Document liabilities(const print::Letterhead& from, const Database& db, const Filters& filters,
                            std::vector<Liability> rows)
{
    // A whole firm's contracts run to thousands of pages: the rows are listed again each time the table is set, and
    // the document keeps them.
    const auto held = std::make_shared<const std::vector<Liability>>(std::move(rows));
    const auto listing = std::make_shared<Listing>(db, filters);
    // Copied out so that the callback below does not hold on to `filters`, which belongs to the
    // caller and may be gone when the table is next set.
    const int sort = filters.option;
    // Can run more than once, so it leaves the rows unchanged and starts from the first each time.
    // The names found in one run stay in the listing for the next.
    const auto list = [held, listing, sort, &db](print::Table& table) {
        // The flat list opens no groups, so its one total is the final one.
        if (sort == byOrderNo) {
            for (const Liability& row : *held)
                listing->add(table, row);
        } else if (sort == bySupplier) {
            for (const auto run : print::runsOf(*held, [](const Liability& row) { return row.contract.supplier; })) {
                const Text<10>& supplier = run.front().contract.supplier;
                table.beginGroup(supplier.trimmed() + " " + listing->supplierName(supplier));
                for (const Liability& row : run)
                    listing->add(table, row);
                table.endGroup("Supplier total");
            }
        } else {
            // Made just for the sort by job, the one that shows financial years, and made anew
            // each time the table is set.
            const JobRegister jobs(db);
            for (const auto run : print::runsOf(*held, [](const Liability& row) { return row.contract.projectNo; })) {
                const Text<10>& job = run.front().contract.projectNo;
                table.beginGroup(jobHeading(jobs, job));
                for (const Liability& row : run)
                    listing->add(table, row);
                table.endGroup("Job total");
            }
        }
        table.total("Total outstanding");
    };
    // The columns are worked out now, while the rows are left to the callback.
    return print::report({.from = from,
                          .title = titleOf(filters.option),
                          .reference = selectionOf(db, filters),
                          .orientation = print::Orientation::landscape},
                         {print::Table::streamed(listing->columns(), {}, list)});
}

} // namespace borvantis::reports
