/*
 * Shows the register of vendors, either for upkeep or as a picker, with one class serving both.
 * runVendors opens it without a role, and pickVendor opens it with one and reads back what was
 * picked. The base class supplies the current row, and rowChanged carries that row into the
 * addresses, material slots and captions below the grid. The buttons open other forms or call the
 * rules in vendor_writes, which do the writing. Marking a vendor "do not use" and changing its
 * reference both ask for an approval signatory first.
 */
#include "vendors/forms/vendors.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/change_reference.h"
#include "suppliers/forms/link_slots.h"
#include "suppliers/forms/party_contacts.h"
#include "suppliers/forms/party_register.h"
#include "suppliers/forms/supplier_extras.h"
#include "users/forms/approval_signatory.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/prn_vend.h"
#include "vendors/forms/vendor_form.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::vendors {
namespace {

using suppliers::PartyType;

// What the shared change-of-reference form needs to know about vendors: how to tell whether a code
// is taken, and how to carry out the change. The user and the flag it passes are ignored, and the
// answer is "renamed" whenever changeVendorReference returns without throwing. The form is static
// because callers get a reference to it.
const suppliers::ReferenceForm& vendorReferenceForm()
{
    static const suppliers::ReferenceForm form{
        .subject = "Vendor",
        .exists = [](const TableFolder& db,
                     const Text<10>& code) { return db[BVTVEND].by(&Vendor::code).contains(code); },
        .change =
            [](Database& db, const User&, const Text<10>& from, const Text<10>& to, bool) {
                changeVendorReference(db, from, to);
                return suppliers::ReferenceChanged::renamed;
            },
        .newAboveOld = true,
    };
    return form;
}

// No value means upkeep and gives no role. Any value, even an empty text, makes the register a
// picker. The start is put in capitals, so "ab1" looks for "AB1".
std::optional<suppliers::PickRole> roleOf(const std::optional<QString>& startAt)
{
    if (!startAt)
        return std::nullopt;
    // A vendor marked "do not use" may be chosen, and the check of the order refuses it; a red card never.
    return suppliers::PickRole{.startAt = startAt->toUpper(), .enablePickBad = false};
}

class VendorRegister : public suppliers::PartyRegister<Vendor> {
public:
    VendorRegister(Context& context, const std::optional<QString>& startAt)
        : PartyRegister(context, "Vendors", BVTVEND, PartyType::vendor, roleOf(startAt),
                        {"Ref.", "Description", "Contact"})
    {
        setUpGrid();
        // This only greys the button. setDoNotUse checks the authority again, against the user's
        // rights as they stand at that moment.
        doNotUse_.setEnabled(context.user.hasAnyAuthority());
        performance_.setVisible(suppliers::performanceKept(context));
        // Read-only because the addresses are changed on the vendor form, which is reached through
        // Edit.
        for (MemoField* address : {&invoice_, &delivery_})
            address->growsTo(5).setWidth(16).setReadOnly();
        layOut(Column{
            Row{find_, Stretch{}, doNotUse_, changeRef_},
            grid,
            Row{Fields{contacts_.position, Row{contacts_.telephone, contacts_.telephone2},
                       Row{contacts_.mobile, contacts_.mobile2}, contacts_.fax, contacts_.email},
                Fields{invoice_, delivery_}, materials_.layout("Main Materials / Plant")},
            Row{byMaterial_, performance_, narratives_},
            Buttons{add_, edit_, delete_, print_, Stretch{}, select_, quit_},
        });
    }

private:
    void setUpGrid()
    {
        // "Do not use" is tested first, so a vendor that is both barred and preferred shows the
        // cross and not the star.
        grid.column("DNU",
                    [](const Vendor& row) {
                        return Cell::picture(row.nrb ? "cross" : row.preferred ? "star" : "", "");
                    })
            .width(3);
        grid.column("Card", [this](const Vendor& row) { return cardCell(row.code); }).width(3);
        grid.column("HS Assessed", &Vendor::hsAssess);
        grid.column("Discount", &Vendor::discount);
        grid.column("Ref.", &Vendor::code).width(10);
        grid.column("Description", &Vendor::desc).width(26).styled(fullWidth);
        grid.column("Post Town", [](const Vendor& row) { return lastLineBarOne(row.invAddress.str()); }).width(12);
        grid.column("Contact", &Vendor::contact).width(16);
        grid.column("Preferred", &Vendor::preferred);
        // Ticking this box writes to the table at once, without the vendor form. It is a separate
        // field from Preferred, which is shown beside it and has no edit handler here.
        grid.column("Pref Vend", &Vendor::prefVend)
            .withoutRowColour()
            .onEdit([this](const Stored<Vendor>& row, bool ticked) { setPrefVend(db_, row, ticked); });
        // The star of a preferred vendor is no place to choose; a cross or an empty cell is.
        grid.chooseUnder("DNU", [this] { return current_ && (current_->nrb || !current_->preferred); });
        // Takes the same two marks as the picture in the first column, so a change to what either
        // mark means has to be made in both places.
        grid.colourRows([](const Vendor& row) { return QColor(rgbOf(vendorColor(row.nrb, row.preferred))); });
        grid.setRowsWanted(12);
        grid.show(byCode_);
    }

