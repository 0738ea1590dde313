#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// A firm that sells materials or hires out plant.
struct Vendor {
    Text<10> code;   ///< vendor reference, upper case
    Text<50> desc;   ///< vendor name
    Memo invAddress; ///< accounts (head office) address
    Memo delAddress; ///< site address
    Text<30> contact;
    Text<30> contPos; ///< contact's position
    Text<20> tfNo;
    Text<20> tfNo2;
    Text<20> mobNo;
    Text<20> mobNo2;
    Text<20> faxNo;
    Text<12> vatNo;
    Text<100> email; ///< e-mail addresses, several separated by commas
    Memo comments;
    bool nrb = false; ///< do not use this vendor
    bool flag = false;
    Text<3> qaStatus;      ///< QA status code
    Date qaRevw;           ///< date of the QA review
    Text<8> qaBy;          ///< user who made the QA review
    bool hsAssess = false; ///< health and safety assessment completed
    bool preferred = false;
    bool discount = false; ///< discount terms agreed
    Text<3> costCode;      ///< a BVTCCOD code
    bool prefVend = false; ///< preferred for vendor lists
};
extern const TableOf<Vendor> BVTVEND;
namespace tags {
extern const TagOf<Vendor> BVTVEND1; ///< code
} // namespace tags

/// A category of material or plant.
struct Material {
    Text<3> code; ///< material or plant category code
    Text<50> descrip;
    bool flag = false;
};
extern const TableOf<Material> BVTMATL;
namespace tags {
extern const TagOf<Material> BVTMATL1; ///< code
extern const TagOf<Material> BVTMATL2; ///< descrip
} // namespace tags

/// A category that a vendor supplies.
struct VendorMaterial {
    Text<3> material; ///< a BVTMATL code
    Text<10> vendor;  ///< a BVTVEND code
    bool flag = false;
};
extern const TableOf<VendorMaterial> BVTVMAT;
namespace tags {
extern const TagOf<VendorMaterial> BVTVMAT1; ///< material + vendor
extern const TagOf<VendorMaterial> BVTVMAT2; ///< vendor + material
} // namespace tags

} // namespace borvantis
