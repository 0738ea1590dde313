#include "tables/receipts.h"

namespace borvantis {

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
        tag("BVTRECP1", &Receipt::code, &Receipt::oType, &Receipt::orderNo).since("1.08"),
        tag("BVTRECP2", &Receipt::orderNo, &Receipt::code).until("1.08"),
        tag("BVTRECP2", &Receipt::oType, &Receipt::orderNo, &Receipt::code).since("1.08"),
    },
};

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
        tag("BVTRDET1", &ReceiptLine::recpNo, &ReceiptLine::itemNo),
        tag("BVTRDET2", &ReceiptLine::orderNo, &ReceiptLine::orderItem).until("1.08"),
        tag("BVTRDET2", &ReceiptLine::oType, &ReceiptLine::orderNo, &ReceiptLine::itemNo).since("1.08").until("1.12"),
        tag("BVTRDET2", &ReceiptLine::oType, &ReceiptLine::orderNo, &ReceiptLine::orderItem).since("1.12"),
    },
};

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
        tag("BVTODEX1", &Exchange::oType, &Exchange::orderNo, &Exchange::itemNo, &Exchange::exchNo),
    },
};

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
        tag("BVTOINV1", &OrderInvoice::oType, &OrderInvoice::orderNo, &OrderInvoice::orderItem,
            &OrderInvoice::startDate),
        tag("BVTOINV2", &OrderInvoice::oType, &OrderInvoice::orderNo, &OrderInvoice::startDate,
            &OrderInvoice::orderItem),
    },
};

} // namespace borvantis
