#include "tables/orders.h"

namespace borvantis {

const TagOf<OrderType> tags::BVTOTYP1 = tag("BVTOTYP1", &OrderType::code);

const TableOf<OrderType> BVTOTYP{
    "BVTOTYP",
    {
        column("CODE", &OrderType::code),
        column("DESCRIP", &OrderType::descrip),
        column("RENTAL", &OrderType::rental),
        column("COMMENTS", &OrderType::comments),
        column("FLAG", &OrderType::flag),
        column("SUPPLIER", &OrderType::supplier).since("1.11"),
    },
    {
        tags::BVTOTYP1,
    },
};

const TagOf<Order> tags::BVTORDR1 = tag("BVTORDR1", &Order::code);
const TagOf<Order> tags::BVTORDR2 = tag("BVTORDR2", &Order::orderNo);
const TagOf<Order> tags::BVTORDR3 = tag("BVTORDR3", &Order::projectNo, &Order::oType, &Order::code).since("1.08");
const TagOf<Order> tags::BVTORDR4 = tag("BVTORDR4", &Order::oType, &Order::code);
const TagOf<Order> tags::BVTORDR5 = tag("BVTORDR5", &Order::supplier, &Order::oType, &Order::code).since("1.08");
const TagOf<Order> tags::BVTORDR6 = tag("BVTORDR6", &Order::date, &Order::oType, &Order::code).since("1.08");
const TagOf<Order> tags::BVTORDR7 = tag("BVTORDR7", &Order::status, &Order::oType, &Order::code).since("1.08");
const TagOf<Order> tags::BVTORDR8 = tag("BVTORDR8", &Order::raisedBy, &Order::oType, &Order::code).since("1.10");
const TagOf<Order> tags::BVTORDR9 = tag("BVTORDR9", &Order::quoteNo, &Order::oType, &Order::code).since("1.10");

const TableOf<Order> BVTORDR{
    "BVTORDR",
    {
        column("CODE", &Order::code),
        column("ORDERNO", &Order::orderNo).widened("1.17", 20),
        column("PROJECTNO", &Order::projectNo),
        column("RAISEDBY", &Order::raisedBy),
        column("RAISEDTEL", &Order::raisedTel),
        column("DATE", &Order::date),
        column("DATEREQD", &Order::dateReqd),
        column("OTYPE", &Order::oType),
        column("SUPPLIER", &Order::supplier),
        column("SUPPADDR", &Order::suppAddr),
        column("SUPPTELNO", &Order::suppTelNo),
        column("SUPPFAXNO", &Order::suppFaxNo),
        column("SUPPMOBNO", &Order::suppMobNo),
        column("SUPPCONT", &Order::suppCont),
        column("SUPPEMAIL", &Order::suppEmail),
        column("DESCRIP", &Order::descrip),
        column("PRNORDER", &Order::prnOrder),
        column("COMMENTS", &Order::comments),
        column("CONTACT", &Order::contact),
        column("CONTACTNO", &Order::contactNo),
        column("DELADDR", &Order::delAddr),
        column("DELINSTR", &Order::delInstr),
        column("COSTCODE", &Order::costCode),
        column("TERMS", &Order::terms),
        column("STATUS", &Order::status),
        column("FLAG", &Order::flag),
        column("CONTREVW", &Order::contRevw).since("1.07"),
        column("REVWMTCH", &Order::revwMtch).since("1.07"),
        column("REVWBY", &Order::revwBy).since("1.07"),
        column("REVWDATE", &Order::revwDate).since("1.07"),
        column("REVWCOMM", &Order::revwComm).since("1.07"),
        column("NETTOTAL", &Order::netTotal).since("1.09"),
        column("REQDUNTIL", &Order::reqdUntil).since("1.09"),
        column("TBP", &Order::tbp).since("1.09"),
        column("QUOTENO", &Order::quoteNo).since("1.10"),
    },
    {
        tags::BVTORDR1,
        tags::BVTORDR2,
        tag("BVTORDR3", &Order::projectNo, &Order::code).until("1.08"),
        tags::BVTORDR3,
        tags::BVTORDR4,
        tag("BVTORDR5", &Order::supplier, &Order::code).until("1.08"),
        tags::BVTORDR5,
        tag("BVTORDR6", &Order::date, &Order::code).until("1.08"),
        tags::BVTORDR6,
        tag("BVTORDR7", &Order::status, &Order::code).until("1.08"),
        tags::BVTORDR7,
        tags::BVTORDR8,
        tags::BVTORDR9,
    },
};

const TagOf<OrderItem> tags::BVTODET1 =
    tag("BVTODET1", &OrderItem::oType, &OrderItem::orderNo, &OrderItem::itemNo).since("1.08");

const TableOf<OrderItem> BVTODET{
    "BVTODET",
    {
        column("ORDERNO", &OrderItem::orderNo),
        column("ITEMNO", &OrderItem::itemNo),
        column("REQUIRED", &OrderItem::required),
        column("QTY", &OrderItem::qty),
        column("DESCRIP", &OrderItem::descrip),
        column("UNITCOST", &OrderItem::unitCost),
        column("FIXEDPRICE", &OrderItem::fixedPrice),
        column("TOTALCOST", &OrderItem::totalCost),
        column("RECEIVED", &OrderItem::received),
        column("COMMENTS", &OrderItem::comments),
        column("FLAG", &OrderItem::flag),
        column("OTYPE", &OrderItem::oType).since("1.08"),
        column("REQDUNTIL", &OrderItem::reqdUntil).since("1.09"),
        column("TBP", &OrderItem::tbp).since("1.09"),
        column("LOCATION", &OrderItem::location).since("1.42"),
    },
    {
        tag("BVTODET1", &OrderItem::orderNo, &OrderItem::itemNo).until("1.08"),
        tags::BVTODET1,
    },
};

} // namespace borvantis
