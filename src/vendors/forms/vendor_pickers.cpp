/*
 * Lets the user find a vendor by way of the category it supplies, in two ways.
 * pickVendorByMaterial asks for the category first and hands it to selVendor, which shows that
 * category's vendors in a SelVendor grid. SelVendorByMatl shows categories and vendors side by
 * side and fills the vendors again as the category row changes. Both take their rows from
 * vendorsOfMaterial, which leaves out vendors marked "do not use", and both give redCardOf to
 * their base class for the cards.
 */
#include "vendors/forms/vendor_pickers.h"

#include "common/forms/print_output.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "suppliers/forms/party_picker.h"
#include "vendors/forms/materials.h"
#include "vendors/layouts/vendor_lists.h"
#include "vendors/rules/vendor_lists.h"

namespace borvantis::vendors {
namespace {

Card redCardOf(const TableFolder& db, const Text<10>& code)
{
    return vendorRedCard(db, code);
}

// The rows are worked out by the caller and moved into the grid, so this form shows the list as it
// stood when it was opened.
class SelVendor : public suppliers::PartyPicker<Vendor> {
public:
    SelVendor(Context& context, const Code& material, std::vector<Stored<Vendor>> vendors)
        : PartyPicker(context, "SelVendor",
                      "Approved Vendors with Materials/Plant : " + material.str() + " - " +
                          getMatlDesc(context.db(), material).trimmed(),
                      redCardOf)
    {
        grid.column("Vendor", &Vendor::code).width(10);
        grid.column("Description", &Vendor::desc).width(36).styled(fullWidth);
        grid.onChoose([this] { chooseFrom(grid); });
        grid.setRowsWanted(12);
        grid.show(std::move(vendors));
        layOut(Column{grid, Buttons{select_, quit_}});
    }

    // Public because selVendor moves the selection to its starting vendor before it calls ask().
    Grid<Stored<Vendor>> grid{"Vendors"};

private:
    Button select_{"Select Vendor", [this] { chooseFrom(grid); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

class SelVendorByMatl : public suppliers::PartiesByCodePicker<Vendor, Material> {
public:
    explicit SelVendorByMatl(Context& context)
        : PartiesByCodePicker(context, "SelVendorByMatl", "Select Vendor by Materials/Plant", redCardOf,
                              context.db()[BVTMATL].by(&Material::code), "Materials", "Vendor", "Find (by Matl Code)")
    {
        fillScreen();
        codes.column("Material Code", &Material::code);
        codes.column("Description", &Material::descrip).width(22);
        codes.onRowChange([this] { listVendors(); });
        codes.setRowsWanted(14);
        codes.keepWidth();
        codes.show(codes_);
        setUpVendors();
        layOut(Column{
            Row{Column{Item("Marerials/Plant", headingText), codes, Row{find_, first_, last_}},
                Column{Item("Vendors", headingText), parties}},
            Buttons{preview_, Stretch{}, select_, quit_},
        });
    }

private:
    void setUpVendors()
    {
        parties.column("Code", &Vendor::code).width(10);
        parties.column("Description", &Vendor::desc).width(32).styled(fullWidth);
        parties.column("Contact", &Vendor::contact).width(14);
        parties.column("Telephone", &Vendor::tfNo).width(14);
        parties.column("Post Town", [](const Vendor& row) { return lastLineBarOne(row.invAddress.str()); }).width(12);
        parties.column("Position", &Vendor::contPos).width(10);
        parties.column("Mobile", &Vendor::mobNo).width(13);
        parties.column("Fax No.", &Vendor::faxNo).width(13);
        // Post Town is not among the columns named here. It is also the one column worked out by a
        // function instead of read from a field.
        parties.onChoose([this] { chooseFrom(parties); },
                         {"Code", "Description", "Contact", "Telephone", "Position", "Mobile", "Fax No."});
        parties.setRowsWanted(14);
    }

    // Sorted by name, where selVendor lists by code. The sort is stable, so vendors of the same
    // name stay in code order.
    void listVendors()
    {
        listParties([this](const auto& material) { return vendorsOfMaterial(db_, material, VendorOrder::byName); });
    }

    // Prints the rows now on screen, held in listed_, without reading the vendors again. The
    // document is built once beforehand, so the callback hands back the same one whatever number
    // it is given.
    void preview()
    {
        const QString title = listTitle("Vendors of/for ");
        const auto document = vendorsByMaterial(letterheadOf(db_, context_.today()), title, listed_);
        printTo(context_, {}, [&](int) { return document; });
        parties.focus();
    }

    Button preview_{"Preview", [this] { preview(); }, {.icon = "preview", .pictureOnly = true}};
};

} // namespace

std::optional<Text<10>> selVendor(Context& context, const Code& material, const Text<10>& startAt)
{
    SelVendor picker(context, material, vendorsOfMaterial(context.db(), material, VendorOrder::byCode));
    // A blank code is not searched for, which leaves the selection where the grid put it.
    if (!startAt.isBlank())
        picker.grid.selectWhere([&](const Vendor& row) { return row.code == startAt; });
    return picker.ask();
}

std::optional<Text<10>> pickVendorByMaterial(Context& context, const Text<10>& startAt)
{
    const auto material = selMaterial(context);
    // Quitting the category list and choosing a blank category end alike, before any vendor is
    // looked up.
    if (!material || material->isBlank())
        return std::nullopt;
    return selVendor(context, *material, startAt);
}

std::optional<Text<10>> selVendorByMatl(Context& context)
{
    return SelVendorByMatl(context).ask();
}

} // namespace borvantis::vendors
