// The invoices and exchanges of the forms bench: the invoices of the newest material order that has some, one more
// added with its balance, and the exchanges of the newest item that has some, one more raised and each document
// previewed.

#include "player.h"

#include "goodsin/forms/exchanges.h"
#include "goodsin/forms/invoices.h"
#include "tables/database.h"

#include <QDateTime>

namespace borvantis::bench {
namespace {

Stored<Order> orderOf(const Database& db, const Text<3>& oType, const Text<10>& code)
{
    return db[BVTORDR].by(tags::BVTORDR4).find(oType, code).value();
}

void invoices(Player& p)
{
    const Database& db = p.context().db();
    const auto newest = db[BVTOINV].by(tags::BVTOINV1).under(Text<3>("MAT")).last().value();
    const Stored<Order> order = orderOf(db, newest.oType, newest.orderNo);
    auto user = p.open("Invoices: open", [&p, order] { goodsin::runOrderInvoices(p.context(), order); });
    p.time("Invoices: add one, with what is invoiced so far", [&] { user->click("Add Invoice"); });
    user->expectForm("AddMatlOrderInvoice");
    // A number of its own at every run, since the firm is kept from one run to the next.
    user->fill("Invoice No.", QString("BENCH-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    user->fill("This Invoice Value", "12.50");
    p.time("Invoices: save one", [&] { user->click("Save Invoice"); });
    user->expectForm("OrderInvoices");
    user->abandon();
}

void exchanges(Player& p)
{
    const Database& db = p.context().db();
    const auto newest = db[BVTODEX].by(tags::BVTODEX1).last().value();
    const Stored<Order> order = orderOf(db, newest.oType, newest.orderNo);
    const auto item = db[BVTODET].by(tags::BVTODET1).find(newest.oType, newest.orderNo, newest.itemNo).value();
    const auto open = [&] {
        auto user = p.open("Exchanges: open", [&p, order, item] { goodsin::runExchanges(p.context(), order, item); });
        user->press(Qt::Key_End);
        return user;
    };
    auto user = open();
    p.time("Exchanges: propose a number", [&] { user->click("Add Exchange"); });
    user->expectForm("AddExchange");
    p.time("Exchanges: save one", [&] { user->click("Save Exchange Item & Return"); });
    user->expectForm("OdExchanges");
    for (const auto& [button, document] :
         {std::pair{"Print Exchange Order", "EXCHANGEORDER"}, {"Print Exchange Summary", "EXCHANGESUMMARY"}}) {
        user->click(button);
        p.time(QString("Print %1 to preview").arg(document), [&] { user->click("Preview"); });
        user->expectForm("Preview");
        user->abandon();
        user = open();
    }
    user->abandon();
}

} // namespace

void invoicesAndExchanges(Player& p)
{
    invoices(p);
    exchanges(p);
}

} // namespace borvantis::bench
