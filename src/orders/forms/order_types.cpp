/*
 * Sets up two screens over the order types: a register in which their settings are edited, and a
 * picker that hands one type back to the caller.
 */
#include "orders/forms/order_types.h"

#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"

namespace borvantis::orders {

void runOrderTypes(Context& context)
{
    CodeRegister<OrderType> types(context, BVTOTYP,
                                  {.name = "OrderTypes",
                                   .caption = "Order Types",
                                   .addForm = {.name = "AddOTyp", .caption = "Add Order Type", .codeLabel = "Type"}});
    // This tick decides which paper an order prints on: a hire order when set, a purchase order
    // when not.
    types.grid.column("Rental", &OrderType::rental).editable();
    // The default vendor is not checked here: the order form vets it when an order is raised.
    types.grid.column("Supplier", &OrderType::supplier).styled(upperCase).editable();
    // Read by the print dialog, where it raises the default number of copies from two to three.
    types.grid.column("Accts Copy", &OrderType::flag).editable();
    types.open();
}

std::optional<Stored<OrderType>> selectOType(Context& context, const Code& startAt)
{
    CodePicker<OrderType> picker(
        context, {.name = "SelectOType",
                  .caption = "Select Order Type",
                  .whenEmpty = "There are no order types yet.\nA superuser adds them in 'Other Utilities',\n"
                               "on the page 'Advanced Settings / Utilities', with 'Order Types'."});
    picker.grid.column("Rental", [](const OrderType& type) { return QString(type.rental ? "Rental" : ""); }).width(7);
    const auto types = inCodeOrder(context.db(), BVTOTYP);
    // The start is looked up in the same list that is shown. A code that is not there, such as the
    // blank default, gives no starting row.
    return picker.pick(types, types.find(startAt));
}

} // namespace borvantis::orders
