/*
 * Builds the printed supplier lists as print documents. Each list function declares a table's
 * headings, adds one row per supplier in the order given and hands the table on, through
 * landscapeReport in all but the trades list and the labels. The cell texts that several lists
 * share come from nameAndCode, approvalOf and tradeLines, so a change to one of them shows in each
 * list that calls it. No state is kept between calls.
 */
#include "suppliers/layouts/supplier_lists.h"

#include "common/colours.h"
#include "common/lookups.h"
#include "common/text_functions.h"

namespace borvantis::suppliers {
namespace {

using print::Orientation;

print::Document landscapeReport(const print::Letterhead& from, const QString& title, print::Blocks body)
{
    return print::report({.from = from, .title = title, .orientation = Orientation::landscape}, std::move(body));
}

} // namespace

// Rebuilds the text from getSuppTrades line by line: blank lines go, trailing blanks are cut and
// the rest is joined with "\r\n" without a break at the end. "B02 Roofing  \r\n\r\nA01 Paving"
// becomes "B02 Roofing\r\nA01 Paving". A supplier without trades gives an empty string, which
// supplierLogs tests for.
QString tradeLines(const TableFolder& db, const Text<10>& supplier, const QString& ignoreCode)
{
    QStringList lines;
    for (QString line : getSuppTrades(db, supplier, ignoreCode).split('\n')) {
        // Splitting at "\n" leaves the "\r" of a "\r\n" pair on the line, so it is taken out
        // before the join adds its own.
        line.remove('\r');
        if (!line.trimmed().isEmpty())
            lines << withoutTrailingBlanks(line);
    }
    return lines.join("\r\n");
}

// The name in taxSeenBy alone decides: a date without a name still reads "Not Approved".
QString approvalOf(const Supplier& supplier, DateOrder order)
{
    return supplier.taxSeenBy.isBlank() ? "Not Approved"
                                        : supplier.taxSeenBy.trimmed() + " " + supplier.taxSeenDt.toText(order);
}

QString nameAndCode(const Supplier& supplier)
{
    return supplier.desc.trimmed() + "\n" + supplier.code.trimmed();
}

print::Document supplierList(const print::Letterhead& from, const QString& title, const std::vector<Supplier>& rows)
{
    // The cells of each row follow these headings by position, so a column added here needs its
    // cell at the same place in list.row.
    print::Table list({{"Supplier"},
                       {"Accounts / H.O. Address", 50},
                       {"Contact", 40},
                       {"Telephone", 32},
                       {"E-Mail", 44},
                       {"Approval", 34}});
    for (const Supplier& supplier : rows)
        list.row({nameAndCode(supplier), memoTrim(supplier.invAddress.str()),
                  supplier.contact.trimmed() + "\n" + supplier.contPos.trimmed(),
                  supplier.tfNo.trimmed() + "\n" + supplier.mobNo.trimmed(), supplier.email.trimmed(),
                  approvalOf(supplier, from.dateOrder)});
    return landscapeReport(from, title, {list});
}

print::Document supplierLogs(const print::Letterhead& from, const TableFolder& db, const QString& title,
                             const std::vector<Supplier>& rows, bool showTrades)
{
    // Each "Expiry" belongs to the column on its left, so such a pair has to be moved together,
    // here and in the row below.
    print::Table logs({{"Supplier"},
                       {"Public Liability", 30},
                       {"Expiry", 20},
                       {"Employers", 30},
                       {"Expiry", 20},
                       {"U.T.R.", 24},
                       {"Expiry", 20},
                       {"QA", 24},
                       {"Approval", 26},
                       {"Check", 18}});
    for (const Supplier& supplier : rows) {
        // The last cell is worked out from the public liability and tax expiry dates against the
        // letterhead's print date, so the same supplier can be marked differently on a later
        // printing.
        logs.row({nameAndCode(supplier), supplier.insurance.trimmed(), supplier.insurExp, supplier.emplIns.trimmed(),
                  supplier.emplExp, supplier.taxExmpt.trimmed(), supplier.taxExp,
                  supplier.qaStatus.trimmed() + " " + supplier.qaBy.trimmed() + "\n" +
                      supplier.qaRevw.toText(from.dateOrder),
                  approvalOf(supplier, from.dateOrder),
                  prnSupplierColor(supplier.insurExp, supplier.taxExp, from.printedOn)});
        const QString trades = tradeLines(db, supplier.code);
        // A supplier without trades gets no line under its row. The breaks turn into "; " to make
        // one running paragraph, as in "Trades/Skills: B02 Roofing; A01 Paving". The replacing is
        // done on a copy, since replace alters the string it is called on.
        if (showTrades && !trades.isEmpty())
            logs.under(
                print::paragraph("Trades/Skills: " + QString(trades).replace("\r\n", "; "), print::style::small));
    }
    return landscapeReport(from, title, {logs});
}

print::Document supplierTrades(const print::Letterhead& from, const TableFolder& db, const QString& title,
                               const std::vector<Supplier>& rows)
{
    print::Table list({{"Supplier", 70}, {"Default Cost Code", 50}, {"Trades/Skills"}});
    for (const Supplier& supplier : rows) {
        // A blank cost code leaves the cell empty and skips the lookup of its description.
        const QString defaultCode = supplier.costCode.isBlank() ? QString()
                                                                : supplier.costCode.trimmed() + " " +
                                                                      getCostCodeDesc(db, supplier.costCode).trimmed();
        list.row({nameAndCode(supplier), defaultCode, tradeLines(db, supplier.code)});
    }
    // No orientation is given here, so this list takes the layout's default, unlike the others.
    return print::report({.from = from, .title = title}, {list});
}

// The title's promise rests on the caller: neither the approval nor the age of the last order is
// tested here, and each row given is printed.
print::Document lastOrders(const print::Letterhead& from, const TableFolder& db, const std::vector<LastOrder>& rows)
{
    print::Table list({{"Supplier"},
                       {"Contact", 40},
                       {"Telephone", 30},
                       {"Last Order", 22},
                       {"Contract/Order", 40},
                       {"Trades/Skills", 60}});
    for (const LastOrder& row : rows)
        list.row({nameAndCode(row.supplier), row.supplier.contact.trimmed(), row.supplier.tfNo.trimmed(), row.lastDate,
                  row.lastContract.trimmed(), tradeLines(db, row.supplier.code)});
    return landscapeReport(from, "Last Orders - Approved Suppliers without an Order for a Year", {list});
}

print::Document suppliersOfTradeList(const print::Letterhead& from, const QString& title,
                                     const std::vector<Stored<Supplier>>& rows)
{
    print::Table list(
        {{"Supplier"}, {"Contact", 40}, {"Telephone", 30}, {"Mobile", 30}, {"Post Town", 34}, {"Approval", 34}});
    // A stored row is read here as a plain Supplier, so the same cell helpers serve. The post town
    // is picked out of the accounts address by its place there, not read from a field of its own.
    for (const Supplier& supplier : rows)
        list.row({nameAndCode(supplier), supplier.contact.trimmed(), supplier.tfNo.trimmed(), supplier.mobNo.trimmed(),
                  lastLineBarOne(supplier.invAddress.str()), approvalOf(supplier, from.dateOrder)});
    return landscapeReport(from, title, {list});
}

print::Document addressLabels(const QStringList& texts)
{
    return print::labels("Supplier Labels", texts);
}

} // namespace borvantis::suppliers
