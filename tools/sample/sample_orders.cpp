#include "common/colours.h"
#include "sample/sample_builder.h"

#include "goodsin/rules/exchanges.h"
#include "goodsin/rules/invoices.h"
#include "goodsin/rules/receipts.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "tables/orders.h"
#include "tables/vendors.h"
#include "vendors/rules/vendor_findings.h"

namespace borvantis::sample {

/// Material, plant hire and skip orders, each raised as the order form raises it and then given its items.
void Builder::writeOrders()
{
    Batch batch(*db_, {BVTORDR, BVTODET, BVTRECP, BVTRDET, BVTVEND, BVTOINV, BVTODEX}, 500);
    for (int i = 0; i < counts_.orders; ++i) {
        batch.step();
        const Stored<Order> order = raiseOrder(i);
        const bool hire = order.oType == Text<3>("PLT");
        for (int n = 0; n < shareOf(counts_.items, i, counts_.orders); ++n)
            addItem(order, n, hire);
        Stored<Order> valued = orders::storeNetTotal(*db_, order).value();
        if (i % 4 != 1 && order.dateReqd <= today_)
            receive(valued, i);
        else if (i % 4 == 1)
            valued = standWithoutNote(valued, i);
        const bool live = valued.status == "I" || valued.status == "A";
        if ((i % 3 == 0 || order.oType == Text<3>("SKP")) && order.dateReqd <= today_ && live)
            invoice(valued, i);
        if (i % 10 == 2)
            exchange(valued, i);
        if (i % 5000 == 4999)
            tell(QString("  %1 orders").arg(i + 1));
    }
    batch.finish();
}

Stored<Order> Builder::raiseOrder(int i)
{
    const Text<3> type = i % 4 == 3 ? "PLT" : i % 9 == 8 ? "SKP" : "MAT";
    const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.orders];
    const User& buyer = i % 2 ? siteManager_ : buyer_;
    Order order = orders::newOrder(*db_, type, std::min(today_, job.startDate.plusDays(dice_.between(5, 200))));
    order.code = orders::proposeOrderCode(*db_, type);
    order.projectNo = job.code;
    order.raisedBy = buyer.nameRef;
    order.raisedTel = "0117 496 0100";
    // Plant and skips come from hire firms, materials from merchants of one of the building materials.
    static const char* const merchants[] = {"AGG", "BLK", "CEM", "TIM", "STL", "DRN", "INS", "PLS"};
    const QString material = type == "PLT" ? "PLT" : type == "SKP" ? "SKP" : merchants[dice_.below(8)];
    const auto& sellers = vendorsOf_.at(material);
    const auto picked = static_cast<std::size_t>(dice_.below(static_cast<int>(sellers.size())));
    // One barred or under a red card is passed over for the next of the material, as the buyer would.
    for (std::size_t step = 0; step < sellers.size(); ++step) {
        order.supplier = sellers[(picked + step) % sellers.size()];
        const Vendor vendor = (*db_)[BVTVEND].by(tags::BVTVEND1).find(order.supplier).value();
        if (!vendors::refusalToOrder(vendor, vendorRedCard(*db_, order.supplier) == Card::red))
            break;
    }
    orders::copyVendorDetails(*db_, order);
    order.suppCont = "Sales Office";
    order.dateReqd = order.date.plusDays(dice_.between(2, 10));
    order.descrip = type == "PLT"   ? "Plant hire for " + QString(job.descrip)
                    : type == "SKP" ? QString("Skips for strip out")
                                    : "Materials for " + job.descrip;
    order.delAddr = job.location + "\r\n" + job.descrip;
    order.delInstr = "Please call the site manager 30 minutes before arrival.";
    order.contact = "Darren Morgan";
    order.contactNo = "07700 900123";
    order.costCode = "700";
    order.terms = i % 10 == 0 ? "C.O.D." : "INVOICE";
    order.tbp = i % 6 == 0;
    order.quoteNo = i % 3 == 0 ? QString("Q%1").arg(40000 + i) : QString();
    if (i % longEvery == 3) { // details at the full width of their columns
        order.contact = "Alexandra Montgomery-Fairweath";
        order.descrip = (order.descrip.trimmed() + ", delivered in phased loads to the plots of the second stage, as "
                                                   "the site manager calls them off")
                            .left(Text<100>::width);
    }
    if (type == "PLT")
        order.reqdUntil = order.dateReqd.plusDays(7 * dice_.between(1, 12));
    enforce(orders::orderChecks(*db_, order, orders::OrderAct::save));
    return std::get<Stored<Order>>(orders::addOrder(*db_, order, orders::OrderAct::save));
}

