#include "orders/forms/order_item_form.h"

#include "common/context.h"
#include "common/forms/line_form.h"
#include "common/lookups.h"
#include "orders/forms/priced_line.h"
#include "orders/rules/items.h"
#include "orders/rules/numbering.h"
#include "tables/database.h"

namespace borvantis::orders {
namespace {

class OrderItemForm : public LineForm<OrderItem> {
public:
    OrderItemForm(Context& context, const Order& order, const Stored<OrderItem>& item, bool adding)
        : LineForm(context, adding, adding ? "AddOrderItem" : "EditOrderItem",
                   adding ? "Add Order Item" : "Edit Order Item", "Save Changes"),
          db_(context.db()),
          order_(order),
          loaded_(item),
          item_(item),
          hire_(isRental(db_, order.oType))
    {
        edits(item_);
        itemNo.setReadOnly(!adding);
        itemNo.onLeave([this] { item_.itemNo = typedItemNo(item_.itemNo.str()); });
        priced.total.setBold();
        location.onLeave([this] { priced.recompute(); });
        reqdUntil.visibleWhen([this] { return hire_; });
        const bool locations = recordsLocations(order.oType);
        location.setVisible(locations);
        tba.setVisible(locations);
        description.spellChecked();
        comments.spellChecked();
        // What is ordered comes first, then what it costs and when it is wanted, so that Tab meets them in that order.
        layOut(Column{
            Fields{itemNo, priced.qty},
            description,
            Row{Fields{priced.price, priced.fixedPrice, priced.total}, Fields{required, reqdUntil, toBePriced}},
            Row{location, tba},
            comments,
            buttons(),
        });
        adding ? priced.qty.focus() : comments.focus();
    }

private:
    bool checked()
    {
        priced.recompute();
        if (!passes(itemChecks(item_, order_, hire_)))
            return false;
        refuseUnstorable({item_.qty, item_.unitCost, item_.fixedPrice});
        return true;
    }

    std::optional<Stored<OrderItem>> added() override
    {
        if (!checked())
            return std::nullopt;
        return addItem(db_, item_);
    }

    void clearAfter(const Stored<OrderItem>& saved) override
    {
        // The ticks, the dates and the location carry on to the next item; the rest starts afresh.
        item_.itemNo = itemNoAfter(saved.itemNo);
        item_.qty = 0;
        item_.unitCost = 0;
        item_.totalCost = 0;
        item_.descrip = {};
        item_.comments = {};
        priced.qty.focus();
    }

    void saveEdit() override
    {
        if (!checked())
            return;
        const auto saved = saveItem(db_, {loaded_, item_});
        if (!saved) {
            warn("Odd the underlying Order Item Has been Deleted");
            return;
        }
        finish(*saved);
    }

    Database& db_;
    Order order_;
    Stored<OrderItem> loaded_;
    OrderItem item_;
    bool hire_;

    TextField itemNo{"Item No.", item_.itemNo, upperCase};
    PricedLineFields priced{{item_.qty, item_.unitCost, item_.fixedPrice, item_.totalCost}};
    MemoField description{"Description", item_.descrip, plainStyle, 4};
    DateField required{"Date Required", item_.required};
    DateField reqdUntil{"Anticipated Return Date", item_.reqdUntil};
    TickField toBePriced{"To Be Priced", item_.tbp};
    TextField location{"Used / Fitted in Location (for O&M Manuals):", item_.location};
    Button tba{"TBA", [this] {
                   item_.location = "TBA";
                   priced.recompute();
               }};
    MemoField comments{"Comments", item_.comments, plainStyle, 3};
};

} // namespace

std::optional<Stored<OrderItem>> runAddOrderItem(Context& context, const Order& order)
{
    Database& db = context.db();
    const auto last = db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code).last();
    Stored<OrderItem> item{};
    item.orderNo = order.code;
    item.oType = order.oType;
    item.itemNo = last ? itemNoAfter(last->itemNo) : Text<3>("001");
    item.fixedPrice = last && last->fixedPrice;
    item.required = last && !last->required.isEmpty() ? last->required : order.dateReqd;
    item.reqdUntil = last && !last->reqdUntil.isEmpty() ? last->reqdUntil : order.reqdUntil;
    item.tbp = true;
    return OrderItemForm(context, order, item, true).ask();
}

std::optional<Stored<OrderItem>> runEditOrderItem(Context& context, const Order& order, const Stored<OrderItem>& item)
{
    return OrderItemForm(context, order, item, false).ask();
}

} // namespace borvantis::orders
