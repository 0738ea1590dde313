#include "orders/forms/order_register.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "orders/forms/order_details.h"
#include "orders/forms/order_form.h"
#include "orders/forms/order_types.h"
#include "orders/forms/print_order.h"
#include "orders/rules/orders.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/receipts.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::orders {
namespace {

/// A sort: the tag, and where the type stands in its key, for the type filter.
struct Sort {
    const char* heading;
    const char* tag;
    int typeAt; ///< -1: the key is the full reference, which begins with the type and "/"
};

const std::vector<Sort> sorts{
    {"Order No.", "BVTORDR2", -1},      {"Type", "BVTORDR4", 0},      {"Vendor", "BVTORDR5", 10},
    {"Job/Project No", "BVTORDR3", 10}, {"Raised By", "BVTORDR8", 8}, {"Date", "BVTORDR6", 8},
    {"Quote No.", "BVTORDR9", 30},
};

std::vector<Choice> typeChoices(const Database& db)
{
    std::vector<Choice> choices{{"", "[All]"}};
    for (const OrderType& type : db[BVTOTYP].by("BVTOTYP1"))
        choices.push_back({type.code.trimmed(), type.descrip.trimmed()});
    return choices;
}

class OrderRegister : public Form {
public:
    explicit OrderRegister(Context& context)
        : Form(context, "Orders", "Materials / Plant Purchase Orders"), context_(context), db_(context.db())
    {
        addColumns();
        grid.colourRows([this](const Order& order) { return QColor(rgbOf(orderColor(db_, order, context_.today()))); });
        grid.onRowChange([this] { rowChanged(); });
        grid.onChoose([this] { edit(); });
        typeList.onChange([this] { filterChanged(); });
        connectFinds();
        remove.enabledWhen([this] { return orders::mayDeleteOrders(context_.user); });
        grid.sortBy("Order No.");
        grid.last();
        fillScreen();
        layOut(Column{
            Row{typeList, Stretch{}, legend},
            grid,
            Row{findVendor, findJob, findQuote, findRaisedBy, findOrder},
            Buttons{add, editButton, details, remove, receipts, invoices, print, Stretch{}, first, last, quit},
        });
        grid.focus();
    }

private:
    void addColumns()
    {
        grid.column("Order No.", [](const Order& order) { return QString(order.orderNo.str()).remove(' '); })
            .width(20)
            .sortedBy(sorted(sorts[0]));
        grid.column("Type", &Order::oType).sortedBy(sorted(sorts[1]));
        // Vendor codes run to ten capitals, wide ones among them.
        grid.column("Vendor", &Order::supplier).width(13).sortedBy(sorted(sorts[2]));
        grid.column("Job/Project No", &Order::projectNo).sortedBy(sorted(sorts[3]));
        grid.column("Raised By", &Order::raisedBy).sortedBy(sorted(sorts[4]));
        grid.column("Date", &Order::date).sortedBy(sorted(sorts[5]));
        grid.column("Quote No.", &Order::quoteNo).width(12).sortedBy(sorted(sorts[6]));
        grid.column("Contact", &Order::contact).width(12);
        grid.column("Rental",
                    [this](const Order& order) { return QString(isRental(db_, order.oType) ? "Rental" : ""); })
            .width(6);
        grid.column("Project Location", &Order::descrip).width(22);
        grid.column("Net Total", &Order::netTotal).picture("9,999,999.99");
        grid.column("T.B. Priced", &Order::tbp);
    }

    /// The rows of a sort, narrowed to the type chosen, read as the grid needs them.
    std::function<Rows<Order>()> sorted(const Sort& sort)
    {
        return [this, sort] { return rowsOf(sort); };
    }

    Rows<Order> rowsOf(const Sort& sort) const
    {
        const auto rows = db_[BVTORDR].by(sort.tag);
        if (typeFilter_.trimmed().isEmpty())
            return rows;
        const Text<3> type(typeFilter_);
        if (sort.typeAt == 0)
            return rows.under(type);
        if (sort.typeAt < 0) {
            const std::string prefix = type.str().trimmed().toStdString() + "/";
            return rows.whereKey([prefix](std::string_view key) { return key.starts_with(prefix); });
        }
        const std::string bytes(type.bytes());
        const auto at = static_cast<std::size_t>(sort.typeAt);
        return rows.whereKey([bytes, at](std::string_view key) { return key.substr(at, 3) == bytes; });
    }