void Builder::addItem(const Stored<Order>& order, int n, bool hire)
{
    static const char* const goods[][2] = {{"Type 1 sub-base", "t"},
                                           {"Dense concrete blocks 100mm", "m2"},
                                           {"C32/40 ready-mix concrete", "m3"},
                                           {"C24 timber 47x150", "m"},
                                           {"A393 mesh sheets", "nr"},
                                           {"150mm uPVC pipe", "m"},
                                           {"100mm PIR board", "m2"},
                                           {"12.5mm plasterboard", "nr"},
                                           {"8 yard skip", "nr"}};
    static const char* const plant[][2] = {
        {"3 tonne dumper", "wk"}, {"Tower scaffold", "wk"}, {"Delivery and collection", "item"}};
    const auto& line = hire ? plant[n % 3] : order.oType == Text<3>("SKP") ? goods[8] : goods[dice_.below(8)];
    OrderItem item;
    item.orderNo = order.code;
    item.oType = order.oType;
    item.itemNo = QString::number(n + 1).rightJustified(3, '0');
    item.required = order.dateReqd;
    item.qty = Decimal(hire ? 1 : dice_.between(1, 60));
    item.descrip = QString(line[0]) + " (" + line[1] + ")";
    if (n == 0 && order.code.trimmed().toInt() % longEvery == 3)
        item.descrip = QString(line[0]) + ", to be delivered in two loads on the morning of the day required (" +
                       line[1] + ")\r\nCall off from the site office.";
    // On hire, only a fixed charge counts towards the order's value: the rest is paid by the week.
    item.fixedPrice = hire && n % 3 == 2;
    item.unitCost = pounds(dice_.between(150, 25000));
    item.reqdUntil = order.reqdUntil;
    if (orders::recordsLocations(order.oType))
        item.location = "Plot " + QString::number(1 + n);
    enforce(orders::itemChecks(item, order, hire));
    orders::addItem(*db_, item);
}

/// Three orders in four have been delivered, or for hire taken off hire, on one note booking every item. On one
/// material order in ten a line came short with one of its goods sent back, and on half of those the rest came on a
/// second note, one too many, which went back too, while on the others it is still to come. On one hire order in two
/// a line was hired again and later taken off hire again, and on one in four the first machine is still on hire.
void Builder::receive(const Stored<Order>& order, int i)
{
    const Stored<Receipt> first = raiseNote(
        order, order.dateReqd, i % 7 == 0 ? QString("Delivered late, driver waited for the forklift") : QString());
    const auto line = goodsin::linesOf(*db_, first.code).first();
    if (!line)
        return;
    if (goodsin::isReturnNote(*db_, order.oType)) {
        if (i % 16 == 7 && goodsin::linesOf(*db_, first.code).count() > 1) {
            goodsin::deleteLine(*db_, *line); // the first machine is still wanted on site
            return;
        }
        if (i % 8 != 3)
            return;
        ReceiptLine rehired = *line;
        rehired.returned = line->qty;
        rehired.retNo = QString("OH%1").arg(first.code.trimmed());
        goodsin::changeLine(*db_, *line, rehired);
        raiseNote(order, std::min(today_, order.dateReqd.plusDays(28)), QString("Off hire after the extension"));
        return;
    }
    if (i % 5 != 0 || line->qty < Decimal(2))
        return;
    ReceiptLine short_ = *line;
    short_.qty = Decimal(line->qty) - Decimal(1);
    short_.returned = 1;
    short_.retNo = QString("RN%1").arg(first.code.trimmed());
    goodsin::changeLine(*db_, *line, short_);
    if (i % 20 == 10)
        return; // the balance is still to come

    const Stored<Receipt> second =
        raiseNote(order, std::min(today_, order.dateReqd.plusDays(7)), QString("Balance of the order"));
    const auto rest = goodsin::linesOf(*db_, second.code).first();
    ReceiptLine over = *rest;
    over.qty = Decimal(rest->qty) + Decimal(1);
    over.returned = 1;
    over.retNo = QString("RN%1").arg(second.code.trimmed());
    goodsin::changeLine(*db_, *rest, over);
}