    // Brings everything below the grid into line with the current row. There may be no current
    // row, so each value has an empty or default form for that case.
    void rowChanged() override
    {
        invoiceText_ = current_ ? current_->invAddress.str() : QString();
        deliveryText_ = current_ ? current_->delAddress.str() : QString();
        materials_.show(current_ ? std::optional(current_->code) : std::nullopt);
        doNotUse_.setCaption(current_ && current_->nrb ? "'Rehabilitate' Vendor" : "'Do Not Use' Vendor");
        // The order of the tests matters: the row must exist before its code is read, and the
        // look-up for past performance is skipped while the button is hidden.
        const bool performed = current_ && performance_.isVisible() &&
                               suppliers::hasPerformance(context_, PartyType::vendor, current_->code);
        performance_.setCaption(performed ? "* Previous Performance" : "Previous Performance");
        performance_.setBold(performed);
    }

    void add()
    {
        addParty([this] { return addVendorDetails(context_); });
    }

    void edit()
    {
        editParty([this](const Text<10>& code) { editVendorDetails(context_, code); });
    }

    void remove() { removeParty(deleteVendor); }

    // Turns the mark over from what the user saw, not from what the table holds by then. If the
    // row showed no mark and another user has set one since, the outcome is still "set" and the
    // mark is not flipped back.
    void toggleDoNotUse()
    {
        if (!current_)
            return;
        // The register reads its rows again when the prompt closes, so the row is held on to here.
        const Stored<Vendor> shown = *current_;
        if (!users::approvalSignatory(context_))
            return;
        switch (setDoNotUse(db_, context_.user, shown)) {
        case DoNotUse::lifted: inform("Vendor 'rehabilitated'", "Rehabilitated"); break;
        case DoNotUse::set: inform("Vendor 'Do Not Use' Set", "Do Not Use"); break;
        case DoNotUse::gone: warn("This vendor has been deleted by another user."); break;
        }
        // Done after all three outcomes, since a vendor found to be deleted must leave the grid
        // too.
        grid.reload();
    }

    void changeReference()
    {
        if (!current_)
            return;
        // Copied before the signatory prompt, because current_ may be a different row, or none,
        // once the prompt has closed and the rows have been read again.
        const Text<10> code = current_->code;
        if (!users::approvalSignatory(context_))
            return;
        if (const auto changed = suppliers::changePartyRef(context_, code, vendorReferenceForm()))
            moveTo(*changed);
    }

    // Moves the register to the vendor found. The code is looked up again through byCode_ because
    // the search form returns a code and not a row.
    void findByMaterial()
    {
        if (const auto code = selVendorByMatl(context_))
            grid.select(byCode_.find(*code));
    }

    suppliers::PartyContacts<Vendor> contacts_{current_};
    // These two texts are declared ahead of the fields that are given them, since members are
    // constructed in the order they are declared. rowChanged sets the texts and does not touch the
    // fields themselves.
    QString invoiceText_;
    QString deliveryText_;
    MemoField invoice_{"Invoice Address", invoiceText_, plainStyle, 5};
    MemoField delivery_{"Delivery Address", deliveryText_, plainStyle, 5};
    // The boxes for the materials linked to the vendor. They work on the link table through
    // materialLinks, not on the vendor's row, and get the description and the search of a category
    // from the two functions passed in.
    suppliers::LinkSlotBoxes<VendorMaterial> materials_{
        db_,
        materialLinks,
        "Material",
        [this](const Code& code) { return getMatlDesc(db_, code).trimmed(); },
        [this](const Code& code) { return selMaterial(context_, code); },
        digitsOnly};

    Button doNotUse_{"'Do Not Use' Vendor", [this] { toggleDoNotUse(); }, {.icon = "stop"}};
    Button changeRef_{"Change Vendor Reference", [this] { changeReference(); }};
    Button byMaterial_{"Find Vendor By Matl./Plant", [this] { findByMaterial(); }, {.icon = "find"}};
    // Nothing opens when no row is current, as the code and the name for the title both come from
    // that row.
    Button performance_{"Previous Performance", [this] {
                            if (current_)
                                suppliers::showPerformance(context_, PartyType::vendor, current_->code,
                                                           "Performance for Vendor " + current_->desc.trimmed());
                        }};
    Button add_{"Add", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button delete_{"Delete", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    Button print_{"Print", [this] { prnVend(context_); }, {.icon = "preview", .pictureOnly = true}};
};

} // namespace

void runVendors(Context& context)
{
    VendorRegister(context, std::nullopt).run();
}

// The text given here always makes a role, so the register opens as a picker even when startAt is
// empty. The form has to outlive run(), because the choice is read from it afterwards.
std::optional<Text<10>> pickVendor(Context& context, const QString& startAt)
{
    VendorRegister form(context, startAt);
    form.run();
    return form.picked;
}

} // namespace borvantis::vendors
