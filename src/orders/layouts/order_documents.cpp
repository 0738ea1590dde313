/*
 * Lays out the printed order as a purchase order or a hire order. OrderPapers first gathers the
 * order, its type, items, names and total, with stand-by values where a lookup finds nothing.
 * orderDocument then picks the layout by the type's rental tick. Both layouts are built from the
 * same blocks for heading, parties, delivery, totals and signatures, and differ in the item table,
 * the dates and the wording. Nothing here writes to the database.
 */
#include "orders/layouts/order_documents.h"

#include "common/companions.h"
#include "common/decoders.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::orders {
namespace {

using namespace print;

const QString toBePriced = QStringLiteral("To be priced");
const QString toBeConfirmed = QStringLiteral("Price to be confirmed");

// The result is never empty: an order without items gets ten lines numbered "001" to "010", all
// marked to be priced. They exist only in the papers and are not stored.
std::vector<OrderItem> itemsOf(const Database& db, const Order& order)
{
    std::vector<OrderItem> items;
    for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code))
        items.push_back(item);
    if (items.empty()) // a form for the vendor to price, as for a reserved number
        for (int line = 1; line <= 10; ++line)
            items.push_back({.orderNo = order.code,
                             .itemNo = Text<3>(QString::number(line).rightJustified(3, '0')),
                             .oType = order.oType,
                             .tbp = true});
    return items;
}

// Price and the to-be-priced mark play no part, so the ten made-up lines count as blank although
// they are marked.
bool isBlankLine(const OrderItem& item)
{
    return item.qty.isZero() && item.descrip.isBlank();
}

/// A line to be priced on which the buyer has typed a price: the price is shown, and marked as still to be agreed.
bool awaitsConfirmation(const OrderItem& item)
{
    return item.tbp && !item.unitCost.isZero();
}

Cell priceOf(const OrderItem& item)
{
    // This test must come before the one for blank lines, or the made-up lines of an empty order
    // would lose their "To be priced". A marked line that has a price falls through and shows it.
    if (item.tbp && item.unitCost.isZero())
        return Cell(toBePriced).bold();
    if (isBlankLine(item))
        return Cell(QString());
    // A price of 1250 with the fixed tick prints as "1,250.00 fixed".
    return Cell(item.unitCost.toGrouped(2) + (item.fixedPrice ? " fixed" : ""));
}

// Empty for a line with no price yet, so that no zero is read as an amount. Otherwise it prints
// the total stored with the item and works out nothing anew.
Cell amountOf(const OrderItem& item)
{
    return (item.tbp && item.unitCost.isZero()) || isBlankLine(item) ? Cell(QString())
                                                                     : Cell(item.totalCost.toGrouped(2));
}

Cell quantityOf(const OrderItem& item)
{
    return isBlankLine(item) ? Cell(QString()) : Cell(item.qty.toGrouped(2));
}

Stationery stationeryOf(const OrderPapers& papers, const QString& usual, int copyNo)
{
    // A type is often named for what it orders ("Plant Hire"), but sometimes already as an order ("Material Order").
    const QString name = papers.type.descrip.trimmed();
    // "Plant Hire" becomes "Plant Hire Order", while "Material Order" stays as it is. A type with
    // no description, or one not on file, takes the usual title of the layout.
    const QString title = name.isEmpty() ? usual : name.endsWith("Order", Qt::CaseInsensitive) ? name : name + " Order";
    return {papers.firm, title, shownOrderNo(papers.order.orderNo), decodeMatlCopyNo(copyNo).trimmed(), {}};
}

// The address and contact details come from the order itself, so the paper shows what was recorded
// on it. Contact lines with nothing in them are left out.
Block parties(const OrderPapers& papers)
{
    const Order& order = papers.order;
    return beside({
        stack({party("Supplier", papers.vendorName, order.suppAddr.trimmed()),
               facts({{"Contact", order.suppCont.trimmed()},
                      {"Tel. No.", order.suppTelNo.trimmed()},
                      {"Mob. No.", order.suppMobNo.trimmed()},
                      {"Fax No.", order.suppFaxNo.trimmed()},
                      {"E-Mail", order.suppEmail.trimmed()}},
                     Blanks::leftOut, 20)}),
        section("Order", {facts({{"Order No.", Cell(shownOrderNo(order.orderNo)).bold()},
                                 {"Order Date", order.date},
                                 {"Your Quotation", order.quoteNo.trimmed()},
                                 {"Terms", termsText(order.terms)},
                                 {"Cost Code", order.costCode.trimmed()},
                                 {"Raised By", lines({papers.raisedBy, order.raisedTel.trimmed()}, ", ")}})}),
    });
}

