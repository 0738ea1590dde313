/*
 * Runs the registers of three code tables, and the picker that offers a type for a new variation.
 * Each register is a local object that is given its extra columns first and is opened last. The
 * picker reads the same table that the first register edits, so a type flagged there as a final
 * account is left out of the next pick.
 */
#include "variations/forms/variation_codes.h"

#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"
#include "tables/variations.h"

namespace borvantis::variations {

void runVariationTypes(Context& context)
{
    CodeRegister<VariationType> types(
        context, BVTVTYP,
        {.name = "VariationTypes",
         .caption = "Variation Types",
         .addForm = {.name = "AddVTyp", .caption = "Add Variation Type", .codeLabel = "Type"}});
    types.grid.column("Prefix", &VariationType::prefix).styled(upperCase).editable();
    types.grid.column("Committed", &VariationType::agreed).editable();
    // Besides hiding a type from selectVType, this flag makes editVariation open its variations as
    // final accounts.
    types.grid.column("Final Account", &VariationType::flag).editable();
    types.open();
}

void runVariationCauses(Context& context)
{
    CodeRegister<VariationCause> causes(
        context, BVTCAUS,
        {.name = "VariationCauses",
         .caption = "Variation Causes",
         .addForm = {.name = "AddCause", .caption = "Add Variation Cause", .codeLabel = "Cause"}});
    causes.grid.column("Client", &VariationCause::client).editable();
    causes.open();
}

void runInitiatorTypes(Context& context)
{
    CodeRegister<InitiatorType> types(
        context, BVTITYP,
        {.name = "InitiatorTypes",
         .caption = "Initiator Types",
         .addForm = {.name = "AddITyp", .caption = "Add Initiator Type", .codeLabel = "Type"}});
    types.grid.column("Agreed", &InitiatorType::agreed).editable();
    types.open();
}

std::optional<Stored<VariationType>> selectVType(Context& context, const Code& startAt)
{
    // A final account is raised by the contract register, never picked.
    std::vector<Stored<VariationType>> offered;
    // Stays empty if `startAt` is blank, unknown or the code of a final-account type, as those are
    // skipped before the codes are compared.
    std::optional<Stored<VariationType>> start;
    for (const Stored<VariationType>& type : inCodeOrder(context.db(), BVTVTYP)) {
        if (type.flag)
            continue;
        offered.push_back(type);
        if (!startAt.isBlank() && type.code == startAt)
            start = type;
    }
    CodePicker<VariationType> picker(context, {.name = "SelectVType", .caption = "Select Variation Type"});
    // `start` is a copy and not a pointer into the list, so moving the list leaves it valid.
    return picker.pick(std::move(offered), start);
}

} // namespace borvantis::variations
