/*
 * Lays out two letters to the vendor: the order for one exchange, and a summary of an order's
 * exchanges with their total. Both draw on papers that read the order, vendor, job, exchanges and
 * letterhead in one go, so several copies can be laid out from one reading. The overloads that
 * take a database find the order, build the papers and pass them on. An order or exchange that
 * cannot be found ends in a Failure that names it.
 */
#include "goodsin/layouts/exchange_documents.h"

#include "common/companions.h"
#include "common/decoders.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "orders/rules/numbering.h"
#include "tables/database.h"

namespace borvantis::goodsin {
namespace {

using namespace print;

const QString toBePriced = QStringLiteral("To Be Priced");

QString orderNumber(const Order& order)
{
    return orders::shownOrderNo(order.orderNo);
}

// The values are given by position, so their order must follow the members of Stationery.
Stationery stationeryOf(const ExchangePapers& papers, const QString& title, const QString& reference, int copyNo)
{
    return {papers.firm, title, reference, decodeMatlCopyNo(copyNo).trimmed(), {}};
}

Block vendor(const ExchangePapers& papers)
{
    const Order& order = papers.order;
    // The contact details come from the order itself, not from the vendor's record. Blank ones are
    // left out, so an order without an e-mail prints no empty row for it.
    return stack(
        {party("Supplier", papers.vendorName, order.suppAddr.trimmed()), facts({{"Contact", order.suppCont.trimmed()},
                                                                                {"Tel. No.", order.suppTelNo.trimmed()},
                                                                                {"E-Mail", order.suppEmail.trimmed()}},
                                                                               Blanks::leftOut, 20)});
}

Cell priceOf(const Exchange& exchange)
{
    if (exchange.tbp)
        return Cell(toBePriced).bold();
    return Cell(Decimal(exchange.unitCost).toGrouped(2) + (exchange.fixedPrice ? " fixed" : ""));
}

Cell totalOf(const Exchange& exchange)
{
    return exchange.tbp ? Cell(toBePriced).bold() : Cell(Decimal(exchange.totalCost).toGrouped(2));
}

// Item and exchange number are enough because the papers hold the exchanges of one order; the key
// must belong to that same order. The result refers into `papers` and is valid only as long as
// they are.
const ExchangePapers::Line& lineOf(const ExchangePapers& papers, const Exchange& key)
{
    for (const auto& line : papers.exchanges) {
        const Exchange& exchange = line.exchange;
        if (exchange.itemNo == key.itemNo && exchange.exchNo == key.exchNo)
            return line;
    }
    throw Failure("Exchange " + key.exchNo.str() + " of item " + key.itemNo.str() + " has been deleted");
}

Stored<Order> orderOf(const Database& db, const Text<3>& oType, const Text<10>& code)
{
    // Type and code are both needed to find an order, which is why the message shows the two
    // together.
    const auto order = db[BVTORDR].by(tags::BVTORDR4).find(oType, code);
    if (!order)
        throw Failure("The order " + oType.trimmed() + "/" + code.trimmed() + " has been deleted");
    return *order;
}

} // namespace

ExchangePapers::ExchangePapers(const Database& db, const Order& order, Date today)
    : order(order),
      vendorName(getVendorDesc(db, order.supplier).trimmed()),
      job(order.projectNo.trimmed()),
      total(valueExchanges(db, order.code, order.oType)),
      firm(letterheadOf(db, today))
{
    // Read through the index by order, so the exchanges arrive item by item and the summary needs
    // no sorting. A raiser whose name is not found is shown by the reference stored on the
    // exchange.
    for (const Exchange& exchange : db[BVTODEX].by(tags::BVTODEX1).under(order.oType, order.code)) {
        QString raiser = getFullUserNameByNameRef(db, exchange.raisedBy, false).trimmed();
        exchanges.push_back({exchange, raiser.isEmpty() ? exchange.raisedBy.trimmed() : raiser});
    }
    if (vendorName.isEmpty())
        vendorName = order.supplier.trimmed();
    // The job is looked up only when the order names one. A number that is not registered stays as
    // it is; a registered "J104" described as "Boiler House" becomes "J104 - Boiler House".
    if (const auto registered = job.isEmpty() ? std::nullopt : findJob(db, order.projectNo))
        job = lines({job, registered->descrip.trimmed()}, " - ");
}

Document exchangeOrder(const ExchangePapers& papers, const Exchange& key, int copyNo)
{
    const ExchangePapers::Line& line = lineOf(papers, key);
    // What is printed comes from the papers. The caller's key supplies just the numbers to find
    // the line, so older figures in it cannot reach the letter.
    const Exchange& exchange = line.exchange;
    const Order& order = papers.order;
    // An order shown as 1234 with item 002 and exchange 003 gives "1234 Item 002 Exchange 003".
    const QString reference =
        orderNumber(order) + " Item " + exchange.itemNo.str() + " Exchange " + exchange.exchNo.str();

    Table called({{"Qty", 20, Holds::figures},
                  {"Description"},
                  {"Required", 22},
                  {"Price", 30, Holds::figures},
                  {"Total", 28, Holds::figures}});
    called.row({Decimal(exchange.qty).toGrouped(2), exchange.descrip.trimmed(), exchange.required, priceOf(exchange),
                totalOf(exchange)});
    // The 1 is the position of Description counted from zero, so it must change if a column is put
    // before it.
    if (!exchange.comments.isBlank())
        called.under(paragraph(exchange.comments.trimmed(), style::small), 1);

    return letter(
        stationeryOf(papers, "Exchange Order", reference, copyNo),
        {
            beside({vendor(papers), section("Exchange", {facts({{"Order No.", Cell(orderNumber(order)).bold()},
                                                                {"Item No.", exchange.itemNo},
                                                                {"Exchange No.", Cell(exchange.exchNo).bold()},
                                                                {"Date Raised", exchange.raisedDt},
                                                                {"Raised By", line.raisedBy}})})}),
            beside({section("Job and site",
                            {facts({{"Job", papers.job},
                                    {"Project", order.descrip.trimmed()},
                                    {"Site Contact",
                                     lines({exchange.contact.trimmed(), exchange.contactNo.trimmed()}, ", ")},
                                    {"Date Required", exchange.required}})}),
                    section("Deliver to", {paragraph(order.delAddr.trimmed())})}),
            section("Delivery instructions", {paragraph(exchange.delInstr.trimmed())}),
            called,
            when(exchange.tbp, notice("This exchange has no agreed price yet. Please confirm the price "
                                      "to the buyer before delivery.")),
            paragraph("Please quote the order, item and exchange numbers on the delivery note and the "
                      "invoice.",
                      style::small),
            signatures(
                {{"Raised by", line.raisedBy, exchange.raisedDt}, {"Authorised for " + papers.firm.name.trimmed()}}),
        });
}

Document exchangeOrder(const Database& db, const Exchange& key, int copyNo, Date today)
{
    // The order is looked up before the exchange, so when both have gone it is the order that is
    // reported.
    return exchangeOrder(ExchangePapers(db, orderOf(db, key.oType, key.orderNo), today), key, copyNo);
}

Document exchangeSummary(const ExchangePapers& papers, int copyNo)
{
    const Order& order = papers.order;
    Table table({{"Item", 12},
                 {"Exch.", 12},
                 {"Raised", 20},
                 {"Required", 20},
                 {"Qty", 18, Holds::figures},
                 {"Description"},
                 {"Total", 26, Holds::figures},
                 {"Invoiced", 16}},
                {.whenEmpty = "No exchanges have been raised on this order"});
    for (const auto& line : papers.exchanges) {
        const Exchange& exchange = line.exchange;
        // A row still to be priced shows words where its total would be, yet that total is in the
        // sum below. With one row at 100.00 and one provisionally at 50.00, the reader sees 100.00
        // in the column and 150.00 at the foot. `flag` is the mark that markInvoiced sets.
        table.row({exchange.itemNo, exchange.exchNo, exchange.raisedDt, exchange.required,
                   Decimal(exchange.qty).toGrouped(2), exchange.descrip.trimmed(), totalOf(exchange),
                   exchange.flag ? "Yes" : ""});
    }
    return letter(stationeryOf(papers, "Exchange Summary", orderNumber(order), copyNo),
                  {
                      beside({vendor(papers), section("Order", {facts({{"Order No.", Cell(orderNumber(order)).bold()},
                                                                       {"Order Date", order.date},
                                                                       {"Job", papers.job}})})}),
                      table,
                      keyFigure("Total of exchanges (excluding VAT)", pounds(papers.total)),
                      // The total is of every exchange, so a reader must know that some of it is not yet agreed.
                      when(std::ranges::any_of(papers.exchanges, [](const auto& line) { return line.exchange.tbp; }),
                           notice("The total counts the exchanges marked \"To Be Priced\" at their provisional "
                                  "totals. Please confirm their prices to the buyer before delivery.")),
                  });
}

Document exchangeSummary(const Database& db, const Text<3>& oType, const Text<10>& code, int copyNo, Date today)
{
    // Builds new papers at each call, so each copy shows the order as it is then. To lay out
    // several copies from one reading, build the papers once and use the other overload.
    return exchangeSummary(ExchangePapers(db, orderOf(db, oType, code), today), copyNo);
}

} // namespace borvantis::goodsin
