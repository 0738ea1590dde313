/*
 * Describes how cost codes, the trades of suppliers, the suppliers themselves and the remarks on
 * them are stored and ordered. Rows refer to each other by code: a trade row joins a cost code to
 * a supplier, and a supplier carries a cost code of its own. The supplier table has changed most,
 * so its definition also keeps columns that no longer have a member.
 */
#include "tables/suppliers.h"

namespace borvantis {

const TagOf<CostCode> tags::BVTCCOD1 = tag("BVTCCOD1", &CostCode::code);
// Ends in code so that two cost codes with the same description still have a fixed order.
const TagOf<CostCode> tags::BVTCCOD2 = tag("BVTCCOD2", &CostCode::descrip, &CostCode::code);

const TableOf<CostCode> BVTCCOD{
    "BVTCCOD",
    {
        column("CODE", &CostCode::code),
        column("DESCRIP", &CostCode::descrip),
        column("FLAG", &CostCode::flag),
    },
    {
        tags::BVTCCOD1,
        tags::BVTCCOD2,
    },
};

// The two tags hold the same pair in opposite orders: this one gathers the suppliers of a trade,
// BVTSTRA2 the trades of a supplier.
const TagOf<SupplierTrade> tags::BVTSTRA1 = tag("BVTSTRA1", &SupplierTrade::trade, &SupplierTrade::supplier);
const TagOf<SupplierTrade> tags::BVTSTRA2 = tag("BVTSTRA2", &SupplierTrade::supplier, &SupplierTrade::trade);

const TableOf<SupplierTrade> BVTSTRA{
    "BVTSTRA",
    {
        column("TRADE", &SupplierTrade::trade),
        column("SUPPLIER", &SupplierTrade::supplier),
        column("FLAG", &SupplierTrade::flag),
    },
    {
        tags::BVTSTRA1,
        tags::BVTSTRA2,
    },
};

// The tag shares its name with the table, so the tags qualifier matters: inside this namespace a
// plain BVTSUPP is the table.
const TagOf<Supplier> tags::BVTSUPP = tag("BVTSUPP", &Supplier::code);
// COSTCODE has existed since 1.13 but this tag only since 1.25, so a structure between the two has
// the column without the order.
const TagOf<Supplier> tags::BVTSUPP2 = tag("BVTSUPP2", &Supplier::costCode, &Supplier::code).since("1.25");

// A dropped column has no member, so its struct and type are spelled out and its value has nowhere
// to go in Supplier. At 1.18 all four dropped columns are present; from 1.20 none is. Keep these
// entries, as they describe the older structures. EMAIL gives its former width, 50, against the
// 100 characters of the member, and changes at 1.34.
const TableOf<Supplier> BVTSUPP{
    "BVTSUPP",
    {
        column("CODE", &Supplier::code),
        column("DESC", &Supplier::desc),
        column("INVADDRESS", &Supplier::invAddress),
        column("DELADDRESS", &Supplier::delAddress),
        column("CONTACT", &Supplier::contact),
        column("CONTPOS", &Supplier::contPos),
        column("TFNO", &Supplier::tfNo),
        column("TFNO2", &Supplier::tfNo2),
        column("MOBNO", &Supplier::mobNo),
        column("MOBNO2", &Supplier::mobNo2),
        column("FAXNO", &Supplier::faxNo),
        column("VATNO", &Supplier::vatNo),
        column("EMAIL", &Supplier::email).widened("1.34", 50),
        column("INSURANCE", &Supplier::insurance),
        column("INSUREXP", &Supplier::insurExp),
        column("TAXEXMPT", &Supplier::taxExmpt),
        column("TAXEXP", &Supplier::taxExp),
        column("TAXSEENBY", &Supplier::taxSeenBy),
        column("TAXSEENDT", &Supplier::taxSeenDt),
        column("COMMENTS", &Supplier::comments),
        droppedColumn<Supplier>({"NRB", ColumnType::logical}).until("1.20"),
        column("ACCOUNTS", &Supplier::accounts),
        column("FLAG", &Supplier::flag),
        column("HSREVW", &Supplier::hsRevw).since("1.03"),
        column("HSADVISOR", &Supplier::hsAdvisor).since("1.03"),
        column("HSTELNO", &Supplier::hsTelNo).since("1.03"),
        column("EMPLINS", &Supplier::emplIns).since("1.04"),
        column("EMPLEXP", &Supplier::emplExp).since("1.04"),
        column("QASTATUS", &Supplier::qaStatus).since("1.07"),
        column("QAREVW", &Supplier::qaRevw).since("1.07"),
        column("QABY", &Supplier::qaBy).since("1.07"),
        column("COSTCODE", &Supplier::costCode).since("1.13"),
        droppedColumn<Supplier>({"HSASSESS", ColumnType::logical}).since("1.16").until("1.20"),
        droppedColumn<Supplier>({"PREFERRED", ColumnType::logical}).since("1.16").until("1.20"),
        droppedColumn<Supplier>({"DISCOUNT", ColumnType::logical}).since("1.16").until("1.20"),
        column("ISO14001", &Supplier::iso14001).since("1.20"),
        column("ISO9001", &Supplier::iso9001).since("1.20"),
        column("SUBCOMPET", &Supplier::subCompet).since("1.20"),
        column("WMREGNO", &Supplier::wmRegNo).since("1.23"),
        column("SUBCSENT", &Supplier::subcSent).since("1.25"),
        column("OHSAS18001", &Supplier::ohsas18001).since("1.27"),
        column("PIEXP", &Supplier::piExp).since("1.32"),
        column("PIDETAILS", &Supplier::piDetails).since("1.32"),
        column("PIVALUE", &Supplier::piValue).since("1.32"),
        column("PREFTEND", &Supplier::prefTend).since("1.41"),
        column("PREFSUPP", &Supplier::prefSupp).since("1.41"),
    },
    {
        tags::BVTSUPP,
        tags::BVTSUPP2,
    },
};

// The time is compared as text, so newest first holds within a day only while hours have two
// digits: "09:05" is below "10:00", but "9:05" would rank above it.
const TagOf<Narrative> tags::BVTNARR1 =
    tag("BVTNARR1", &Narrative::nType, &Narrative::supplier, &Narrative::raisedDt, &Narrative::raisedTm).descending();
// Has no nType, so the remarks of one user on suppliers and on vendors run together by date.
const TagOf<Narrative> tags::BVTNARR2 =
    tag("BVTNARR2", &Narrative::raisedBy, &Narrative::raisedDt, &Narrative::raisedTm).descending();

const TableOf<Narrative> BVTNARR{
    "BVTNARR",
    {
        column("NTYPE", &Narrative::nType),
        column("RAISEDBY", &Narrative::raisedBy),
        column("RAISEDDT", &Narrative::raisedDt),
        column("RAISEDTM", &Narrative::raisedTm),
        column("SUPPLIER", &Narrative::supplier),
        column("NSTATUS", &Narrative::nStatus),
        column("COMMENTS", &Narrative::comments),
        column("FLAG", &Narrative::flag),
    },
    {
        tags::BVTNARR1,
        tags::BVTNARR2,
    },
};

} // namespace borvantis