/// Of the orders with no note, some the buyer has marked delivered without one, and some have been cancelled, put on
/// hold or reserved; the rest are still to come.
Stored<Order> Builder::standWithoutNote(const Stored<Order>& order, int i)
{
    static constexpr const char* const statuses[] = {"A", "C", "H", "R", "I"};
    Order changed = order;
    changed.status = statuses[(i / 4) % 5];
    if (changed.status == order.status || (changed.status == "A" && order.dateReqd > today_))
        return order;
    return orders::saveOrder(*db_, {order, changed}).value();
}

/// A note for the order on that day, booking everything still outstanding on it.
Stored<Receipt> Builder::raiseNote(const Stored<Order>& order, Date on, const QString& comments)
{
    ++notes_;
    Receipt note{.code = Text<10>::rightJustified(QString::number(notes_)),
                 .raisedBy = order.raisedBy,
                 .date = on,
                 .supplier = order.supplier,
                 .comments = comments};
    // Numbered in turn here: the form's proposal looks for gaps below the highest, of which a new firm has none.
    const auto added = std::get<Stored<Receipt>>(goodsin::addReceipt(*db_, note, order));
    goodsin::addOutstandingLines(*db_, added);
    return added;
}

/// One order in three, and every skip order, has been invoiced: a material order against its value, once or in two
/// parts, a skip order by date with its ticket, and a hire order item by item for its first four weeks.
void Builder::invoice(const Order& order, int i)
{
    const auto number = [&](int part) { return QString("INV%1/%2").arg(40000 + i).arg(part); };
    const goodsin::InvoiceShape shape = goodsin::invoiceShapeOf(order.oType);
    if (shape == goodsin::InvoiceShape::material) {
        const Decimal value(order.netTotal);
        const Decimal first = i % 2 ? value.percent(60) : value;
        Decimal invoiced;
        for (const Decimal& part : i % 2 ? std::vector{first, value - first} : std::vector{first}) {
            OrderInvoice bill = goodsin::newInvoice(
                order, std::nullopt, std::min(today_, order.dateReqd.plusDays(invoiced.isZero() ? 14 : 42)));
            bill.invoiceNo = number(invoiced.isZero() ? 1 : 2);
            invoiced += part;
            bill.ticketNo = Text<15>(goodsin::amountText(part, "This Invoice Value"));
            bill.exchangeNo = Text<30>(goodsin::amountText(value - invoiced, "Balance"));
            bill.final = invoiced == value;
            goodsin::addInvoice(*db_, order, bill);
        }
        return;
    }
    if (shape == goodsin::InvoiceShape::byDate) {
        OrderInvoice bill = goodsin::newInvoice(order, std::nullopt, std::min(today_, order.dateReqd.plusDays(7)));
        bill.invoiceNo = number(1);
        bill.ticketNo = QString("T%1").arg(70000 + i);
        goodsin::addInvoice(*db_, order, bill);
        return;
    }
    for (const OrderItem& item : (*db_)[BVTODET].by(tags::BVTODET1).under(order.oType, order.code).toVector()) {
        OrderInvoice bill = goodsin::newInvoice(order, std::nullopt, order.dateReqd);
        bill.orderItem = item.itemNo;
        bill.endDate = order.dateReqd.plusDays(27);
        bill.invoiceNo = number(item.itemNo.trimmed().toInt());
        goodsin::addInvoice(*db_, order, bill);
    }
}

/// One order in ten has called off more of its first item, which the vendor has invoiced on every other.
void Builder::exchange(const Order& order, int i)
{
    const auto item = (*db_)[BVTODET].by(tags::BVTODET1).under(order.oType, order.code).first();
    if (!item)
        return;
    Exchange more = goodsin::newExchange(*db_, order, *item, std::nullopt, order.raisedBy, order.dateReqd);
    more.qty = Decimal(1 + i % 4);
    more.required = order.dateReqd.plusDays(14);
    more.totalCost = goodsin::exchangeTotal(more);
    more.tbp = i % 7 == 0;
    more.flag = i % 20 == 2;
    more.comments = i % 3 == 0 ? QString("As the first delivery") : QString();
    goodsin::raiseExchange(*db_, more);
}

} // namespace borvantis::sample