// The caller supplies the dates, because a purchase order has one and a hire order two. They
// follow the site facts in the order given.
Block delivery(const OrderPapers& papers, std::vector<Fact> dates)
{
    const Order& order = papers.order;
    std::vector<Fact> site{{"Job", papers.job},
                           {"Project", order.descrip.trimmed()},
                           {"Site Contact", lines({order.contact.trimmed(), order.contactNo.trimmed()}, ", ")}};
    site.insert(site.end(), dates.begin(), dates.end());
    return stack({
        beside({section("Job and site", {facts(std::move(site))}),
                section("Deliver to", {paragraph(order.delAddr.trimmed())})}),
        section("Delivery instructions", {paragraph(order.delInstr.trimmed())}),
    });
}

/// The description, and what goes under it: the item's own notes and, on material orders, where it is fitted.
void describe(Table& table, const OrderItem& item, bool locations, int column)
{
    QStringList notes;
    if (awaitsConfirmation(item))
        notes << toBeConfirmed;
    if (locations && !item.location.isBlank())
        notes << "Location: " + item.location.trimmed();
    if (!item.comments.isBlank())
        notes << item.comments.trimmed();
    // The notes go under the row just added, so this has to be called straight after that row. The
    // column counts from zero: 2 is the description in both item tables and must change if a
    // column is put before it.
    table.under(paragraph(notes.join("\n"), style::small), column);
}

QString itemNumbers(const std::vector<const OrderItem*>& items)
{
    QStringList numbers;
    for (const OrderItem* item : items)
        numbers << item->itemNo.trimmed();
    return (numbers.size() == 1 ? "line " : "lines ") + numbers.join(", ");
}

/// The total says which lines it holds, so that a vendor can tell what is agreed: the lines whose prices are still
/// to be confirmed are counted apart, and those with no price yet are named as left out.
Block totals(const OrderPapers& papers, const QString& label)
{
    const bool hire = papers.type.rental;
    std::vector<const OrderItem*> confirming;
    std::vector<const OrderItem*> unpriced;
    Decimal agreed;
    Decimal unconfirmed;
    for (const OrderItem& item : papers.items) {
        // A blank line that is marked to be priced is kept, since it still asks the vendor for a
        // price.
        if (isBlankLine(item) && !item.tbp)
            continue;
        // Tested before the hire rule below, so a hire item without a rate is still counted as
        // unpriced.
        if (item.tbp && item.unitCost.isZero()) {
            unpriced.push_back(&item);
            continue;
        }
        // A running hire rate has no final amount, so it belongs in neither sum.
        if (hire && !item.fixedPrice)
            continue;
        if (item.tbp) {
            confirming.push_back(&item);
            unconfirmed += item.totalCost;
        } else {
            agreed += item.totalCost;
        }
    }
    std::vector<Fact> parts;
    // The split is printed only when some price awaits confirmation. Without one the net total
    // stands alone.
    if (!confirming.empty()) {
        parts.push_back({"Agreed prices", pounds(agreed)});
        parts.push_back({"To be confirmed", pounds(unconfirmed) + " on " + itemNumbers(confirming)});
    }
    // On a form with nothing but blank lines, naming all ten as left out would tell the vendor
    // nothing, so that part is dropped. The notice to confirm prices still appears.
    const bool blankForm = std::ranges::all_of(papers.items, isBlankLine);
    if (!unpriced.empty() && !blankForm)
        parts.push_back({"Not included", itemNumbers(unpriced) + ", to be priced"});

    const bool anyOpen = !confirming.empty() || !unpriced.empty();
    // A vendor must not read a line as agreed while the buyer still counts it open, nor look for marked lines
    // when it is the order as a whole that is still to be priced.
    const QString toConfirm =
        anyOpen ? "Lines marked \"To be priced\" or \"Price to be confirmed\" have no agreed price yet. Please "
                  "confirm the prices to the buyer before delivery."
                : "The prices on this order are still to be agreed. Please confirm them to the buyer before "
                  "delivery.";
    return stack({
        facts(std::move(parts), Blanks::leftOut, 40),
        keyFigure(label, pounds(papers.netTotal)),
        when(anyOpen || papers.order.tbp, notice(toConfirm)),
    });
}

Block raised(const OrderPapers& papers)
{
    return signatures(
        {{"Raised by", papers.raisedBy, papers.order.date}, {"Authorised for " + papers.firm.name.trimmed()}});
}

} // namespace

