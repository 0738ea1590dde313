#include "common/context.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/database.h"

namespace borvantis::suppliers {
namespace {

class ChangeSupplierRef : public FormFor<Text<10>> {
public:
    ChangeSupplierRef(Context& context, const Text<10>& code)
        : FormFor(context, "ChangeSupplierRef", "Changing Supplier Reference"),
          context_(context),
          old_(code),
          new_(code)
    {
        layOut(Column{Fields{oldField_, newField_}, Buttons{change_, Stretch{}, quit_}});
        newField_.focus();
    }

private:
    void change()
    {
        if (new_.isBlank()) {
            warn("A New Supplier Ref. Must Be Entered", "Error");
            return;
        }
        if (new_ == old_) {
            warn("New Supplier Ref. Needs to be Different to the Old One", "Error");
            return;
        }
        const bool merging = context_.db()[BVTSUPP].by(&Supplier::code).contains(new_);
        if (merging) {
            if (!confirm("The New Supplier Ref. already exists.\n\nDo you want to Merge them together?",
                         "Merge Suppliers", MessageIcon::exclamation) ||
                !confirm("Merge Suppliers?", "Are You Sure", MessageIcon::exclamation))
                return;
        } else if (!confirm("Change Supplier Ref.", "Confirm", MessageIcon::exclamation)) {
            return;
        }
        const auto changed = changeSupplierReference(context_.db(), context_.user, old_, new_, merging);
        warn(changed == ReferenceChanged::merged ? "Suppliers Merged" : "Supplier Reference Changed", "Done");
        finish(new_);
    }

    Context& context_;
    Text<10> old_;
    Text<10> new_;
    Shown oldField_{"Old Supplier Ref.", old_};
    TextField newField_{"New Supplier Ref.", new_, upperCase};
    Button change_{"Change Supplier Reference", [this] { change(); }, {.key = 'C', .primary = true}};
    QuitButton quit_;
};

} // namespace

std::optional<Text<10>> changeSupplierRef(Context& context, const Text<10>& code)
{
    return ChangeSupplierRef(context, code).ask();
}

} // namespace borvantis::suppliers
