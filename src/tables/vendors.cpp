/*
 * Binds the members of Vendor, Material and VendorMaterial to named database columns and lists the
 * tags, or key orders, that go with each table. VendorMaterial links the other two by their codes.
 * Each table's tags are defined above it, because its initialiser names them and objects in one
 * file that need run-time initialisation get it in order of definition.
 */
#include "tables/vendors.h"

namespace borvantis {

const TagOf<Vendor> tags::BVTVEND1 = tag("BVTVEND1", &Vendor::code);

// The columns marked since stand last, in the order of the versions that brought them. EMAIL's
// member is a Text<100>, so the 50 beside 1.34 is not its present width.
const TableOf<Vendor> BVTVEND{
    "BVTVEND",
    {
        column("CODE", &Vendor::code),
        column("DESC", &Vendor::desc),
        column("INVADDRESS", &Vendor::invAddress),
        column("DELADDRESS", &Vendor::delAddress),
        column("CONTACT", &Vendor::contact),
        column("CONTPOS", &Vendor::contPos),
        column("TFNO", &Vendor::tfNo),
        column("TFNO2", &Vendor::tfNo2),
        column("MOBNO", &Vendor::mobNo),
        column("MOBNO2", &Vendor::mobNo2),
        column("FAXNO", &Vendor::faxNo),
        column("VATNO", &Vendor::vatNo),
        column("EMAIL", &Vendor::email).widened("1.34", 50),
        column("COMMENTS", &Vendor::comments),
        column("NRB", &Vendor::nrb),
        column("FLAG", &Vendor::flag),
        column("QASTATUS", &Vendor::qaStatus).since("1.07"),
        column("QAREVW", &Vendor::qaRevw).since("1.07"),
        column("QABY", &Vendor::qaBy).since("1.07"),
        column("HSASSESS", &Vendor::hsAssess).since("1.16"),
        column("PREFERRED", &Vendor::preferred).since("1.16"),
        column("DISCOUNT", &Vendor::discount).since("1.16"),
        column("COSTCODE", &Vendor::costCode).since("1.17"),
        column("PREFVEND", &Vendor::prefVend).since("1.41"),
    },
    {
        tags::BVTVEND1,
    },
};

const TagOf<Material> tags::BVTMATL1 = tag("BVTMATL1", &Material::code);
const TagOf<Material> tags::BVTMATL2 = tag("BVTMATL2", &Material::descrip);

const TableOf<Material> BVTMATL{
    "BVTMATL",
    {
        column("CODE", &Material::code),
        column("DESCRIP", &Material::descrip),
        column("FLAG", &Material::flag),
    },
    {
        tags::BVTMATL1,
        tags::BVTMATL2,
    },
};

// Both tags hold the same pair in opposite orders: this one brings a material's vendors together,
// BVTVMAT2 a vendor's materials.
const TagOf<VendorMaterial> tags::BVTVMAT1 = tag("BVTVMAT1", &VendorMaterial::material, &VendorMaterial::vendor);
const TagOf<VendorMaterial> tags::BVTVMAT2 = tag("BVTVMAT2", &VendorMaterial::vendor, &VendorMaterial::material);

const TableOf<VendorMaterial> BVTVMAT{
    "BVTVMAT",
    {
        column("MATERIAL", &VendorMaterial::material),
        column("VENDOR", &VendorMaterial::vendor),
        column("FLAG", &VendorMaterial::flag),
    },
    {
        tags::BVTVMAT1,
        tags::BVTVMAT2,
    },
};

} // namespace borvantis
