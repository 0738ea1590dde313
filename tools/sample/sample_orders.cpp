#include "sample/sample_builder.h"

#include "goodsin/rules/receipts.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "tables/orders.h"

namespace borvantis::sample {

/// Material, plant hire and skip orders, each raised as the order form raises it and then given its items.
void Builder::writeOrders()
{
    Batch batch(*db_, {BVTORDR, BVTODET, BVTRECP, BVTRDET, BVTVEND}, 500);
    for (int i = 0; i < counts_.orders; ++i) {
        batch.step();
        const Stored<Order> order = raiseOrder(i);
        const bool hire = order.oType == Text<3>("PLT");
        for (int n = 0; n < shareOf(counts_.items, i, counts_.orders); ++n)
            addItem(order, n, hire);
        orders::storeNetTotal(*db_, order);
        if (i % 4 != 1 && order.dateReqd <= today_)
            receive(order, i);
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
    order.supplier = sellers[static_cast<std::size_t>(dice_.below(static_cast<int>(sellers.size())))];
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
/// material order in ten a line came short with one of its goods sent back, and the rest came on a second note, one
/// too many, which went back too; on one hire order in two a line was hired again and later taken off hire again.
void Builder::receive(const Stored<Order>& order, int i)
{
    const Stored<Receipt> first = raiseNote(
        order, order.dateReqd, i % 7 == 0 ? QString("Delivered late, driver waited for the forklift") : QString());
    const auto line = goodsin::linesOf(*db_, first.code).first();
    if (!line)
        return;
    if (goodsin::isReturnNote(*db_, order.oType)) {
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

    const Stored<Receipt> second =
        raiseNote(order, std::min(today_, order.dateReqd.plusDays(7)), QString("Balance of the order"));
    const auto rest = goodsin::linesOf(*db_, second.code).first();
    ReceiptLine over = *rest;
    over.qty = Decimal(rest->qty) + Decimal(1);
    over.returned = 1;
    over.retNo = QString("RN%1").arg(second.code.trimmed());
    goodsin::changeLine(*db_, *rest, over);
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

} // namespace borvantis::sample
