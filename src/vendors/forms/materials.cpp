/*
 * Opens the register of plant and materials and offers a picker over the same table. Both leave
 * the work to shared forms and supply the wording; the register also gets its own preview button,
 * which prints either a plain code list or a directory of vendors by material.
 */
#include "vendors/forms/materials.h"

#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"
#include "common/layouts/code_list.h"
#include "common/layouts/letterhead.h"
#include "tables/vendors.h"
#include "vendors/layouts/material_directory.h"

namespace borvantis::vendors {

void runMaterials(Context& context)
{
    CodeRegister<Material> materials(
        context, BVTMATL,
        {
            .name = "Materials",
            .caption = "Plant / Materials",
            .addForm = {.name = "AddMatl", .caption = "Add Plant / Material", .numbered = true},
            .addButton = "Add Plant / Materials",
            .deleteButton = "Delete Plant / Material",
            .deletedMessage = "Plant / Material",
            .subject = "Plant / Material",
        });
    // Comes after `materials`, which its action uses, and before open(), which takes the button.
    PictureButton preview("preview", "Preview", [&] {
        const auto firm = letterheadOf(context.db(), context.today());
        const bool directory = confirm(context,
                                       "Do you want a 'Materials Directory' (list of Vendors sorted by Material / "
                                       "Plant)",
                                       "Materials Directory", MessageIcon::exclamation);
        // The question has been answered by now, so the callback only lays out the chosen list. It
        // holds `firm` and `directory` by reference and must not be kept beyond this click.
        materials.preview([&](int) {
            return directory ? materialDirectory(firm, context.db())
                             : codeList(firm, "Plant / Materials", context.db(), BVTMATL);
        });
    });
    materials.open(preview);
}

std::optional<Code> selMaterial(Context& context, const Code& startAt)
{
    return pickByDescription(context, context.db()[BVTMATL], startAt,
                             {.name = "SelMaterial",
                              .caption = "Materials / Plant",
                              .codeHeading = "Material Code",
                              .button = "Select Material / Plant",
                              .key = 'S'});
}

} // namespace borvantis::vendors
