/*
 * Builds the order list and the colour legend that it opens. The grid reads its rows through
 * sorted and rowsOf, which take the index of the sort in use and narrow it to the type held in
 * typeFilter_. The find boxes look an order up in the table, then turn the grid to the matching
 * sort and stand on the order found. The actions take the grid's current order, hand it to another
 * form or rule, and then reload the grid, since the stored rows may have changed meanwhile.
 */
#include "orders/forms/order_register.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "orders/forms/order_details.h"
#include "orders/forms/order_form.h"
#include "orders/forms/order_types.h"
#include "orders/forms/print_order.h"
#include "orders/rules/numbering.h"
#include "orders/rules/orders.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/receipts.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::orders {
namespace {

// The first choice has an empty value, which rowsOf reads as no filter at all. The codes are
// trimmed here, so the value held in typeFilter_ carries no padding.
std::vector<Choice> typeChoices(const Database& db)
{
    std::vector<Choice> choices{{"", "[All]"}};
    for (const OrderType& type : db[BVTOTYP].by(tags::BVTOTYP1))
        choices.push_back({type.code.trimmed(), type.descrip.trimmed()});
    return choices;
}

// The form keeps the filter and the find texts in its own members and binds the widgets to them,
// so the handlers read those members and not the widgets.
class OrderRegister : public Form {
public:
    // addColumns has to come before connectFinds and sortBy: it fills the column handles, and
    // connectFinds copies them into its handlers, which would otherwise hold empty ones for good.
    // The list opens in order number sort, standing on the last row.
    explicit OrderRegister(Context& context)
        : Form(context, "Orders", "Materials / Plant Purchase Orders"), context_(context), db_(context.db())
    {
        addColumns();
        // The colour is worked out from the order and today's date through orderColor, so it is
        // not a stored field of the row.
        grid.colourRows([this](const Order& order) { return QColor(rgbOf(orderColor(db_, order, context_.today()))); });
        grid.onRowChange([this] { rowChanged(); });
        grid.onChoose([this] { edit(); });
        typeList.onChange([this] { filterChanged(); });
        connectFinds();
        remove.enabledWhen([this] { return orders::mayDeleteOrders(context_.user); });
        grid.sortBy(byOrderNo_);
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
    // The columns that a find box, the filter or the opening sort turns to have their handles
    // kept. A new column that the code must sort by needs a handle of its own here.
    void addColumns()
    {
        byOrderNo_ = grid.column("Order No.", [](const Order& order) { return shownOrderNo(order.orderNo); })
                         .width(16)
                         .sortedBy(sorted(tags::BVTORDR2));
        byType_ = grid.column("Type", &Order::oType).sortedBy(sorted(tags::BVTORDR4));
        // Vendor codes run to ten capitals, wide ones among them.
        byVendor_ = grid.column("Vendor", &Order::supplier).width(13).sortedBy(sorted(tags::BVTORDR5));
        byJob_ = grid.column("Job/Project No", &Order::projectNo).sortedBy(sorted(tags::BVTORDR3));
        byRaiser_ = grid.column("Raised By", &Order::raisedBy).sortedBy(sorted(tags::BVTORDR8));
        grid.column("Date", &Order::date).sortedBy(sorted(tags::BVTORDR6));
        byQuote_ = grid.column("Quote No.", &Order::quoteNo).width(10).sortedBy(sorted(tags::BVTORDR9));
        grid.column("Contact", &Order::contact).width(16).styled(fullWidth);
        grid.column("Rental",
                    [this](const Order& order) { return QString(isRental(db_, order.oType) ? "Rental" : ""); })
            .width(6);
        grid.column("Project Location", &Order::descrip).width(26).styled(fullWidth);
        grid.column("Net Total", &Order::netTotal).picture("9,999,999.99");
        grid.column("T.B. Priced", &Order::tbp);
    }

    /// The rows of a sort, narrowed to the type chosen, read as the grid needs them.
    std::function<Rows<Order>()> sorted(const TagOf<Order>& tag)
    {
        // The lambda holds the tag by reference and runs long after this call, so pass a tag that
        // outlives the form, such as the ones in tags, and not a local one. The filter is read
        // when the grid asks for rows, not when the column is made.
        return [this, &tag] { return rowsOf(tag); };
    }

    /// Where the type stands in the key comes from the tag's members, so the filter follows a widened column.
    Rows<Order> rowsOf(const TagOf<Order>& tag) const
    {
        const auto rows = db_[BVTORDR].by(tag);
        if (typeFilter_.trimmed().isEmpty())
            return rows;
        const Text<3> type(typeFilter_);
        // With the type at the front of the key, the chosen type is one unbroken range of the
        // index, and no other keys need testing.
        if (tag.leadsWith(&Order::oType))
            return rows.under(type);
        // The slash keeps a short code from matching a longer one: type "PL" gives "PL/", which
        // the key "PLH/12" does not begin with.
        if (!tag.spanOf(&Order::oType)) {
            // The key is the full reference, which begins with the type and "/".
            const std::string prefix = type.str().trimmed().toStdString() + "/";
            return rows.whereKey([prefix](std::string_view key) { return key.starts_with(prefix); });
        }
        // Here the type stands further along in the key, so its part of the key is compared with
        // the chosen type and the order of the sort is kept.
        return rows.whereKey(keyPartIs(tag, &Order::oType, type));
    }

    void connectFinds()
    {
        // The box and the tag are held by reference, but the column handle is copied at this
        // point. The justified flag is for codes that are stored pushed to the right, where typed
        // text would not match as it stands.
        const auto find = [this](TextField& box, const TagOf<Order>& tag, GridColumnHandle column, bool justified) {
            box.onLeave([this, &box, &tag, column, justified] {
                QString& wanted = finds_[&box];
                // Leaving an empty box does nothing, so the user can tab through the boxes without
                // being sent back to the grid.
                if (wanted.trimmed().isEmpty())
                    return;
                // The padded text is written back to the variable bound to the box. Job "12"
                // becomes eight spaces and "12", so the search meets job 12 and not job 123.
                if (justified)
                    wanted = Text<10>::rightJustified(wanted).str();
                const auto rows = db_[BVTORDR].by(tag);
                // A justified code fills all ten characters and so must match whole. The other
                // boxes match on a beginning: "AB" finds the first key that starts with "AB".
                const auto found = justified ? rows.startingWith(Text<10>::rightJustified(wanted)).first()
                                             : rows.startingWith(wanted.trimmed()).first();
                lookedUp(found, column);
            });
        };
        find(findVendor, tags::BVTORDR5, byVendor_, false);
        find(findJob, tags::BVTORDR3, byJob_, true);
        find(findQuote, tags::BVTORDR9, byQuote_, false);
        find(findRaisedBy, tags::BVTORDR8, byRaiser_, false);
        // This box has a handler of its own because the number is half of a key: the type comes
        // from the current row, and with no current row there is nothing to search by.
        findOrder.onLeave([this] {
            QString& wanted = finds_[&findOrder];
            const auto here = grid.current();
            if (wanted.trimmed().isEmpty() || !here)
                return;
            wanted = Text<10>::rightJustified(wanted).str();
            // The number is looked for within the type of the order that the user stands on.
            lookedUp(db_[BVTORDR].by(tags::BVTORDR4).find(here->oType, Text<10>::rightJustified(wanted)), byOrderNo_);
        });
    }

    // When nothing is found, the sort and the current row stay as they were. The sort is changed
    // before the row is selected, so the order is shown among its neighbours in the column
    // searched.
    void lookedUp(const std::optional<Stored<Order>>& found, GridColumnHandle column)
    {
        if (found) {
            grid.sortBy(column);
            grid.select(found);
        }
        grid.focus();
    }

    // Keeps the receipts button in step with the current row. A hire order with a note shows
    // "Returns *" in bold, and one without shows plain "Returns". An empty list gets the neutral
    // caption back, so that nothing of the last order lingers.
    void rowChanged()
    {
        const auto order = grid.current();
        if (!order) {
            receipts.setCaption("Receipts / Returns");
            receipts.setBold(false);
            return;
        }
        const bool anyNote = !db_[BVTRECP].by(tags::BVTRECP2).under(order->oType, order->code).isEmpty();
        const QString caption = isRental(db_, order->oType) ? "Returns" : "Receipts";
        receipts.setCaption(anyNote ? caption + " *" : caption);
        receipts.setBold(anyNote);
    }

    // Turning to the type sort puts the type at the front of the key, so rowsOf can serve the new
    // filter as a single range.
    void filterChanged()
    {
        grid.sortBy(byType_);
        grid.last();
        grid.focus();
    }

    /// Stands on the order again after a form, in the sort that was shown.
    void standOn(const Text<3>& oType, const Text<10>& code, GridColumnHandle sort)
    {
        // The order is read afresh by type and code, so the grid is given the row as stored now
        // and not the copy held before the form ran.
        grid.sortBy(sort);
        grid.select(db_[BVTORDR].by(tags::BVTORDR4).find(oType, code));
        grid.reload();
        grid.focus();
    }

    void addOrder()
    {
        // The picker starts on the type of the current order, or on a blank code when the list is
        // empty. Quitting it returns before the filter or the sort is touched.
        const auto type = selectOType(context_, grid.current() ? grid.current()->oType : Text<3>());
        if (!type)
            return;
        // The sort is noted before the forms run, so that it can be put back after them.
        const GridColumnHandle sort = grid.sortColumn();
        // The filter is lifted while the order is added; one that was on follows the type just added to, whether
        // or not an order was saved, so that a new order shows.
        const bool filtered = !std::exchange(typeFilter_, QString()).trimmed().isEmpty();
        // With the filter on "PL" and "MAT" chosen in the picker, the list ends up filtered to
        // "MAT". With no filter on, it stays on all types.
        const auto added = runAddOrder(context_, type->code);
        // A number that was only reserved skips the details form. Otherwise the user goes straight
        // on to it.
        if (added && !added->reserved)
            runOrderDetails(context_, added->order);
        if (filtered)
            typeFilter_ = type->code.trimmed();
        grid.sortBy(sort);
        if (added)
            grid.select(db_[BVTORDR].by(tags::BVTORDR4).find(added->order.oType, added->order.code));
        grid.reload();
        grid.focus();
    }

    void edit()
    {
        const auto order = grid.current();
        if (!order)
            return;
        const GridColumnHandle sort = grid.sortColumn();
        // The order is looked up again only if the form reports a change. After a plain quit the
        // list is just reloaded.
        if (runEditOrder(context_, *order))
            standOn(order->oType, order->code, sort);
        grid.reload();
        grid.focus();
    }

    // The details form gives no result to test here, so the order is found again in every case.
    void reviewDetails()
    {
        const auto order = grid.current();
        if (!order)
            return;
        const GridColumnHandle sort = grid.sortColumn();
        runOrderDetails(context_, *order);
        standOn(order->oType, order->code, sort);
    }

    void deleteOrder()
    {
        // The steps run from the cheapest to the final one: a current order, an approval, a
        // confirmation that defaults to No, then the rules. Any of them can stop the deletion with
        // nothing changed.
        const auto order = grid.current();
        if (!order || !users::approvalSignatory(context_))
            return;
        if (!confirm("Are You Sure", "Delete Contract/Order", MessageIcon::exclamation, Answer::no))
            return;
        // The rules are asked after the confirmation, directly before the deletion, so the answer
        // reflects the records as they stand then.
        if (const auto refusal = whyNotDeleteOrder(db_, *order)) {
            warn(*refusal);
            return;
        }
        // The namespace is needed: inside the class the bare name means this method, which takes
        // no arguments.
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
        // With no current order no form is reached, but the list is still reloaded and given the
        // focus.
        if (const auto order = grid.current())
            context_.destinations.reach(place, context_, *order);
        grid.reload(); // the order stays current, and its button shows whether it now has notes
        grid.focus();
    }

    Context& context_;
    Database& db_;
    // Empty means all types. It must stay above typeList, which binds to it, as members are built
    // in the order they are declared; db_ must stay above it too, since typeChoices reads the
    // types from it.
    QString typeFilter_;
    // One text for each find box, keyed by the box's address. The boxes bind to the entries, which
    // works because a std::map keeps its entries in place as more are added. It must be declared
    // above the boxes.
    std::map<const TextField*, QString> finds_;

    DropDown typeList{"Order Type.", typeFilter_, typeChoices(db_)};
    Grid<Stored<Order>> grid{"Orders"};
    // Filled by addColumns and not usable before it has run.
    GridColumnHandle byOrderNo_, byType_, byVendor_, byJob_, byRaiser_, byQuote_;
    TextField findVendor{"Vendor", finds_[&findVendor], upperCase, 10};
    TextField findJob{"Job/Project No.", finds_[&findJob], upperCase, 10};
    TextField findQuote{"Quote No.", finds_[&findQuote], upperCase, 10};
    TextField findRaisedBy{"RaisedBy", finds_[&findRaisedBy], upperCase, 10};
    TextField findOrder{"Order No.", finds_[&findOrder], upperCase, 10};
    Button add{"Add Order", [this] { addOrder(); }, {.key = 'A', .icon = "add"}};
    Button editButton{"Edit  Order", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button details{"Review Details", [this] { reviewDetails(); }, {.key = 'R', .icon = "list"}};
    Button remove{"Delete", [this] { deleteOrder(); }, {.key = 'D', .icon = "delete"}};
    // A letter of both captions that it comes to show, so that its key is the same on every order.
    Button receipts{"Receipts / Returns", [this] { goodsIn(to::receipts); }, {.key = 'T', .icon = "receipts"}};
    Button invoices{"Invoices", [this] { goodsIn(to::invoices); }, {.key = 'I'}};
    PictureButton print{"print", "Print", [this] { printOrder(); }};
    PictureButton first{"first", "First", [this] { backToGrid([this] { grid.first(); }); }};
    PictureButton last{"last", "Last", [this] { backToGrid([this] { grid.last(); }); }};
    Button legend{"Legend", [this] { backToGrid([this] { legendOrders(context_); }); }};
    QuitButton quit;
};

// The samples take their shades from rgbOf, as the register does, so a changed shade shows in
// both. A new meaning in orderColor needs a line added here by hand.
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

// The form lives just as long as this statement, so its filter and find texts start empty each
// time the register is opened.
void runOrders(Context& context)
{
    OrderRegister(context).run();
}

void legendOrders(Context& context)
{
    LegendOrders(context).run();
}

} // namespace borvantis::orders
