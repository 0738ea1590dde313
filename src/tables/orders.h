#pragma once

// An order is identified by its type and its code together: two types may use the same code. The tables that hang on
// an order hold those two in oType and orderNo, never the reference that users see.

#include "platform/store/table_of.h"

namespace borvantis {

/// A type of material or plant order.
struct OrderType {
    Text<3> code;
    Text<30> descrip;
    bool rental = false; ///< hire type: items are hired and returned
    Memo comments;
    bool flag = false; ///< orders of the type print a third (accounts) copy
    Text<10> supplier; ///< a BVTVEND code
};
extern const TableOf<OrderType> BVTOTYP;
namespace tags {
extern const TagOf<OrderType> BVTOTYP1; ///< code
} // namespace tags

/// A material or plant order.
struct Order {
    Text<10> code;    ///< order number within its type, right-justified digits
    Text<24> orderNo; ///< full reference shown to users
    Text<10> projectNo;
    Text<8> raisedBy;
    Text<20> raisedTel; ///< raiser's telephone or mobile number
    Date date;
    Date dateReqd;
    Text<3> oType;      ///< a BVTOTYP code
    Text<10> supplier;  ///< a BVTVEND code
    Memo suppAddr;      ///< vendor's address
    Text<20> suppTelNo; ///< vendor's telephone number
    Text<20> suppFaxNo; ///< vendor's fax number
    Text<20> suppMobNo; ///< vendor's mobile number
    Text<30> suppCont;  ///< vendor's contact
    Text<50> suppEmail; ///< vendor's e-mail address
    Text<100> descrip;
    bool prnOrder = false;
    Memo comments;
    Text<30> contact;   ///< site contact
    Text<20> contactNo; ///< site contact's telephone or mobile number
    Memo delAddr;
    Memo delInstr;
    Text<3> costCode; ///< a BVTCCOD code
    Text<10> terms;   ///< payment terms code
    Text<1> status;
    bool flag = false;
    bool contRevw = false; ///< a contract review has been made
    bool revwMtch = false; ///< the order matches the job specification
    Text<8> revwBy;        ///< user who made the review
    Date revwDate;         ///< date of the review
    Memo revwComm;
    Number<12, 2> netTotal;
    Date reqdUntil;   ///< anticipated return date
    bool tbp = false; ///< to be priced
    Text<30> quoteNo; ///< vendor's quotation number
};
extern const TableOf<Order> BVTORDR;
namespace tags {
extern const TagOf<Order> BVTORDR1; ///< code
extern const TagOf<Order> BVTORDR2; ///< orderNo
extern const TagOf<Order> BVTORDR3; ///< projectNo + oType + code
extern const TagOf<Order> BVTORDR4; ///< oType + code
extern const TagOf<Order> BVTORDR5; ///< supplier + oType + code
extern const TagOf<Order> BVTORDR6; ///< date + oType + code
extern const TagOf<Order> BVTORDR7; ///< status + oType + code
extern const TagOf<Order> BVTORDR8; ///< raisedBy + oType + code
extern const TagOf<Order> BVTORDR9; ///< quoteNo + oType + code
} // namespace tags

struct OrderItem {
    Text<10> orderNo; ///< the order's code
    Text<3> itemNo;   ///< item number within the order, three zero-filled digits
    Date required;
    Number<10, 2> qty;
    Memo descrip;
    Number<10, 2> unitCost;
    bool fixedPrice = false;
    Number<10, 2> totalCost;
    Number<10, 2> received; ///< quantity received
    Memo comments;
    bool flag = false;
    Text<3> oType;
    Date reqdUntil;   ///< anticipated return date
    bool tbp = false; ///< to be priced
    Text<50> location;
};
extern const TableOf<OrderItem> BVTODET;
namespace tags {
extern const TagOf<OrderItem> BVTODET1; ///< oType + orderNo + itemNo
} // namespace tags

} // namespace borvantis
