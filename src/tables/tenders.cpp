/*
 * Lays out the storage of tender enquiries, the subcontractors invited to each, the appendix rows
 * and the links to contracts. The enquiry's code is the thread between them: the other three
 * tables hold it as tenqNo, and each has a tag that leads with it. All four tables enter the
 * schema at 1.22, so a column without a mark is as old as that.
 */
#include "tables/tenders.h"

namespace borvantis {

// Codes are right-justified, so text order is number order: 9 padded with spaces comes before 10,
// because a space sorts below a digit.
const TagOf<TenderEnquiry> tags::BVTTENQ1 = tag("BVTTENQ1", &TenderEnquiry::code);
const TagOf<TenderEnquiry> tags::BVTTENQ2 =
    tag("BVTTENQ2", &TenderEnquiry::type, &TenderEnquiry::projectNo, &TenderEnquiry::code);
// Leads with status, so a change of status moves the row to another place in this order.
const TagOf<TenderEnquiry> tags::BVTTENQ3 =
    tag("BVTTENQ3", &TenderEnquiry::status, &TenderEnquiry::type, &TenderEnquiry::projectNo, &TenderEnquiry::code);

const TableOf<TenderEnquiry> BVTTENQ{
    "BVTTENQ",
    {
        column("CODE", &TenderEnquiry::code),
        column("TYPE", &TenderEnquiry::type),
        column("PROJECTNO", &TenderEnquiry::projectNo),
        column("TENDERNO", &TenderEnquiry::tenderNo),
        column("RAISEDBY", &TenderEnquiry::raisedBy),
        column("SIGNATORY", &TenderEnquiry::signatory),
        column("RAISEDDT", &TenderEnquiry::raisedDt),
        column("DESCRIP", &TenderEnquiry::descrip),
        column("COSTCODE", &TenderEnquiry::costCode),
        column("STATUS", &TenderEnquiry::status),
        column("REQDATE", &TenderEnquiry::reqDate),
        column("REQTIME", &TenderEnquiry::reqTime),
        column("WORKSCOPE", &TenderEnquiry::workscope),
        column("COMMENTS", &TenderEnquiry::comments),
        column("FLAG", &TenderEnquiry::flag),
    },
    {
        tags::BVTTENQ1,
        tags::BVTTENQ2,
        tags::BVTTENQ3,
    },
};

// The tag names end in a digit and the table's name in the letter L: BVTTDET1 is a tag, BVTTDETL
// the table.
const TagOf<Tenderer> tags::BVTTDET1 = tag("BVTTDET1", &Tenderer::tenqNo, &Tenderer::supplier);
const TagOf<Tenderer> tags::BVTTDET2 = tag("BVTTDET2", &Tenderer::supplier, &Tenderer::tenqNo);

// A structure at 1.30 has BIDPRICE but neither RETNCOND nor TENDERBY, which came at 1.31 and 1.33.
const TableOf<Tenderer> BVTTDETL{
    "BVTTDETL",
    {
        column("TENQNO", &Tenderer::tenqNo),
        column("SUPPLIER", &Tenderer::supplier),
        column("CONTACT", &Tenderer::contact),
        column("CONTACTNO", &Tenderer::contactNo),
        column("SENTDT", &Tenderer::sentDt),
        column("REQDDT", &Tenderer::reqdDt),
        column("RETNDT", &Tenderer::retnDt),
        column("STATUS", &Tenderer::status),
        column("COMMENTS", &Tenderer::comments),
        column("SCORE", &Tenderer::score),
        column("FLAG", &Tenderer::flag),
        column("BIDPRICE", &Tenderer::bidPrice).since("1.23"),
        column("RETNCOND", &Tenderer::retnCond).since("1.31"),
        column("TENDERBY", &Tenderer::tenderBy).since("1.33"),
    },
    {
        tags::BVTTDET1,
        tags::BVTTDET2,
    },
};

// itemNo is text, so "10" comes before "2" unless the numbers are padded to one width.
const TagOf<EnquiryAppendixRow> tags::BVTTAPP1 =
    tag("BVTTAPP1", &EnquiryAppendixRow::tenqNo, &EnquiryAppendixRow::itemNo);

// This column is stored as ITEM_NO, with an underscore, unlike the ITEMNO of the receipt and
// exchange tables.
const TableOf<EnquiryAppendixRow> BVTTAPPX{
    "BVTTAPPX",
    {
        column("TENQNO", &EnquiryAppendixRow::tenqNo),
        column("KEY", &EnquiryAppendixRow::key),
        column("ITEM_NO", &EnquiryAppendixRow::itemNo),
        column("ITEMDESC", &EnquiryAppendixRow::itemDesc),
        column("ALTDESC", &EnquiryAppendixRow::altDesc),
        column("COMMENTS", &EnquiryAppendixRow::comments),
        column("ATYPE", &EnquiryAppendixRow::aType),
        column("OPTION", &EnquiryAppendixRow::option),
        column("FLAG", &EnquiryAppendixRow::flag),
    },
    {
        tags::BVTTAPP1,
    },
};

const TagOf<ContractEnquiryLink> tags::BVTTECO1 =
    tag("BVTTECO1", &ContractEnquiryLink::contract, &ContractEnquiryLink::tenqNo);
// With tenqNo first, the links of an enquiry can be found without knowing the contract, which is
// what a check before deleting an enquiry needs.
const TagOf<ContractEnquiryLink> tags::BVTTECO2 =
    tag("BVTTECO2", &ContractEnquiryLink::tenqNo, &ContractEnquiryLink::contract);

const TableOf<ContractEnquiryLink> BVTTECO{
    "BVTTECO",
    {
        column("CONTRACT", &ContractEnquiryLink::contract),
        column("TENQNO", &ContractEnquiryLink::tenqNo),
        column("FLAG", &ContractEnquiryLink::flag),
    },
    {
        tags::BVTTECO1,
        tags::BVTTECO2,
    },
};

} // namespace borvantis
