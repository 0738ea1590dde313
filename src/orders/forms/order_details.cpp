#include "orders/forms/order_details.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "orders/forms/order_item_form.h"
#include "orders/forms/order_places.h"
#include "orders/layouts/receipt_history.h"
#include "orders/rules/items.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::orders {
namespace {

QString firstLine(const OrderItem& item)
{
    return item.descrip.str().section('\n', 0, 0).left(200);
}

class OrderDetails : public Form {
public:
    OrderDetails(Context& context, const Stored<Order>& order)
        : Form(context, "OrderDetails", "Order Details"), context_(context), db_(context.db()), order_(order)
    {
        grid.column("Item", &OrderItem::itemNo);
        grid.column("Quantity", &OrderItem::qty);
        grid.column("Description", [](const OrderItem& item) { return firstLine(item); }).width(28).styled(fullWidth);
        grid.column("Unit Cost", &OrderItem::unitCost);
        grid.column("Fixed Price", &OrderItem::fixedPrice);
        grid.column("Total Cost", &OrderItem::totalCost);
        grid.column("Qty Received", &OrderItem::received);
        grid.column("Date Reqd", &OrderItem::required);
        grid.onChoose([this] { edit(); });
        grid.show(items());
        grid.last();
        onActiveAgain([this] { grid.reload(); });
        // An order without items asks for its first at once.
        onOpen([this] {
            if (items().isEmpty())
                select(runAddOrderItem(context_, order_));
        });
        layOut(Column{grid, Buttons{add, editButton, remove, history, exchanges, Stretch{}, closeButton}});
        grid.focus();
    }

private:
    Rows<OrderItem> items() const { return db_[BVTODET].by(tags::BVTODET1).under(order_.oType, order_.code); }

    void select(const std::optional<Stored<OrderItem>>& item)
    {
        grid.reload();
        if (item)
            grid.select(item);
        grid.focus();
    }

    void edit()
    {
        if (const auto item = grid.current())
            select(runEditOrderItem(context_, order_, *item));
    }

    void removeItem()
    {
        const auto item = grid.current();
        if (!item || !confirm("Delete Item " + item->itemNo.str(), "Are You Sure", MessageIcon::exclamation))
            return;
        // Afterwards the row above the one deleted is selected, or the new first row.
        std::optional<Stored<OrderItem>> above;
        for (const auto& row : items().upTo(item->oType, item->orderNo, item->itemNo).reversed()) {
            if (row.rowNumber != item->rowNumber) {
                above = row;
                break;
            }
        }
        deleteItem(db_, *item);
        grid.reload();
        above ? void(grid.select(above)) : grid.first();
        grid.focus();
    }

    void showHistory()
    {
        const auto lines = receiptHistory(db_, order_.oType, order_.code);
        if (lines.empty()) {
            warn("No Data to report on", "No Receipt/Return Data");
            return;
        }
        printTo(context_, {PrintOutput::preview},
                [&](int) { return receiptHistoryDocument(db_, order_, lines, context_.today()); });
    }

    void showExchanges()
    {
        if (const auto item = grid.current())
            context_.destinations.reach(to::exchanges, context_, order_, *item);
    }

    void leave()
    {
        storeNetTotal(db_, order_);
        close();
    }

    Context& context_;
    Database& db_;
    Stored<Order> order_;
    Grid<Stored<OrderItem>> grid{"Items"};
    Button add{"Add Item", [this] { select(runAddOrderItem(context_, order_)); }, {.key = 'A', .icon = "add"}};
    Button editButton{"Edit Item", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button remove{"Delete Item", [this] { removeItem(); }, {.key = 'D', .icon = "delete"}};
    Button history{"Receipt / Returns History", [this] { showHistory(); }, {.key = 'R', .icon = "preview"}};
    Button exchanges{"Exchanges", [this] { showExchanges(); }, {.key = 'X'}};
    CloseButton closeButton{[this] { leave(); }};
};

} // namespace

void runOrderDetails(Context& context, const Stored<Order>& order)
{
    OrderDetails(context, order).run();
}

} // namespace borvantis::orders
