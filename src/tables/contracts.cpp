/*
 * Lays out the tables behind subcontracts and services orders: the contract types, the appendix
 * rows, the printed conditions and the contracts themselves. Each table ties column names to the
 * members of its row struct, and all but the conditions list the tags that keep them in key order.
 * A since() mark gives the version at which a column or tag joined the layout. Tags are defined
 * before their table, which takes them when it is built.
 */
#include "tables/contracts.h"

namespace borvantis {

const TagOf<ContractType> tags::BVTCTYP1 = tag("BVTCTYP1", &ContractType::code);

// No widths appear here: they come from the member types, so changing Text<30> descrip in the
// header changes the layout of the stored table. DBF column names hold at most ten characters,
// which a new one must respect.
const TableOf<ContractType> BVTCTYP{
    "BVTCTYP",
    {
        column("CODE", &ContractType::code),
        column("DESCRIP", &ContractType::descrip),
        column("MAXVALUE", &ContractType::maxValue),
        column("APPENDIX", &ContractType::appendix),
        column("APPROVALS", &ContractType::approvals),
        column("COMMENTS", &ContractType::comments),
        column("SIMPLELYT", &ContractType::simpleLyt),
        column("FLAG", &ContractType::flag),
    },
    {
        tags::BVTCTYP1,
    },
};

// A type's default rows have a blank contract, so they lie together ahead of the rows of its
// numbered contracts. Item numbers are text and compare character by character: unpadded, "10"
// comes before "2".
const TagOf<AppendixRow> tags::BVTAPPX1 =
    tag("BVTAPPX1", &AppendixRow::cType, &AppendixRow::contract, &AppendixRow::itemNo);

const TableOf<AppendixRow> BVTAPPX{
    "BVTAPPX",
    {
        column("CTYPE", &AppendixRow::cType),
        column("CONTRACT", &AppendixRow::contract),
        column("KEY", &AppendixRow::key),
        column("ITEM_NO", &AppendixRow::itemNo),
        column("ITEMDESC", &AppendixRow::itemDesc),
        column("ALTDESC", &AppendixRow::altDesc),
        column("COMMENTS", &AppendixRow::comments),
        column("FLAG", &AppendixRow::flag),
        column("ATYPE", &AppendixRow::aType).since("1.21"),
        column("OPTION", &AppendixRow::option).since("1.21"),
    },
    {
        tags::BVTAPPX1,
    },
};

// ITEM_NO is plain data here, whereas in BVTAPPX it closes the key and sets the order.
const TableOf<ContractCondition> BVTCOND{
    "BVTCOND",
    {
        column("ITEM_NO", &ContractCondition::itemNo),
        column("ALTDESC", &ContractCondition::altDesc),
        column("COMMENTS", &ContractCondition::comments),
        column("FLAG", &ContractCondition::flag),
    },
};

const TagOf<Contract> tags::BVTCONT1 = tag("BVTCONT1", &Contract::code);
const TagOf<Contract> tags::BVTCONT2 = tag("BVTCONT2", &Contract::contractNo);
// From this tag on, code follows the leading column, so contracts that share a project, type or
// supplier come out by number. Codes are right-justified, which puts 9 before 10 although they are
// compared as text.
const TagOf<Contract> tags::BVTCONT3 = tag("BVTCONT3", &Contract::projectNo, &Contract::code);
const TagOf<Contract> tags::BVTCONT4 = tag("BVTCONT4", &Contract::cType, &Contract::code);
// The supplier rules look contracts up by this pair, both to refuse a deletion and to find the
// rows that a new reference must reach.
const TagOf<Contract> tags::BVTCONT5 = tag("BVTCONT5", &Contract::supplier, &Contract::code);
const TagOf<Contract> tags::BVTCONT6 = tag("BVTCONT6", &Contract::appImage, &Contract::code).since("1.01");
const TagOf<Contract> tags::BVTCONT7 = tag("BVTCONT7", &Contract::varImage, &Contract::code).since("1.01");
const TagOf<Contract> tags::BVTCONT8 = tag("BVTCONT8", &Contract::payImage, &Contract::code).since("1.01");
// The tag is younger than its column: SIGNATORY bears no since() mark, but the tag came with 1.01.
// The same holds for BVTCONT10, which orders by DATE.
const TagOf<Contract> tags::BVTCONT9 = tag("BVTCONT9", &Contract::signatory, &Contract::code).since("1.01");
const TagOf<Contract> tags::BVTCONT10 = tag("BVTCONT10", &Contract::date, &Contract::code).since("1.05");

// Columns without a version come first, then the later ones in rising order from 1.01 to 1.29.
// CONTRACTNO takes its present width, 24, from the member; the 20 belongs to the change at 1.17.
// The totals are stored like any other column and nothing here keeps them in step: with a let
// value of 10000, approved variations of 500 and pending ones of 250, FINVALUE must be written as
// 10750 by the code that changes one of them.
const TableOf<Contract> BVTCONT{
    "BVTCONT",
    {
        column("CODE", &Contract::code),
        column("CONTRACTNO", &Contract::contractNo).widened("1.17", 20),
        column("PROJECTNO", &Contract::projectNo),
        column("INITIATOR", &Contract::initiator),
        column("RAISEDBY", &Contract::raisedBy),
        column("SIGNATORY", &Contract::signatory),
        column("ITYPE", &Contract::iType),
        column("DATE", &Contract::date),
        column("CTYPE", &Contract::cType),
        column("SUPPLIER", &Contract::supplier),
        column("BUDGET", &Contract::budget),
        column("LETVALUE", &Contract::letValue),
        column("APPVALUE", &Contract::appValue),
        column("PNDVALUE", &Contract::pndValue),
        column("CONTINGCY", &Contract::contingcy),
        column("FINVALUE", &Contract::finValue),
        column("APPPAY", &Contract::appPay),
        column("PNDPAY", &Contract::pndPay),
        column("RETPERCENT", &Contract::retPercent),
        column("RETPERIOD", &Contract::retPeriod),
        column("RETVALUE", &Contract::retValue),
        column("RETDUE", &Contract::retDue),
        column("DESCRIP", &Contract::descrip),
        column("WORKSCOPE", &Contract::workscope),
        column("APPROVEDBY", &Contract::approvedBy),
        column("APPROVEDDT", &Contract::approvedDt),
        column("APPROV2DBY", &Contract::approv2dBy),
        column("APPROV2DDT", &Contract::approv2dDt),
        column("DESIGNRESP", &Contract::designResp),
        column("PRNORDER", &Contract::prnOrder),
        column("PRNDESIGN", &Contract::prnDesign),
        column("PRNAPPX", &Contract::prnAppx),
        column("PRNTERMS", &Contract::prnTerms),
        column("PRNFINACCT", &Contract::prnFinAcct),
        column("STARTDT", &Contract::startDt),
        column("ENDDT", &Contract::endDt),
        column("COMMENTS", &Contract::comments),
        column("CONTACT", &Contract::contact),
        column("CONTACTNO", &Contract::contactNo),
        column("FLAG", &Contract::flag),
        column("APPIMAGE", &Contract::appImage).since("1.01"),
        column("VARIMAGE", &Contract::varImage).since("1.01"),
        column("PAYIMAGE", &Contract::payImage).since("1.01"),
        column("SUPERVISN", &Contract::supervisn).since("1.03"),
        column("CONTREVW", &Contract::contRevw).since("1.07"),
        column("REVWMTCH", &Contract::revwMtch).since("1.07"),
        column("REVWBY", &Contract::revwBy).since("1.07"),
        column("REVWDATE", &Contract::revwDate).since("1.07"),
        column("REVWCOMM", &Contract::revwComm).since("1.07"),
        column("COSTCODE", &Contract::costCode).since("1.13"),
        column("MCD", &Contract::mcd).since("1.18"),
        column("LABOUR", &Contract::labour).since("1.26"),
        column("CITBLEVY", &Contract::citbLevy).since("1.26"),
        column("HSRATE", &Contract::hsRate).since("1.29"),
        column("HSNOTE", &Contract::hsNote).since("1.29"),
        column("HSDATE", &Contract::hsDate).since("1.29"),
        column("HSBY", &Contract::hsBy).since("1.29"),
        column("HSUPDATED", &Contract::hsUpdated).since("1.29"),
    },
    {
        tags::BVTCONT1,
        tags::BVTCONT2,
        tags::BVTCONT3,
        tags::BVTCONT4,
        tags::BVTCONT5,
        tags::BVTCONT6,
        tags::BVTCONT7,
        tags::BVTCONT8,
        tags::BVTCONT9,
        tags::BVTCONT10,
    },
};

} // namespace borvantis
