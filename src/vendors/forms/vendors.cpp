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
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"
#include "users/forms/approval_signatory.h"
#include "vendors/forms/materials.h"
#include "vendors/forms/prn_vend.h"
#include "vendors/forms/vendor_form.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::vendors {
namespace {

using suppliers::PartyType;

const suppliers::ReferenceForm& vendorReferenceForm()
{
    static const suppliers::ReferenceForm form{
        .subject = "Vendor",
        .exists = [](const TableFolder& db,
                     const Text<10>& code) { return db[BVTVEND].by(&Vendor::code).contains(code); },
        .change =
            [](Database& db, const User& user, const Text<10>& from, const Text<10>& to, bool) {
                changeVendorReference(db, user, from, to);
                return suppliers::ReferenceChanged::renamed;
            },
    };
    return form;
}

class VendorRegister : public Form {
public:
    VendorRegister(Context& context, bool picking, const QString& startAt = {})
        : Form(context, "Vendors", "Vendors"),
          context_(context),
          db_(context.db()),
          byCode_(db_[BVTVEND].by(&Vendor::code)),
          picking_(picking)
    {
        fillScreen();
        setUpGrid();
        find_.onChange([this] {
            if (const auto found = byCode_.startingWith(withoutTrailingBlanks(findText_)).first())
                grid.select(found);
        });
        doNotUse_.setEnabled(context.user.hasAnyAuthority());
        invoice_.setReadOnly();
        delivery_.setReadOnly();
        select_.setVisible(picking);
        performance_.setVisible(suppliers::performanceKept(context));
        layOut(Column{
            Row{find_, Stretch{}, doNotUse_, changeRef_},
            grid,
            Row{Fields{contacts_.position, Row{contacts_.telephone, contacts_.telephone2},
                       Row{contacts_.mobile, contacts_.mobile2}, contacts_.fax, contacts_.email},
                invoice_, delivery_, materials_.column("Main Materials / Plant")},
            Row{byMaterial_, performance_, narratives_},
            Buttons{add_, edit_, delete_, print_, Stretch{}, select_, quit_},
        });
        onActiveAgain([this] { grid.reload(); });
        onOpen([this, start = withoutTrailingBlanks(startAt.toUpper())] {
            // A start that begins no code, such as a run of hyphens, leaves the first vendor current.
            if (!start.isEmpty())
                grid.select(byCode_.startingWith(start).first());
            grid.focus();
        });
    }

    Grid<Stored<Vendor>> grid{"Grid"};
    std::optional<Text<10>> picked;

private:
    bool redCarded(const Text<10>& code) const { return vendorRedCard(db_, code) == Card::red; }

    void setUpGrid()
    {
        grid.column("DNU",
                    [](const Vendor& row) {
                        return Cell::picture(row.nrb ? "cross" : row.preferred ? "star" : "", "");
                    })
            .width(3);
        grid.column("Card",
                    [this](const Vendor& row) { return Cell::picture(redCarded(row.code) ? "red_card" : "", ""); })
            .width(3);
        grid.column("HS Assessed", &Vendor::hsAssess);
        grid.column("Discount", &Vendor::discount);
        grid.column("Ref.", &Vendor::code);
        grid.column("Description", &Vendor::desc).width(30);
        grid.column("Post Town", [](const Vendor& row) { return lastLineBarOne(row.invAddress.str()); }).width(14);
        grid.column("Contact", &Vendor::contact).width(18);
        grid.column("Preferred", &Vendor::preferred);
        grid.column("Pref Vend", &Vendor::prefVend)
            .withoutRowColour()
            .onEdit([this](const Stored<Vendor>& row, bool ticked) { setPrefVend(db_, row, ticked); });
        grid.colourRows([](const Vendor& row) { return QColor(rgbOf(vendorColor(row.nrb, row.preferred))); });
        grid.onRowChange([this] { showCurrent(); });
        if (picking_)
            grid.onChoose([this] { choose(); }, {"Ref.", "Description", "Contact"});
        grid.setRowsWanted(12);
        grid.show(byCode_);
    }

