/*
 * Fills the test tables with order types, vendors, orders, items and receipts that fit together,
 * and reads delivery addresses back with a separate program. Each record takes its linking fields
 * from the order it is given, and derived values come from the same rules in orders:: that the
 * program uses. addOrder() names the supplier and cost code that addUsualOrderTypes() adds, so
 * that one has to run first if they are to be found in the tables.
 */
#include "support/orders/order_book.h"

#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "tables/suppliers.h"

#include <QProcess>

namespace borvantis::test {

void addUsualOrderTypes(TableFolder& db)
{
    add(db, BVTOTYP, {.code = "M", .descrip = "Materials"});
    add(db, BVTOTYP, {.code = "P", .descrip = "Plant Hire", .rental = true, .flag = true});
    addVendor(db, "BUILDBASE", "Buildbase Ltd");
    add(db, BVTCCOD, {.code = "ELE", .descrip = "Electrical Installations"});
}

Stored<Vendor> addVendor(TableFolder& db, const QString& code, const QString& name)
{
    Vendor vendor{.code = code, .desc = name};
    vendor.invAddress = "1 Trade Park\r\nBristol\r\nBS1 1AA";
    vendor.tfNo = "0117 900 1000";
    vendor.faxNo = "0117 900 1001";
    vendor.mobNo = "07700 900100";
    vendor.email = "orders@" + code.toLower() + ".example";
    return add(db, BVTVEND, vendor);
}

Stored<Order> addOrder(TableFolder& db, const QString& oType, int code)
{
    Order order{.code = number(code),
                .projectNo = number(1001),
                .raisedBy = "ANN",
                .date = Date(2026, 6, 1),
                .dateReqd = Date(2026, 6, 10),
                .oType = oType,
                .supplier = "BUILDBASE",
                .status = "I"};
    // Must precede the full reference, which is built from the cost code among others. For types
    // that take none, the field stays empty.
    if (orders::takesCostCode(order.oType))
        order.costCode = "ELE";
    order.orderNo = orders::fullReference(order.oType, order.code, order.projectNo, order.costCode);
    // Done before add(), so that the stored order already holds the vendor's details.
    orders::copyVendorDetails(db, order);
    return add(db, BVTORDR, order);
}

Stored<OrderItem> addItem(TableFolder& db, const Order& order, const QString& itemNo, Decimal qty, Decimal unitCost,
                          bool fixedPrice)
{
    OrderItem item{.orderNo = order.code,
                   .itemNo = itemNo,
                   .required = order.dateReqd,
                   .qty = qty,
                   .unitCost = unitCost,
                   .fixedPrice = fixedPrice,
                   .oType = order.oType};
    item.descrip = "Item " + itemNo;
    // Worked out from the same quantity, price and fixed-price mark as the item holds, so the
    // stored total agrees with them.
    item.totalCost = orders::PricedLine{qty, unitCost, fixedPrice}.total();
    return add(db, BVTODET, item);
}

Stored<ReceiptLine> addReceipt(TableFolder& db, const Order& order, const QString& recpNo, Date date,
                               const QString& item, Decimal qty, Decimal returned)
{
    // Each call adds a receipt as well as its line, so a second call with the same number adds a
    // second receipt. Both records justify the number alike, which keeps them matching.
    add(db, BVTRECP,
        {.code = Text<10>::rightJustified(recpNo), .orderNo = order.code, .date = date, .oType = order.oType});
    return add(db, BVTRDET,
               {.recpNo = Text<10>::rightJustified(recpNo),
                .itemNo = "001",
                .orderNo = order.code,
                .orderItem = item,
                .qty = qty,
                .returned = returned,
                .oType = order.oType});
}

QStringList deliveryAddressesRead(const QString& table)
{
    QProcess reader;
    // repr() writes line ends inside an address as escapes, so each record stays on one line and
    // the split below yields one entry for each. -Xutf8 makes Python print the UTF-8 that is
    // decoded there.
    reader.start("/usr/bin/python3",
                 {"-Xutf8", "-c",
                  "import dbfread, sys\nfor row in dbfread.DBF(sys.argv[1]): print(row['CODE'].strip(), "
                  "repr(row['DELADDR']))",
                  table});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace borvantis::test
