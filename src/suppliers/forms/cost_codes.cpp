/*
 * Sets up the shared code register and the shared code picker over one table, BVTCCOD. Because
 * both work on the same rows, a cost code added through runCostCodes can then be chosen as a trade
 * through selTrade.
 */
#include "suppliers/forms/cost_codes.h"

#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"
#include "common/layouts/code_list.h"
#include "common/layouts/letterhead.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

void runCostCodes(Context& context)
{
    CodeRegister<CostCode> codes(context, BVTCCOD,
                                 {
                                     .name = "CostCodes",
                                     .caption = "Cost Codes",
                                     .addForm = {.name = "AddCostCode", .caption = "Add Cost Code", .numbered = true},
                                     .addButton = "Add Cost Code",
                                     .deleteButton = "Delete Cost Code",
                                     .deletedMessage = "",
                                     .subject = "Cost Code",
                                 });
    // Made after the register because its action refers to it, and both must live as long as the
    // register is open. The letterhead is built inside the inner function, so each preview takes
    // the date and details of that moment.
    PictureButton preview("preview", "Preview", [&] {
        codes.preview([&](int) {
            return codeList(letterheadOf(context.db(), context.today()), "Cost Codes", context.db(), BVTCCOD);
        });
    });
    codes.open(preview);
}

std::optional<Code> selTrade(Context& context, const Code& startAt)
{
    return pickByDescription(context, context.db()[BVTCCOD], startAt,
                             {.name = "SelTrade",
                              .caption = "Cost Codes",
                              .codeHeading = "Cost Code",
                              .button = "Select Cost Code",
                              .key = 'S'});
}

} // namespace borvantis::suppliers
