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

class SelVendor : public suppliers::PartyPicker<Vendor> {
public:
    SelVendor(Context& context, const Code& material, std::vector<Stored<Vendor>> vendors)
        : PartyPicker(context, "SelVendor",
                      "Approved Vendors with Materials/Plant : " + material.str() + " - " +
                          getMatlDesc(context.db(), material).trimmed(),
                      redCardOf)
    {
        grid.column("Vendor", &Vendor::code).width(10);
        grid.column("Description", &Vendor::desc).width(36);
        grid.onChoose([this] { chooseFrom(grid); });
        grid.setRowsWanted(12);
        grid.show(std::move(vendors));
        layOut(Column{grid, Buttons{select_, Stretch{}, quit_}});
    }

    Grid<Stored<Vendor>> grid{"Vendors"};

private:
    Button select_{"Select Vendor", [this] { chooseFrom(grid); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

class SelVendorByMatl : public suppliers::PartyPicker<Vendor> {
public:
    explicit SelVendorByMatl(Context& context)
        : PartyPicker(context, "SelVendorByMatl", "Select Vendor by Materials/Plant", redCardOf),
          codes_(db_[BVTMATL].by(&Material::code))
    {
        fillScreen();
        materials.column("Material Code", &Material::code);
        materials.column("Description", &Material::descrip).width(20);
        materials.onRowChange([this] { listVendors(); });
        materials.setRowsWanted(14);
        materials.keepWidth();
        materials.show(codes_);
        setUpVendors();
        find_.onChange([this] {
            if (const auto code = codes_.startingWith(withoutTrailingBlanks(findText_)).first())
                materials.select(code);
        });
        layOut(Column{
            Row{Column{Item("Marerials/Plant", headingText), materials, Row{find_, first_, last_}},
                Column{Item("Vendors", headingText), vendors}},
            Buttons{select_, preview_, Stretch{}, quit_},
        });
    }

    Grid<Stored<Material>> materials{"Materials"};
    Grid<Stored<Vendor>> vendors{"Vendors"};

private:
    void setUpVendors()
    {
        vendors.column("Code", &Vendor::code).width(10);
        vendors.column("Description", &Vendor::desc).width(32).styled(fullWidth);
        vendors.column("Contact", &Vendor::contact).width(14);
        vendors.column("Telephone", &Vendor::tfNo).width(13);
        vendors.column("Post Town", [](const Vendor& row) { return lastLineBarOne(row.invAddress.str()); }).width(12);
        vendors.column("Position", &Vendor::contPos).width(10);
        vendors.column("Mobile", &Vendor::mobNo).width(11);
        vendors.column("Fax No.", &Vendor::faxNo).width(11);
        vendors.onChoose([this] { chooseFrom(vendors); },
                         {"Code", "Description", "Contact", "Telephone", "Position", "Mobile", "Fax No."});
        vendors.setRowsWanted(14);
    }

    void listVendors()
    {
        const auto material = materials.current();
        listed_ =
            material ? vendorsOfMaterial(db_, material->code, VendorOrder::byName) : std::vector<Stored<Vendor>>{};
        vendors.show(listed_);
        vendors.first();
    }

    void preview()
    {
        const auto material = materials.current();
        const QString title = "Vendors of/for " + (material ? material->descrip.trimmed() : QString());
        const auto document = vendorsByMaterial(letterheadOf(db_, context_.today()), title, listed_);
        printTo(context_, {}, [&](int) { return document; });
        vendors.focus();
    }

    Rows<Material> codes_;
    std::vector<Stored<Vendor>> listed_;
    QString findText_;
    TextField find_{"Find (by Matl Code)", findText_, upperCase, 3};
    Button first_{"First", [this] { materials.first(); }, {.icon = "first", .pictureOnly = true}};
    Button last_{"Last", [this] { materials.last(); }, {.icon = "last", .pictureOnly = true}};
    Button select_{"Select Vendor", [this] { chooseFrom(vendors); }, {.key = 'S', .primary = true}};
    Button preview_{"Preview", [this] { preview(); }, {.icon = "preview", .pictureOnly = true}};
    QuitButton quit_{{}, "Close"};
};

} // namespace

std::optional<Text<10>> selVendor(Context& context, const Code& material, const Text<10>& startAt)
{
    SelVendor picker(context, material, vendorsOfMaterial(context.db(), material, VendorOrder::byCode));
    if (!startAt.isBlank())
        picker.grid.selectWhere([&](const Vendor& row) { return row.code == startAt; });
    return picker.ask();
}

std::optional<Text<10>> pickVendorByMaterial(Context& context, const Text<10>& startAt)
{
    const auto material = selMaterial(context);
    if (!material || material->isBlank())
        return std::nullopt;
    return selVendor(context, *material, startAt);
}

std::optional<Text<10>> selVendorByMatl(Context& context)
{
    return SelVendorByMatl(context).ask();
}

} // namespace borvantis::vendors