    void connectFinds()
    {
        const auto find = [this](TextField& box, const char* tag, const char* heading, bool justified) {
            box.onLeave([this, &box, tag, heading, justified] {
                QString& wanted = finds_[&box];
                if (wanted.trimmed().isEmpty())
                    return;
                if (justified)
                    wanted = Text<10>::rightJustified(wanted).str();
                const auto rows = db_[BVTORDR].by(tag);
                const auto found = justified ? rows.startingWith(Text<10>::rightJustified(wanted)).first()
                                             : rows.startingWith(wanted.trimmed()).first();
                lookedUp(found, heading);
            });
        };
        find(findVendor, "BVTORDR5", "Vendor", false);
        find(findJob, "BVTORDR3", "Job/Project No", true);
        find(findQuote, "BVTORDR9", "Quote No.", false);
        find(findRaisedBy, "BVTORDR8", "Raised By", false);
        findOrder.onLeave([this] {
            QString& wanted = finds_[&findOrder];
            const auto here = grid.current();
            if (wanted.trimmed().isEmpty() || !here)
                return;
            wanted = Text<10>::rightJustified(wanted).str();
            // The number is looked for within the type of the order that the user stands on.
            lookedUp(db_[BVTORDR].by("BVTORDR4").find(here->oType, Text<10>::rightJustified(wanted)), "Order No.");
        });
    }

    void lookedUp(const std::optional<Stored<Order>>& found, const QString& heading)
    {
        if (found) {
            grid.sortBy(heading);
            grid.select(found);
        }
        grid.focus();
    }

    void rowChanged()
    {
        const auto order = grid.current();
        if (!order) {
            receipts.setCaption("Receipts / Returns");
            receipts.setBold(false);
            return;
        }
        const bool anyNote = !db_[BVTRECP].by("BVTRECP2").under(order->oType, order->code).isEmpty();
        const QString caption = isRental(db_, order->oType) ? "Returns" : "Receipts";
        receipts.setCaption(anyNote ? caption + " *" : caption);
        receipts.setBold(anyNote);
    }

    void filterChanged()
    {
        grid.sortBy("Type");
        grid.last();
        grid.focus();
    }

    /// Stands on the order again after a form, in the sort that was shown.
    void standOn(const Text<3>& oType, const Text<10>& code, const QString& sort)
    {
        grid.sortBy(sort);
        grid.select(db_[BVTORDR].by("BVTORDR4").find(oType, code));
        grid.reload();
        grid.focus();
    }

    void addOrder()
    {
        const auto type = selectOType(context_, grid.current() ? grid.current()->oType : Text<3>());
        if (!type)
            return;
        const QString sort = grid.sortHeading();
        // The filter is lifted while the order is added; one that was on follows the type just added to, whether
        // or not an order was saved, so that a new order shows.
        const bool filtered = !std::exchange(typeFilter_, QString()).trimmed().isEmpty();
        const auto added = runAddOrder(context_, type->code);
        if (added && !added->reserved)
            runOrderDetails(context_, added->order);
        if (filtered)
            typeFilter_ = type->code.trimmed();
        grid.sortBy(sort);
        if (added)
            grid.select(db_[BVTORDR].by("BVTORDR4").find(added->order.oType, added->order.code));
        grid.reload();
        grid.focus();
    }

    void edit()
    {
        const auto order = grid.current();
        if (!order)
            return;
        const QString sort = grid.sortHeading();
        if (runEditOrder(context_, *order))
            standOn(order->oType, order->code, sort);
        grid.reload();
        grid.focus();
    }

    void reviewDetails()
    {
        const auto order = grid.current();
        if (!order)
            return;
        const QString sort = grid.sortHeading();
        runOrderDetails(context_, *order);
        standOn(order->oType, order->code, sort);
    }

