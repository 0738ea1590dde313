/*
 * Ties the stored columns of receipts, receipt lines, exchanges and order invoices to struct
 * members, and lists the tags that order their rows. The since and until marks let one definition
 * describe the table at several structure versions. The tags of the current structure are named
 * constants, defined ahead of the table that lists them because objects in one source file are
 * initialised from top to bottom.
 */
#include "tables/receipts.h"

namespace borvantis {

// The mark 1.08 is that of the OTYPE column below: a key cannot exist before all of its columns
// do.
const TagOf<Receipt> tags::BVTRECP1 = tag("BVTRECP1", &Receipt::code, &Receipt::oType, &Receipt::orderNo).since("1.08");
const TagOf<Receipt> tags::BVTRECP2 = tag("BVTRECP2", &Receipt::oType, &Receipt::orderNo, &Receipt::code).since("1.08");

// Both tag names occur twice, with ranges that meet at 1.08. A structure at 1.07 has the keys
// without oType, one at 1.08 those with it. Only the later pair has constants, so other code
// cannot pick an old key by name.
const TableOf<Receipt> BVTRECP{
    "BVTRECP",
    {
        column("CODE", &Receipt::code),
        column("ORDERNO", &Receipt::orderNo),
        column("RAISEDBY", &Receipt::raisedBy),
        column("DATE", &Receipt::date),
        column("SUPPLIER", &Receipt::supplier),
        column("COMMENTS", &Receipt::comments),
        column("STATUS", &Receipt::status),
        column("FLAG", &Receipt::flag),
        column("OTYPE", &Receipt::oType).since("1.08"),
    },
    {
        tag("BVTRECP1", &Receipt::code, &Receipt::orderNo).until("1.08"),
        tags::BVTRECP1,
        tag("BVTRECP2", &Receipt::orderNo, &Receipt::code).until("1.08"),
        tags::BVTRECP2,
    },
};

const TagOf<ReceiptLine> tags::BVTRDET1 = tag("BVTRDET1", &ReceiptLine::recpNo, &ReceiptLine::itemNo);
const TagOf<ReceiptLine> tags::BVTRDET2 =
    tag("BVTRDET2", &ReceiptLine::oType, &ReceiptLine::orderNo, &ReceiptLine::orderItem).since("1.12");

// BVTRDET2 has had three keys: orderNo + orderItem until 1.08, then oType + orderNo + itemNo, and
// from 1.12 oType + orderNo + orderItem. At 1.10 it therefore ends in the receipt's line number,
// not the order's item. Keep the ranges adjoining, so that one version never has two tags of this
// name.
const TableOf<ReceiptLine> BVTRDET{
    "BVTRDET",
    {
        column("RECPNO", &ReceiptLine::recpNo),
        column("ITEMNO", &ReceiptLine::itemNo),
        column("ORDERNO", &ReceiptLine::orderNo),
        column("ORDERITEM", &ReceiptLine::orderItem),
        column("QTY", &ReceiptLine::qty),
        column("RETURNED", &ReceiptLine::returned),
        column("RETNO", &ReceiptLine::retNo),
        column("COMMENTS", &ReceiptLine::comments),
        column("FLAG", &ReceiptLine::flag),
        column("OTYPE", &ReceiptLine::oType).since("1.08"),
    },
    {
        tags::BVTRDET1,
        tag("BVTRDET2", &ReceiptLine::orderNo, &ReceiptLine::orderItem).until("1.08"),
        tag("BVTRDET2", &ReceiptLine::oType, &ReceiptLine::orderNo, &ReceiptLine::itemNo).since("1.08").until("1.12"),
        tags::BVTRDET2,
    },
};

// Text order is number order here because exchNo is zero-filled: "002" comes before "010", while a
// bare "2" would come after "10".
const TagOf<Exchange> tags::BVTODEX1 =
    tag("BVTODEX1", &Exchange::oType, &Exchange::orderNo, &Exchange::itemNo, &Exchange::exchNo);

// The schema brings this table in at 1.35, so unmarked columns date from then. The five marked
// 1.36 and DELINSTR at 1.37 are absent from earlier structures.
const TableOf<Exchange> BVTODEX{
    "BVTODEX",
    {
        column("ORDERNO", &Exchange::orderNo),
        column("OTYPE", &Exchange::oType),
        column("ITEMNO", &Exchange::itemNo),
        column("EXCHNO", &Exchange::exchNo),
        column("DESCRIP", &Exchange::descrip),
        column("REQUIRED", &Exchange::required),
        column("QTY", &Exchange::qty),
        column("RAISEDBY", &Exchange::raisedBy),
        column("RAISEDDT", &Exchange::raisedDt),
        column("CONTACT", &Exchange::contact),
        column("CONTACTNO", &Exchange::contactNo),
        column("COMMENTS", &Exchange::comments),
        column("FLAG", &Exchange::flag),
        column("UNITCOST", &Exchange::unitCost).since("1.36"),
        column("FIXEDPRICE", &Exchange::fixedPrice).since("1.36"),
        column("TOTALCOST", &Exchange::totalCost).since("1.36"),
        column("RECEIVED", &Exchange::received).since("1.36"),
        column("TBP", &Exchange::tbp).since("1.36"),
        column("DELINSTR", &Exchange::delInstr).since("1.37"),
    },
    {
        tags::BVTODEX1,
    },
};

const TagOf<OrderInvoice> tags::BVTOINV1 =
    tag("BVTOINV1", &OrderInvoice::oType, &OrderInvoice::orderNo, &OrderInvoice::orderItem, &OrderInvoice::startDate);
// Same parts as BVTOINV1 with the last two swapped: this one runs through an order by date across
// its items, the other item by item.
const TagOf<OrderInvoice> tags::BVTOINV2 =
    tag("BVTOINV2", &OrderInvoice::oType, &OrderInvoice::orderNo, &OrderInvoice::startDate, &OrderInvoice::orderItem);

const TableOf<OrderInvoice> BVTOINV{
    "BVTOINV",
    {
        column("ORDERNO", &OrderInvoice::orderNo),
        column("OTYPE", &OrderInvoice::oType),
        column("ORDERITEM", &OrderInvoice::orderItem),
        column("INVOICENO", &OrderInvoice::invoiceNo),
        column("STARTDATE", &OrderInvoice::startDate),
        column("ENDDATE", &OrderInvoice::endDate),
        column("FINAL", &OrderInvoice::final),
        column("COMMENTS", &OrderInvoice::comments),
        column("FLAG", &OrderInvoice::flag),
        column("TICKETNO", &OrderInvoice::ticketNo).since("1.40"),
        column("EXCHANGENO", &OrderInvoice::exchangeNo).since("1.40"),
    },
    {
        tags::BVTOINV1,
        tags::BVTOINV2,
    },
};

} // namespace borvantis
