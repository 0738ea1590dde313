#include "vendors/forms/vendor_form.h"

#include "common/context.h"
#include "common/forms/user_choices.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/party_form.h"
#include "vendors/rules/vendor_record.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::vendors {
namespace {

using suppliers::choicesOf;

/// The add and edit forms are one screen: they differ only in whether the code may be typed.
class VendorForm : public Form {
public:
    VendorForm(Context& context, std::optional<Stored<Vendor>> loaded)
        : Form(context, loaded ? "EditVendor" : "AddVendor",
               loaded ? "Editting Vendor Details" : "Adding Vendor Details"),
          context_(context),
          loaded_(std::move(loaded))
    {
        edits(record);
        if (loaded_) {
            record = *loaded_;
            // Vendors carried over from before reviews were recorded have no status that may be chosen.
            if (record.qaStatus.trimmed() == "OK")
                record.qaStatus = {};
        }
        qaBy_.setChoices(userChoices(context.db()));
        qaStatus_.setChoices(choicesOf(vendorQaStatuses()));
        fields_.code.setReadOnly(loaded_.has_value());
        // Addresses are added to the list more often than it is retyped.
        fields_.email.noSelectionOnEntry();
        preferred_.setEnabled(context.user.hasAnyAuthority());
        comments_.spellChecked("Terms");
        pages.of({{"Address & Contacts",
                   fields_.addressPage({Row{Fields{fields_.contact, fields_.tfNo, fields_.tfNo2, fields_.faxNo},
                                            Fields{fields_.contPos, fields_.mobNo, fields_.mobNo2}},
                                        Fields{fields_.email}})},
                  {"Other Details", otherPage()}});
        layOut(fields_.around(pages, save_, quit_));
        // The boxes in reading order, then the button that copies one address over the other.
        setTabOrder({fields_.code, fields_.description, fields_.invAddress, fields_.delAddress, fields_.contact,
                     fields_.contPos, fields_.tfNo, fields_.mobNo, fields_.tfNo2, fields_.mobNo2, fields_.faxNo,
                     fields_.email, fields_.copyAddress});
        fields_.focusFirst(loaded_.has_value());
    }

    Vendor record;
    Pages pages;
    std::optional<Text<10>> saved;

private:
    Item otherPage()
    {
        return Row{
            Column{Fields{vatNo_, qaBy_, qaRevw_, qaStatus_}, hsAssess_, discount_, preferred_, Stretch{}},
            comments_,
        };
    }

    void save()
    {
        // The e-mail list is tidied whether or not the save goes on, so the user sees what would be stored.
        record.email = suppliers::normalisedEmail(record.email.str());
        const bool filled = passes(vendorChecks(record));
        if (record.code.isBlank()) {
            warn("Company Ref. Must Be Entered", "Error");
            return;
        }
        if (!filled)
            return;
        Database& db = context_.db();
        const User& user = context_.user;
        saved = suppliers::saveParty(
            loaded_, record, [&](const Vendor& added) { return addVendor(db, user, added); },
            [&](const Edit<Vendor>& edit) { return editVendor(db, user, edit); });
        if (!saved) {
            warn("Company Ref. Has Vanished", "Error");
            return;
        }
        accept();
    }

    Context& context_;
    std::optional<Stored<Vendor>> loaded_;

    suppliers::PartyFields<Vendor> fields_{record};

    TextField vatNo_{"VAT Reg No.", record.vatNo, upperCase};
    DropDown qaBy_{"QA Reviewed by", record.qaBy, {}, upperCase | typable};
    DateField qaRevw_{"Date Reviewed", record.qaRevw};
    DropDown qaStatus_{"QA Status", record.qaStatus, {}, upperCase | typable};
    MemoField comments_{"Terms Agreed / Comments", record.comments, plainStyle, 8};
    TickField hsAssess_{"H&S Assessement Completed", record.hsAssess};
    TickField discount_{"Discount Terms Agreed", record.discount};
    TickField preferred_{"Preferred Supplier", record.preferred};

    SaveButton save_{"Save", [this] { save(); }, 'S'};
    QuitButton quit_;
};

} // namespace

std::optional<Text<10>> addVendorDetails(Context& context)
{
    VendorForm form(context, std::nullopt);
    form.run();
    return form.saved;
}

bool editVendorDetails(Context& context, const Text<10>& code)
{
    auto loaded = context.db()[BVTVEND].by(&Vendor::code).find(code);
    // A code that names no vendor shows blank fields, and its save stops at the missing code.
    VendorForm form(context, loaded ? std::move(loaded) : std::optional(Stored<Vendor>{}));
    return form.run() && form.saved;
}

} // namespace borvantis::vendors
