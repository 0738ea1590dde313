#include "tables/despatch.h"

namespace borvantis {

const TagOf<DespatchNote> tags::BVTDESP1 = tag("BVTDESP1", &DespatchNote::code);
const TagOf<DespatchNote> tags::BVTDESP2 = tag("BVTDESP2", &DespatchNote::despNo);
const TagOf<DespatchNote> tags::BVTDESP3 = tag("BVTDESP3", &DespatchNote::projectNo, &DespatchNote::code);
const TagOf<DespatchNote> tags::BVTDESP4 = tag("BVTDESP4", &DespatchNote::raisedBy, &DespatchNote::code);

const TableOf<DespatchNote> BVTDESP{
    "BVTDESP",
    {
        column("CODE", &DespatchNote::code),
        column("DESPNO", &DespatchNote::despNo),
        column("PROJECTNO", &DespatchNote::projectNo),
        column("RAISEDBY", &DespatchNote::raisedBy),
        column("RAISEDTEL", &DespatchNote::raisedTel),
        column("DATE", &DespatchNote::date),
        column("PRNDESP", &DespatchNote::prnDesp),
        column("DESCRIP", &DespatchNote::descrip),
        column("COMMENTS", &DespatchNote::comments),
        column("CONTACT", &DespatchNote::contact),
        column("CONTACTNO", &DespatchNote::contactNo),
        column("DELADDR", &DespatchNote::delAddr),
        column("DELINSTR", &DespatchNote::delInstr),
        column("COSTCODE", &DespatchNote::costCode),
        column("STATUS", &DespatchNote::status),
        column("FLAG", &DespatchNote::flag),
    },
    {
        tags::BVTDESP1,
        tags::BVTDESP2,
        tags::BVTDESP3,
        tags::BVTDESP4,
    },
};

const TagOf<DespatchItem> tags::BVTDDET1 = tag("BVTDDET1", &DespatchItem::despNo, &DespatchItem::itemNo);

const TableOf<DespatchItem> BVTDDET{
    "BVTDDET",
    {
        column("DESPNO", &DespatchItem::despNo),
        column("ITEMNO", &DespatchItem::itemNo),
        column("QTY", &DespatchItem::qty),
        column("DESCRIP", &DespatchItem::descrip),
        column("COMMENTS", &DespatchItem::comments),
        column("FLAG", &DespatchItem::flag),
    },
    {
        tags::BVTDDET1,
    },
};

} // namespace borvantis
