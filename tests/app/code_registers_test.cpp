/*
 * Opens the utilities form once as a superuser and walks a table of buttons, checking that each
 * brings up the form named beside it and that Escape leads back for the next row.
 */
#include "app/menus.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(Utilities, EachCodeButtonOpensItsRegister)
{
    Workstation pc({.nameRef = "ADMIN", .superUser = true});
    Driver user([&] { othUtils(pc.context); });
    for (const auto& [advanced, button, form] : {
             std::tuple{false, "Cost Codes", "CostCodes"},
             {false, "Plant / Materials", "Materials"},
             {true, "Contract Types", "ContractTypes"},
             {true, "Variation Types", "VariationTypes"},
             {true, "Initiator Types", "InitiatorTypes"},
             {true, "Variation Causes", "VariationCauses"},
             {true, "Order Types", "OrderTypes"},
         }) {
        // Alt+A is pressed again for every row marked true, so a row need not rely on the page
        // that the one before it left showing.
        if (advanced)
            user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A));
        user.click(button);
        user.expectForm(form);
        user.press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace borvantis::test
