/*
 * Asks for a party's new code, checks it, has the user confirm it and hands the change to a
 * function the caller supplied. The wording, the test for a taken code, the change itself and the
 * leave to merge come from a ReferenceForm, so the form holds no rule of its own about suppliers.
 * What ask() returns is the code given to finish(), or nothing.
 */
#include "suppliers/forms/change_reference.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/database.h"

namespace borvantis::suppliers {
namespace {

class ChangePartyRef : public FormFor<Text<10>> {
public:
    ChangePartyRef(Context& context, const Text<10>& code, const ReferenceForm& use)
        : FormFor(context, "Change" + use.subject + "Ref", "Changing " + use.subject + " Reference"),
          context_(context),
          use_(use),
          old_(code),
          new_(code)
    {
        layOut(Column{Item("Changing " + use.subject + " Reference", headingText),
                      use.newAboveOld ? Fields{newField_, oldField_} : Fields{oldField_, newField_},
                      Buttons{change_, Stretch{}, quit_}});
        newField_.focus();
    }

private:
    QString word() const { return use_.subject; }

    void change()
    {
        if (new_.isBlank()) {
            warn("A New " + word() + " Ref. Must Be Entered", "Error");
            return;
        }
        // Must come before the test for a taken code: the old code exists itself, so an unchanged
        // entry would otherwise be offered as a merge of the party with itself. The box opens
        // holding the old code, so pressing the button at once ends here.
        if (new_ == old_) {
            warn("New " + word() + " Ref. Needs to be Different to the Old One", "Error");
            return;
        }
        const bool merging = use_.exists(context_.db(), new_);
        if (merging && !use_.mayMerge) {
            warn("New " + word() + " Ref. Already Exists", "Error");
            return;
        }
        if (merging) {
            // A merge takes two agreements, and refusing the first skips the second. Either
            // refusal leaves the form open with nothing changed.
            if (!confirm("The New " + word() + " Ref. already exists.\n\nDo you want to Merge them together?",
                         "Merge " + word() + "s", MessageIcon::exclamation) ||
                !confirm("Merge " + word() + "s?", "Are You Sure", MessageIcon::exclamation))
                return;
        } else if (!confirm("Change " + word() + " Ref.", "Confirm", MessageIcon::exclamation)) {
            return;
        }
        const auto changed = use_.change(context_.db(), context_.user, old_, new_, merging);
        warn(changed == ReferenceChanged::merged ? word() + "s Merged" : word() + " Reference Changed", "Done");
        finish(new_);
    }

    Context& context_;
    // Held by reference, so the caller's ReferenceForm must outlive the form; the temporary in
    // changeSupplierRef lasts until its return expression is done. The labels below read it as
    // they are built, so it stays declared above them.
    const ReferenceForm& use_;
    Text<10> old_;
    Text<10> new_;
    Shown oldField_{"Old " + use_.subject + " Ref.", old_};
    TextField newField_{"New " + use_.subject + " Ref.", new_, upperCase};
    Button change_{"Change " + use_.subject + " Reference", [this] { change(); }, {.key = 'C', .primary = true}};
    QuitButton quit_;
};

} // namespace

std::optional<Text<10>> changePartyRef(Context& context, const Text<10>& code, const ReferenceForm& use)
{
    return ChangePartyRef(context, code, use).ask();
}

std::optional<Text<10>> changeSupplierRef(Context& context, const Text<10>& code)
{
    return changePartyRef(
        context, code,
        {.subject = "Supplier",
         .exists = [](const TableFolder& db,
                      const Text<10>& code) { return db[BVTSUPP].by(&Supplier::code).contains(code); },
         .change = changeSupplierReference,
         .mayMerge = true});
}

} // namespace borvantis::suppliers
