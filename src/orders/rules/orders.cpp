/*
 * Checks an order before it is stored, gives a new one its defaults, and adds, changes or deletes
 * it. orderChecks() hands over a list of refusals and questions that depends on the act;
 * addOrder(), saveOrder() and deleteOrder() then open a transaction and look again at things that
 * may have changed at another desk meanwhile. Adding and saving both rebuild the full reference
 * from its parts, so whatever the caller left in orderNo is overwritten. An order number that is
 * already taken comes back as a value with the next free one, whereas other obstacles are thrown.
 */
#include "orders/rules/orders.h"

#include "common/colours.h"
#include "common/companions.h"
#include "common/lookups.h"
#include "common/product.h"
#include "orders/rules/delivery.h"
#include "orders/rules/numbering.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/receipts.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "tables/vendors.h"
#include "users/rules/users.h"
#include "vendors/rules/vendor_findings.h"

namespace borvantis::orders {
namespace {

// A code that is not in the list is given back as it stands, so an unlisted value still shows as
// something.
QString textOf(const std::vector<QStringList>& choices, const QString& code)
{
    for (const QStringList& choice : choices)
        if (choice.front() == code)
            return choice.back();
    return code;
}

QString returnDateQuestion(OrderAct act)
{
    // The two forms have always put the full stop in different places.
    return QString("You have not specified an 'Anticipated Return Date'.\r\n\r\nDo you want this to be ") +
           (act == OrderAct::edit ? "'T.B.C.'" : "'T.B.C'.");
}

// These are the checks that a reservation has to meet as well. The conditions read `db` and
// `order` by reference, so both must outlive the list that is returned. An edit is not asked for
// the order number.
Checks headerChecks(const Database& db, const Order& order, OrderAct act)
{
    Checks checks{
        confirmedJob(db, order.projectNo).at(&Order::projectNo),
    };
    if (act != OrderAct::edit)
        checks.push_back(require(order, &Order::code, "You must complete the 'Order No.'"));
    return checks + Checks{
                        require(order, &Order::date, "You must complete the 'Date'"),
                        require(order, &Order::supplier, "You must complete the 'Supplier'"),
                        refuseIf([&] { return !db[BVTVEND].by(tags::BVTVEND1).contains(order.supplier); },
                                 "The 'Supplier' has been deleted")
                            .at(&Order::supplier),
                    };
}

Checks deliveryChecks(const Order& order)
{
    Checks checks{
        require(order, &Order::descrip, "You must complete the 'Description'"),
        require(order, &Order::delAddr, "You must complete the 'Delivery Address'"),
        require(order, &Order::contact, "You must complete the 'Contact'"),
        require(order, &Order::contactNo, "You must complete the 'Contact Tel No.'"),
    };
    // Asked only of types whose reference carries a cost code; for the others addOrder() and
    // saveOrder() empty the field, so nobody should be stopped for it.
    if (takesCostCode(order.oType))
        checks.push_back(require(order, &Order::costCode, "You must complete the 'Cost Code'"));
    checks.push_back(require(order, &Order::terms, "You must complete the 'Terms'"));
    return checks;
}

Checks hireDateChecks(const Database& db, const Order& order, OrderAct act)
{
    // The type is looked up when a check runs, not when the list is built. This lambda is local,
    // so the conditions below take a copy of it, while the order it refers to stays the caller's.
    const auto rental = [&db, &order] { return isRental(db, order.oType); };
    // An empty return date is a question that the user may accept, but a date before the one
    // required is refused. For goods required on the 10th, the 9th is refused and the 10th passes.
    return {
        require(order, &Order::dateReqd, "You must complete the 'Date Required'"),
        confirmIf([=, &order] { return rental() && order.reqdUntil.isEmpty(); }, returnDateQuestion(act))
            .at(&Order::reqdUntil),
        refuseIf([=, &order] { return rental() && !order.reqdUntil.isEmpty() && order.reqdUntil < order.dateReqd; },
                 "The 'Anticipated Return Date' has to be on or after the 'Date required'")
            .at(&Order::reqdUntil),
    };
}

} // namespace

bool jobUnconfirmed(const Database& db, const Text<10>& job)
{
    if (job.isBlank())
        return false;
    const JobRegister jobs(db);
    // Where there is no job register to ask, no job counts as unconfirmed; otherwise every order
    // with a job would be refused there.
    if (!jobs.isPresent())
        return false;
    const auto found = jobs.job(job);
    // Once there is a register, a job that it does not hold is treated like one without
    // confirmation, so a mistyped number is stopped too.
    return !found || !found->isConfirmed();
}

Check confirmedJob(const Database& db, const Text<10>& job)
{
    // The condition keeps a reference to `job`, so the caller must pass something that lives as
    // long as the check, as headerChecks() does with the order's own field, and not a temporary.
    return refuseIf(
               [&db, &job] { return jobUnconfirmed(db, job); },
               "A Letter of Confirmation has not yet been sent for the specified Project.\r\nSend Confirmation and "
               "Update Quennick before continuing.")
        .titled("No Letter of Confirmation");
}

const std::vector<QStringList>& statusChoices()
{
    // The stored code stands first and its text last, which is how textOf() reads a pair. The
    // codes I, R and C are also written out in newOrder(), addOrder() and orderChecks(), so they
    // cannot be changed here alone.
    static const std::vector<QStringList> choices{
        {"I", "Initiated"}, {"A", "Auto. Delivered"}, {"C", "Cancelled"}, {"H", "On Hold"}, {"R", "Reserved"}};
    return choices;
}

const std::vector<QStringList>& termsChoices()
{
    static const std::vector<QStringList> choices{{"C.O.D.", "Cash On Delivery"},
                                                  {"INVOICE", "Invoice to H.O."},
                                                  {"C.CARD", "Credit Card"},
                                                  {"PRO FORMA", "Pro Forma Invoice"}};
    return choices;
}

QString statusText(const Text<1>& status)
{
    return textOf(statusChoices(), status.trimmed());
}

QString termsText(const Text<10>& terms)
{
    return textOf(termsChoices(), terms.trimmed());
}

Order newOrder(const TableFolder& db, const Text<3>& oType, Date today)
{
    Order order{.date = today, .oType = oType, .status = "I", .tbp = true};
    // The supplier has to be set before copyVendorDetails(), which finds the vendor by it. If the
    // type is not found, the supplier stays blank and no details are copied.
    if (const auto type = db[BVTOTYP].by(tags::BVTOTYP1).find(oType))
        order.supplier = type->supplier;
    copyVendorDetails(db, order);
    return order;
}

void copyVendorDetails(const TableFolder& db, Order& order)
{
    // A blank or unknown supplier changes nothing: the order keeps whatever details it already
    // had.
    const auto vendor = order.supplier.isBlank() ? std::nullopt : db[BVTVEND].by(tags::BVTVEND1).find(order.supplier);
    if (!vendor)
        return;
    order.suppAddr = vendor->invAddress.str();
    order.suppTelNo = vendor->tfNo;
    order.suppMobNo = vendor->mobNo;
    order.suppFaxNo = vendor->faxNo;
    // The order's column is narrower than the vendor's list of addresses: the first fifty characters go on it.
    order.suppEmail = Text<50>(vendor->email.str());
}

Checks orderChecks(const Database& db, const Order& order, OrderAct act)
{
    Checks checks = headerChecks(db, order, act);
    // A reservation holds a number before the rest is known, so job, number, date and supplier are
    // enough for it.
    if (act == OrderAct::reserve)
        return checks;
    checks = checks + deliveryChecks(order);
    if (act == OrderAct::save)
        return checks + hireDateChecks(db, order, act) +
               Checks{confirmIf([&order] { return order.status == "C"; },
                                "You seem to be raising a cancelled order\r\n\r\nAre you COMPLETELY Sure this is what "
                                "you want to do?")
                          .at(&Order::status)
                          .titled("Raising a Cancelled Order?")};
    // On an edit, cancelling raises a question for hire types alone, and it comes before the
    // dates. Reserved is refused because addOrder() gives that status when a number is reserved,
    // and an order being edited is past that point.
    return checks +
           Checks{confirmIf([&db, &order] { return order.status == "C" && isRental(db, order.oType); },
                            "You seem to be cancelling this order\r\n\r\nAre you COMPLETELY Sure no items remain "
                            "'On-Hire'")
                      .at(&Order::status)
                      .titled("Cancelling Order, Anything On Hire?")} +
           hireDateChecks(db, order, act) +
           Checks{refuseIf([&order] { return order.status == "R"; }, "You cannot save an editted order as 'Reserved'")
                      .at(&Order::status)};
}

namespace {

/// The form checked the vendor when Save was pressed; it may have been renamed or deleted since, and an order that
/// names a vendor who is not there would reach nobody.
void refuseGoneVendor(const Database& db, const Text<10>& vendor)
{
    // A blank supplier passes here; asking for one is left to headerChecks().
    if (!vendor.isBlank() && !db[BVTVEND].by(tags::BVTVEND1).contains(vendor))
        throw Refusal("The 'Supplier' has been deleted");
}

/// The form asked the vendor details check when the vendor was entered; the vendor may have been marked "do not use"
/// or red-carded at another desk since, and no order may be placed with him then.
void refuseBarredVendor(Transaction& transaction, const Database& db, const Text<10>& code)
{
    // The vendor is reread through the transaction, so the decision rests on the record as it
    // stands now and not as the form saw it. A vendor who is missing passes, because addOrder()
    // calls refuseGoneVendor() first.
    const auto row = code.isBlank() ? std::nullopt : db[BVTVEND].by(tags::BVTVEND1).find(code);
    const auto vendor = row ? transaction.reread(*row) : std::nullopt;
    if (!vendor)
        return;
    if (const auto refusal = vendors::refusalToOrder(*vendor, vendorRedCard(db, code) == Card::red))
        throw Refusal(*refusal, "Vendor Not Accepted", &Order::supplier);
}

} // namespace

NumberTaken numberTaken(const QString& kind, const Text<10>& code, const Text<10>& next)
{
    return {"The Current " + kind + " No. [" + code.str() +
                "] now exists - probably entered by someone else, while you were working.\r\n\r\nClick on 'Ok' and " +
                systemName + " will find the next available number.",
            next};
}

std::variant<Stored<Order>, NumberTaken> addOrder(Database& db, Order order, OrderAct act)
{
    // Padding comes before everything else, because the reference, the test for a duplicate and
    // the stored key all use the padded code. A typed "7" left unpadded would not meet the 7
    // already stored.
    order.code = Text<10>::rightJustified(order.code.str());
    order.projectNo = Text<10>::rightJustified(order.projectNo.str());
    // Emptied before the reference is built, whatever the form held, so that a type without cost
    // codes does not store one that its reference leaves out.
    if (!takesCostCode(order.oType))
        order.costCode = {};
    order.orderNo = fullReference(order.oType, order.code, order.projectNo, order.costCode);
    if (act == OrderAct::reserve)
        order.status = "R";
    if (!isRental(db, order.oType))
        order.reqdUntil = {};

    Transaction transaction(db, BVTORDR, BVTVEND, BVTNARR);
    refuseGoneVendor(db, order.supplier);
    refuseBarredVendor(transaction, db, order.supplier);
    // The number was chosen before the form was filled in and may have been used since. Returning
    // here comes before the append, so nothing is stored and the caller can try again with the
    // number supplied.
    if (db[BVTORDR].by(tags::BVTORDR4).contains(order.oType, order.code)) {
        return numberTaken("Order", order.code, proposeOrderCode(db, order.oType));
    }
    const auto stored = transaction.append(BVTORDR, order);
    transaction.commit();
    // Done after the commit, so the order is already stored whatever becomes of the offer to the
    // job.
    writeBackDeliveryAddress(db, order.projectNo, order.delAddr.str());
    return stored;
}

std::optional<Stored<Order>> saveOrder(Database& db, Edit<Order> edit)
{
    Order& order = edit.edited;
    order.projectNo = Text<10>::rightJustified(order.projectNo.str());
    if (!takesCostCode(order.oType))
        order.costCode = {};
    // Rebuilt from the edited parts, so that a changed job or cost code shows in the reference as
    // well.
    order.orderNo = fullReference(order.oType, order.code, order.projectNo, order.costCode);

    Transaction transaction(db, BVTORDR, BVTVEND);
    // An edit that leaves the supplier alone is not tested here; a change to another one is, since
    // that vendor may have gone after the form was checked.
    if (order.supplier != edit.loaded.supplier)
        refuseGoneVendor(db, order.supplier);
    const auto saved = transaction.apply(edit);
    transaction.commit();
    // The address comes from the saved record and not from the edit, so the job is offered what
    // the order now holds. Nothing is offered when the order has gone.
    if (saved)
        writeBackDeliveryAddress(db, saved->projectNo, saved->delAddr.str());
    return saved;
}

// Items are no bar, since deleteOrder() removes them along with the order. Receipts, exchanges and
// invoices are found by type and code, so any left behind would attach themselves to a later order
// given the same code.
std::optional<QString> whyNotDeleteOrder(const TableFolder& db, const Order& order)
{
    if (!db[BVTRECP].by(tags::BVTRECP2).under(order.oType, order.code).isEmpty())
        return "Sorry - unable to delete, some receipts have been made";
    if (!db[BVTODEX].by(tags::BVTODEX1).under(order.oType, order.code).isEmpty())
        return "Sorry - unable to delete, some exchanges have been made against it";
    if (!db[BVTOINV].by(tags::BVTOINV1).under(order.oType, order.code).isEmpty())
        return "Sorry - unable to delete, some invoices have been entered against it";
    return std::nullopt;
}

bool mayDeleteOrders(const User& user)
{
    return user.signatory || user.superUser || user.buySign;
}

bool deleteOrder(Database& db, const Stored<Order>& order, const User& user)
{
    const QString refusal = QStringLiteral("Only a signatory, a buyer or a superuser can delete an order.");
    Transaction transaction(db, BVTORDR, BVTODET, BVTRECP, BVTODEX, BVTOINV, BVTUSER);
    // The user's right to delete is dealt with before the order is looked at, and the rule is
    // passed along with the words of the refusal.
    users::actingUser(transaction, db, user, mayDeleteOrders, refusal);
    const auto fresh = transaction.reread(order);
    if (!fresh)
        return false;
    // Asked of the reread order inside the transaction, since goods may have been booked in after
    // the user's list was shown.
    if (const auto refusal = whyNotDeleteOrder(db, *fresh))
        throw Failure(*refusal);
    // Items and order go in one transaction, so that neither is left without the other. The keys
    // come from the reread record.
    transaction.removeAll(db[BVTODET].by(tags::BVTODET1).under(fresh->oType, fresh->code));
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

} // namespace borvantis::orders
