#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// An invitation to subcontractors to price a piece of work.
struct TenderEnquiry {
    Text<10> code;      ///< enquiry number, right-justified digits
    Text<3> type;       ///< enquiry type code
    Text<10> projectNo; ///< job or enquiry number of the companion register, by type
    Text<25> tenderNo;  ///< full reference shown to users
    Text<8> raisedBy;
    Text<8> signatory; ///< signatory: a user reference
    Date raisedDt;
    Text<100> descrip;
    Text<3> costCode; ///< a BVTCCOD code
    Text<1> status;
    Date reqDate;    ///< date the tenders are required
    Text<5> reqTime; ///< time the tenders are required, as hours and minutes
    Memo workscope;
    Memo comments;
    bool flag = false;
};
extern const TableOf<TenderEnquiry> BVTTENQ;
namespace tags {
extern const TagOf<TenderEnquiry> BVTTENQ1; ///< code
extern const TagOf<TenderEnquiry> BVTTENQ2; ///< type + projectNo + code
extern const TagOf<TenderEnquiry> BVTTENQ3; ///< status + type + projectNo + code
} // namespace tags

/// A subcontractor invited to tender, and what came back.
struct Tenderer {
    Text<10> tenqNo;    ///< a BVTTENQ code
    Text<10> supplier;  ///< a BVTSUPP code
    Text<30> contact;   ///< tenderer's contact
    Text<20> contactNo; ///< contact's telephone number
    Date sentDt;        ///< date the enquiry was sent
    Date reqdDt;        ///< date the tender is required
    Date retnDt;        ///< date the tender was returned
    Text<1> status;
    Memo comments;
    Number<3> score;   ///< technical evaluation score, per cent
    bool flag = false; ///< the tenderer chosen
    Number<12, 2> bidPrice;
    Text<1> retnCond;  ///< condition code of the returned tender
    Text<30> tenderBy; ///< who submitted the tender
};
extern const TableOf<Tenderer> BVTTDETL;
namespace tags {
extern const TagOf<Tenderer> BVTTDET1; ///< tenqNo + supplier
extern const TagOf<Tenderer> BVTTDET2; ///< supplier + tenqNo
} // namespace tags

/// A row of an enquiry's appendix.
struct EnquiryAppendixRow {
    Text<10> tenqNo;  ///< a BVTTENQ code
    Text<10> key;     ///< marker of a row filled from the enquiry
    Text<6> itemNo;   ///< item number; orders the rows
    Memo itemDesc;    ///< item text; empty on a heading row
    Text<40> altDesc; ///< text shown in place of an empty itemDesc, such as a heading
    Memo comments;
    Text<1> aType;    ///< row type code
    Number<1> option; ///< responsibility option of an option row
    bool flag = false;
};
extern const TableOf<EnquiryAppendixRow> BVTTAPPX;
namespace tags {
extern const TagOf<EnquiryAppendixRow> BVTTAPP1; ///< tenqNo + itemNo
} // namespace tags

/// Ties a contract to an enquiry. A linked enquiry cannot be deleted.
struct ContractEnquiryLink {
    Text<10> contract; ///< a BVTCONT code
    Text<10> tenqNo;   ///< a BVTTENQ code
    bool flag = false;
};
extern const TableOf<ContractEnquiryLink> BVTTECO;
namespace tags {
extern const TagOf<ContractEnquiryLink> BVTTECO1; ///< contract + tenqNo
extern const TagOf<ContractEnquiryLink> BVTTECO2; ///< tenqNo + contract
} // namespace tags

} // namespace borvantis
