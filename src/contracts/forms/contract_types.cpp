/*
 * Keeps the list of contract types and lets the user choose one from it. In the register, editable
 * columns are bound to fields of the row, the number of signatures is vetted on entry, and a rule
 * builds the row for a type that is added. The picker reads the same table in code order and gives
 * the chosen row, not just its code, back to the caller.
 */
#include "contracts/forms/contract_types.h"

#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"
#include "contracts/rules/contract_types.h"
#include "database/rules/defaults.h"

namespace borvantis::contracts {

void runContractTypes(Context& context, const std::function<void(const Code& type)>& editDefaultAppendix)
{
    CodeRegister<ContractType> types(
        context, BVTCTYP,
        {.name = "ContractTypes",
         .caption = "Contract Types",
         .addForm = {.name = "AddCTyp", .caption = "Add Contract Type", .codeLabel = "Type"}});
    types.grid.column("Max Value", &ContractType::maxValue).picture("999999999.99").editable();
    types.grid.column("Appendix", &ContractType::appendix).editable();
    types.grid.column("No. Signs", &ContractType::approvals).editable().vettedBy([&](const Number<1>& approvals) {
        if (isNumberOfSignatures(approvals))
            return true;
        waitMessage(context, "Value must be 1 or 2");
        return false;
    });
    types.grid.column("Simple Layout", &ContractType::simpleLyt).editable();
    // The default appendix is looked up inside the rule, so an added type gets the text as it
    // stands at that moment, not as it stood when the register was opened.
    types.addRule = [&](const ContractType& type) {
        return addContractType(context.db(), type,
                               database::defaultAppendix(context.files, context.places.defaultsFolder()));
    };
    Button appendix("Appendix",
                    [&] {
                        // An empty register has no current row, and the button then does nothing.
                        if (const auto type = types.grid.current())
                            editDefaultAppendix(type->code);
                    },
                    {.icon = "document"});
    types.open(appendix);
}

std::optional<Stored<ContractType>> selectCType(Context& context, const Code& startAt)
{
    CodePicker<ContractType> picker(
        context, {.name = "SelectCType",
                  .caption = "Select Contract Type",
                  .whenEmpty = "There are no contract types yet.\nA superuser adds them in 'Other Utilities',\n"
                               "on the page 'Advanced Settings / Utilities', with 'Contract Types'."});
    picker.grid.column("Value", [](const ContractType& type) { return valueLimitText(type); }).width(20);
    const auto types = inCodeOrder(context.db(), BVTCTYP);
    return picker.pick(types, types.find(startAt));
}

} // namespace borvantis::contracts
