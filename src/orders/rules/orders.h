#pragma once

// Raising, changing and deleting an order. Every write is decided on the rows as they are at that moment: another
// workstation may have taken the number, changed the order or received goods against it meanwhile.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/orders.h"

#include <QStringList>

#include <variant>

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::orders {

/// The status codes with their texts, in the order of the status list: Initiated, Auto. Delivered, Cancelled,
/// On Hold, Reserved. Only a user sets "A".
const std::vector<QStringList>& statusChoices();
/// The payment terms codes with their texts.
const std::vector<QStringList>& termsChoices();
/// "Initiated" for "I"; a code that is no status gives itself.
QString statusText(const Text<1>& status);
QString termsText(const Text<10>& terms);

/// A new order of the type: dated today, initiated, to be priced, with the type's default vendor.
Order newOrder(const TableFolder& db, const Text<3>& oType, Date today);
/// Copies the vendor's address and numbers onto the order, as they go on the printed order. The contact is the
/// buyer's to type. A code that is no vendor changes nothing.
void copyVendorDetails(const TableFolder& db, Order& order);

/// Whether the job cannot take an order or a despatch note: the job register is there, and lacks the job or has not
/// had its letter of confirmation. A blank job, or no register, passes.
bool jobUnconfirmed(const Database& db, const Text<10>& job);
/// Refuses such a job. The check refers to `job`, which must outlive it; the caller names the field to focus.
Check confirmedJob(const Database& db, const Text<10>& job);

enum class OrderAct { save, reserve, edit };

/// What must hold before the order is written, in the order of the form. Reserving a number asks only for the job,
/// the number, the date and the vendor. The list refers to `order`, which must outlive it.
Checks orderChecks(const Database& db, const Order& order, OrderAct act);

/// The number was taken by someone else while the form was open. The form shows the text and proposes `next`.
struct NumberTaken {
    QString text;
    Text<10> next;
};
/// The clash of a number that another workstation took while the user was typing: the text names the kind of
/// record ("Order", "Despatch") and the number, and `next` is the proposal to offer in its place.
NumberTaken numberTaken(const QString& kind, const Text<10>& code, const Text<10>& next);
/// Appends the order, with status "R" when reserving, unless its type and number are taken; the job is then offered
/// the delivery address. The full reference is rebuilt from what is stored.
std::variant<Stored<Order>, NumberTaken> addOrder(Database& db, Order order, OrderAct act);

/// Writes only the fields that the edit changed, so another workstation's changes to the others stand. The full
/// reference and, for types without one, the cost code are derived first. Nothing if the order has been deleted.
std::optional<Stored<Order>> saveOrder(Database& db, Edit<Order> edit);

/// Why the order may not be deleted: anything that hangs on its type and number would pass to the next order given
/// that number. Nothing when it may.
std::optional<QString> whyNotDeleteOrder(const TableFolder& db, const Order& order);
/// Who may delete orders, as his row is now.
bool mayDeleteOrders(const User& user);
/// Deletes the order and its items, unless the user may not, as his row is now, or whyNotDeleteOrder() refuses
/// (the text is thrown as a Failure). False if it had gone already.
bool deleteOrder(Database& db, const Stored<Order>& order, const User& user);

} // namespace borvantis::orders
