#pragma once

// What follows an order. Each row names its order by oType and orderNo, which is the order's code.

#include "platform/store/table_of.h"

namespace borvantis {

/// A note of goods received against an order.
struct Receipt {
    Text<10> code;    ///< receipt number, right-justified digits
    Text<10> orderNo; ///< the order's code
    Text<8> raisedBy;
    Date date;
    Text<10> supplier; ///< a BVTVEND code
    Memo comments;
    Text<1> status;
    bool flag = false;
    Text<3> oType;
};
extern const TableOf<Receipt> BVTRECP;
namespace tags {
extern const TagOf<Receipt> BVTRECP1; ///< code + oType + orderNo
extern const TagOf<Receipt> BVTRECP2; ///< oType + orderNo + code
} // namespace tags

/// One order item on a receipt note.
struct ReceiptLine {
    Text<10> recpNo;        ///< the receipt's code
    Text<3> itemNo;         ///< line number within the receipt
    Text<10> orderNo;       ///< the order's code
    Text<3> orderItem;      ///< the item's itemNo
    Number<10, 2> qty;      ///< quantity received
    Number<10, 2> returned; ///< quantity returned
    Text<20> retNo;         ///< return number
    Memo comments;
    bool flag = false;
    Text<3> oType;
};
extern const TableOf<ReceiptLine> BVTRDET;
namespace tags {
extern const TagOf<ReceiptLine> BVTRDET1; ///< recpNo + itemNo
extern const TagOf<ReceiptLine> BVTRDET2; ///< oType + orderNo + orderItem
} // namespace tags

/// A numbered follow-up call-off against an order item.
struct Exchange {
    Text<10> orderNo; ///< the order's code
    Text<3> oType;
    Text<3> itemNo; ///< the item's itemNo
    Text<3> exchNo; ///< exchange number within the item, three zero-filled digits
    Memo descrip;
    Date required;
    Number<10, 2> qty;
    Text<8> raisedBy;
    Date raisedDt;
    Text<30> contact;   ///< site contact
    Text<20> contactNo; ///< site contact's telephone or mobile number
    Memo comments;
    bool flag = false; ///< invoiced
    Number<10, 2> unitCost;
    bool fixedPrice = false;
    Number<10, 2> totalCost;
    Number<10, 2> received; ///< quantity received
    bool tbp = false;       ///< to be priced
    Memo delInstr;
};
extern const TableOf<Exchange> BVTODEX;
namespace tags {
extern const TagOf<Exchange> BVTODEX1; ///< oType + orderNo + itemNo + exchNo
} // namespace tags

/// An invoice against an order or one of its items.
struct OrderInvoice {
    Text<10> orderNo; ///< the order's code
    Text<3> oType;
    Text<3> orderItem; ///< the item's itemNo
    Text<30> invoiceNo;
    Date startDate; ///< start date of the invoiced period, or the invoice date
    Date endDate;   ///< end date of the invoiced period
    bool final = false;
    Memo comments;
    bool flag = false;
    Text<15> ticketNo;
    Text<30> exchangeNo;
};
extern const TableOf<OrderInvoice> BVTOINV;
namespace tags {
extern const TagOf<OrderInvoice> BVTOINV1; ///< oType + orderNo + orderItem + startDate
extern const TagOf<OrderInvoice> BVTOINV2; ///< oType + orderNo + startDate + orderItem
} // namespace tags

} // namespace borvantis