    void deleteOrder()
    {
        const auto order = grid.current();
        if (!order || !users::approvalSignatory(context_))
            return;
        if (!confirm("Are You Sure", "Delete Contract/Order", MessageIcon::exclamation, Answer::no))
            return;
        if (const auto refusal = whyNotDeleteOrder(db_, *order)) {
            warn(*refusal);
            return;
        }
        orders::deleteOrder(db_, *order, context_.user);
        inform("Contract / Purchase Order Deleted", "Done");
        grid.reload();
        grid.focus();
    }

    void printOrder()
    {
        if (const auto order = grid.current())
            prnOrder(context_, order->oType, order->code);
        grid.reload();
        grid.focus();
    }

    /// Every button leaves the user on the list, ready for the next key.
    void backToGrid(const std::function<void()>& act)
    {
        act();
        grid.reload();
        grid.focus();
    }

    /// The goods-in work of the order in hand: its receipts or its invoices.
    void goodsIn(const Place<void(const Stored<Order>&)>& place)
    {
        if (const auto order = grid.current())
            context_.destinations.reach(place, context_, *order);
        grid.reload(); // the order stays current, and its button shows whether it now has notes
        grid.focus();
    }

    Context& context_;
    Database& db_;
    QString typeFilter_;
    std::map<const TextField*, QString> finds_;

    DropDown typeList{"Order Type.", typeFilter_, typeChoices(db_)};
    Grid<Stored<Order>> grid{"Orders"};
    TextField findVendor{"Vendor", finds_[&findVendor], upperCase, 10};
    TextField findJob{"Job/Project No.", finds_[&findJob], upperCase, 10};
    TextField findQuote{"Quote No.", finds_[&findQuote], upperCase, 10};
    TextField findRaisedBy{"RaisedBy", finds_[&findRaisedBy], upperCase, 10};
    TextField findOrder{"Order No.", finds_[&findOrder], upperCase, 10};
    Button add{"Add Order", [this] { addOrder(); }, {.key = 'A', .icon = "add"}};
    Button editButton{"Edit  Order", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button details{"Review Details", [this] { reviewDetails(); }, {.key = 'R', .icon = "list"}};
    Button remove{"Delete", [this] { deleteOrder(); }, {.key = 'D', .icon = "delete"}};
    Button receipts{"Receipts / Returns", [this] { goodsIn(to::receipts); }, {.icon = "receipts"}};
    Button invoices{"Invoices", [this] { goodsIn(to::invoices); }, {.key = 'I'}};
    PictureButton print{"print", "Print", [this] { printOrder(); }};
    PictureButton first{"first", "First", [this] { backToGrid([this] { grid.first(); }); }};
    PictureButton last{"last", "Last", [this] { backToGrid([this] { grid.last(); }); }};
    Button legend{"Legend", [this] { backToGrid([this] { legendOrders(context_); }); }};
    QuitButton quit;
};

class LegendOrders : public Form {
public:
    explicit LegendOrders(Context& context) : Form(context, "LegendOrders", "Orders Colour Scheme")
    {
        const auto paint = [](Label& line, RowColor colour) { line.setBackground(QColor(rgbOf(colour))); };
        paint(raised, RowColor::white);
        paint(held, RowColor::yellow);
        paint(cancelled, RowColor::grey);
        paint(delivered, RowColor::green);
        paint(onHire, RowColor::red);
        paint(reserved, RowColor::blue);
        reserved.setInk(Qt::white);
        layOut(Column{raised, held, cancelled, delivered, onHire, reserved, Buttons{close}});
    }

private:
    Label raised{"ORDER RAISED", boldText};
    Label held{"ORDER 'On Hold'", boldText};
    Label cancelled{"ORDER CANCELLED", boldText};
    Label delivered{"ORDER CONSIDERED DELIVERED AUTOMATICALLY BY SYSTEM", boldText};
    Label onHire{"RENTAL OR SKIP ORDER WITH ITEMS STILL ON-HIRE", boldText};
    Label reserved{"ORDER NUMBER RESERVED", boldText};
    QuitButton close{{}, "Close"};
};

} // namespace

void runOrders(Context& context)
{
    OrderRegister(context).run();
}

void legendOrders(Context& context)
{
    LegendOrders(context).run();
}

} // namespace borvantis::orders