// A type that is not found becomes an empty one instead of stopping the print. The net total comes
// from netTotalOf and is not added up from the items here.
OrderPapers::OrderPapers(const Database& db, const Order& order, Date today)
    : db(db),
      order(order),
      type(db[BVTOTYP].by(tags::BVTOTYP1).find(order.oType).value_or(Stored<OrderType>{})),
      items(itemsOf(db, order)),
      vendorName(getVendorDesc(db, order.supplier).trimmed()),
      raisedBy(getFullUserNameByNameRef(db, order.raisedBy, false).trimmed()),
      job(order.projectNo.trimmed()),
      netTotal(netTotalOf(db, order.oType, order.code)),
      firm(letterheadOf(db, today))
{
    // A vendor or user without a name on file is printed by the code held on the order, so neither
    // place is left empty.
    if (vendorName.isEmpty())
        vendorName = order.supplier.trimmed();
    if (raisedBy.isEmpty())
        raisedBy = order.raisedBy.trimmed();
    // An empty job number is not looked up. A registered job prints as number and description,
    // such as "120 - New Depot", and an unknown one as its number alone.
    if (const auto registered = job.isEmpty() ? std::nullopt : findJob(db, order.projectNo))
        job = lines({job, registered->descrip}, " - ");
}

Document orderDocument(const OrderPapers& papers, int copyNo)
{
    return papers.type.rental ? rentalOrder(papers, copyNo) : materialOrder(papers, copyNo);
}

Document orderDocument(const Database& db, const Text<3>& oType, const Text<10>& code, int copyNo, Date today)
{
    // The order may have gone since the dialog was opened, so a missing one ends in a Failure that
    // names it by type and code, such as "PL/12", instead of an empty paper.
    const auto order = db[BVTORDR].by(tags::BVTORDR4).find(oType, code);
    if (!order)
        throw Failure("The order " + oType.trimmed() + "/" + code.trimmed() + " has been deleted");
    return orderDocument(OrderPapers(db, *order, today), copyNo);
}

Document materialOrder(const OrderPapers& papers, int copyNo)
{
    // Asked once for the whole order, since it depends on the order's type and not on the single
    // item.
    const bool locations = recordsLocations(papers.order.oType);
    Table items({{"Item", 12},
                 {"Qty", 18, Holds::figures},
                 {"Description"},
                 {"Required", 20},
                 {"Unit Price", 26, Holds::figures},
                 {"Amount", 26, Holds::figures}});
    for (const OrderItem& item : papers.items) {
        items.row(
            {item.itemNo, quantityOf(item), item.descrip.trimmed(), item.required, priceOf(item), amountOf(item)});
        describe(items, item, locations, 2);
    }
    return letter(stationeryOf(papers, "Purchase Order", copyNo),
                  {
                      parties(papers),
                      delivery(papers, {{"Date Required", papers.order.dateReqd}}),
                      items,
                      totals(papers, "Net total (excluding VAT)"),
                      raised(papers),
                  });
}

Document rentalOrder(const OrderPapers& papers, int copyNo)
{
    const Order& order = papers.order;
    Table items({{"Item", 12},
                 {"Qty", 16, Holds::figures},
                 {"Description"},
                 {"On Hire From", 22},
                 {"Return By", 22},
                 {"Rate", 26, Holds::figures},
                 {"Amount", 24, Holds::figures}});
    // Follows the same steps as the material order, but passes false for locations, so a hire item
    // never prints where it is fitted.
    for (const OrderItem& item : papers.items) {
        // An item with no end date shows "T.B.C.", but a blank line keeps an empty cell for the
        // vendor to fill.
        const Cell until = item.reqdUntil.isEmpty() && !isBlankLine(item) ? Cell("T.B.C.") : Cell(item.reqdUntil);
        // Items hired by the day or week are charged as they run: only fixed prices have an amount here.
        const Cell amount = item.fixedPrice ? amountOf(item) : Cell(QString());
        items.row({item.itemNo, quantityOf(item), item.descrip.trimmed(), item.required, until, priceOf(item), amount});
        describe(items, item, false, 2);
    }
    // The order's own return date is separate from those of its items, so it can read "T.B.C."
    // while an item has a date.
    const Cell returnBy = order.reqdUntil.isEmpty() ? Cell("T.B.C.") : Cell(order.reqdUntil);
    return letter(stationeryOf(papers, "Hire Order", copyNo),
                  {
                      parties(papers),
                      delivery(papers, {{"On Hire From", order.dateReqd}, {"Anticipated Return", returnBy}}),
                      items,
                      totals(papers, "Net total of fixed-price items (excluding VAT)"),
                      paragraph("Hire is charged at the rates shown until the plant is off-hired. Please quote the "
                                "order number on every delivery note, off-hire and invoice.",
                                style::small),
                      raised(papers),
                  });
}

} // namespace borvantis::orders