    void showCurrent()
    {
        current_ = grid.current();
        invoiceText_ = current_ ? current_->invAddress.str() : QString();
        deliveryText_ = current_ ? current_->delAddress.str() : QString();
        materials_.showFor(current_ ? std::optional(current_->code) : std::nullopt);
        suppliers::markNarratives(narratives_, current_ && redCarded(current_->code));
        doNotUse_.setCaption(current_ && current_->nrb ? "'Rehabilitate' Vendor" : "'Do Not Use' Vendor");
        const bool performed = current_ && performance_.isVisible() &&
                               suppliers::hasPerformance(context_, PartyType::vendor, current_->code);
        performance_.setCaption(performed ? "* Previous Performance" : "Previous Performance");
        performance_.setBold(performed);
    }

    void add()
    {
        const auto added = addVendorDetails(context_);
        grid.reload();
        if (added)
            grid.select(byCode_.find(*added));
    }

    void edit()
    {
        if (current_)
            editVendorDetails(context_, current_->code);
    }

    void remove()
    {
        if (!current_ || !confirm("Delete Company", "Delete", MessageIcon::exclamation))
            return;
        deleteVendor(db_, *current_);
        grid.reload();
    }

    void toggleDoNotUse()
    {
        if (!current_ || !users::approvalSignatory(context_))
            return;
        switch (setDoNotUse(db_, context_.user, *current_)) {
        case DoNotUse::lifted: inform("Vendor 'rehabilitated'", "Rehabilitated"); break;
        case DoNotUse::set: inform("Vendor 'Do Not Use' Set", "Do Not Use"); break;
        case DoNotUse::gone: warn("This vendor has been deleted by another user."); break;
        }
        grid.reload();
    }

    void changeReference()
    {
        if (!current_ || !users::approvalSignatory(context_))
            return;
        if (const auto code = suppliers::changePartyRef(context_, current_->code, vendorReferenceForm())) {
            grid.reload();
            grid.select(byCode_.find(*code));
        }
    }

    void findByMaterial()
    {
        if (const auto code = selVendorByMatl(context_))
            grid.select(byCode_.find(*code));
    }

    void choose()
    {
        // A red card is refused without a word; a vendor marked "do not use" may be chosen, and the check of the
        // order refuses it.
        if (!picking_ || !current_ || redCarded(current_->code))
            return;
        picked = current_->code;
        accept();
    }

    Context& context_;
    Database& db_;
    Rows<Vendor> byCode_;
    bool picking_;
    std::optional<Stored<Vendor>> current_;
    QString findText_;

    TextField find_{"Find (by Ref.)", findText_, upperCase, 10};
    suppliers::PartyContacts<Vendor> contacts_{current_};
    QString invoiceText_;
    QString deliveryText_;
    MemoField invoice_{"Invoice Address", invoiceText_, plainStyle, 5};
    MemoField delivery_{"Delivery Address", deliveryText_, plainStyle, 5};
    suppliers::LinkSlotsBox<VendorMaterial> materials_{
        db_,
        materialLinks,
        {.word = "Material",
         .describe = [this](const Code& code) { return getMatlDesc(db_, code).trimmed(); },
         .pick = [this](const Code& code) { return selMaterial(context_, code); },
         .style = digitsOnly}};

    Button doNotUse_{"'Do Not Use' Vendor", [this] { toggleDoNotUse(); }, {.icon = "stop"}};
    Button changeRef_{"Change Vendor Reference", [this] { changeReference(); }};
    Button byMaterial_{"Find Vendor By Matl./Plant", [this] { findByMaterial(); }, {.icon = "find"}};
    Button performance_{"Previous Performance", [this] {
                            if (current_)
                                suppliers::showPerformance(context_, PartyType::vendor, current_->code,
                                                           "Performance for Vendor " + current_->desc.trimmed());
                        }};
    Button narratives_{"Narratives",
                       [this] {
                           if (current_)
                               suppliers::runNarratives(context_, PartyType::vendor, current_->code);
                       },
                       {.icon = "narratives"}};
    Button add_{"Add", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button delete_{"Delete", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    Button print_{"Print", [this] { prnVend(context_); }, {.icon = "preview", .pictureOnly = true}};
    Button select_{"Select Vendor", [this] { choose(); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

} // namespace

void runVendors(Context& context)
{
    VendorRegister(context, false).run();
}

std::optional<Text<10>> pickVendor(Context& context, const QString& startAt)
{
    VendorRegister form(context, true, startAt);
    form.run();
    return form.picked;
}

} // namespace borvantis::vendors
