#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// A type of subcontract or services order.
struct ContractType {
    Text<3> code;
    Text<30> descrip;
    Number<12, 2> maxValue; ///< highest let value allowed for the type; 0 means no limit
    bool appendix = false;  ///< the type uses the contract appendix
    Number<1> approvals;    ///< number of signatures required, 1 or 2
    Memo comments;
    bool simpleLyt = false; ///< contracts of the type print with the simplified layout
    bool flag = false;
};
extern const TableOf<ContractType> BVTCTYP;
namespace tags {
extern const TagOf<ContractType> BVTCTYP1; ///< code
} // namespace tags

/// A row of a contract's appendix, or one of the default rows of a contract type.
struct AppendixRow {
    Text<3> cType;     ///< a BVTCTYP code
    Text<10> contract; ///< a BVTCONT code; blank for the type's default rows
    Text<10> key;      ///< marker of a row filled from the contract
    Text<6> itemNo;    ///< item number; orders the rows
    Memo itemDesc;     ///< item text; empty on a heading row
    Text<40> altDesc;  ///< text shown in place of an empty itemDesc, such as a heading
    Memo comments;
    bool flag = false;
    Text<1> aType;    ///< row type code
    Number<1> option; ///< responsibility option of an option row
};
extern const TableOf<AppendixRow> BVTAPPX;
namespace tags {
extern const TagOf<AppendixRow> BVTAPPX1; ///< cType + contract + itemNo
} // namespace tags

/// A clause of the printed conditions. There is no tag: clauses print in the order in which they were added.
struct ContractCondition {
    Text<8> itemNo;
    Text<80> altDesc;
    Memo comments;
    bool flag = false;
};
extern const TableOf<ContractCondition> BVTCOND;

/// A subcontract or services order. Its totals are recomputed from its variations and payments.
struct Contract {
    Text<10> code;       ///< contract number, right-justified digits
    Text<24> contractNo; ///< full reference shown to users: job/type/number/cost code
    Text<10> projectNo;
    Text<10> initiator;
    Text<8> raisedBy;
    Text<8> signatory; ///< director responsible: a user reference
    Text<3> iType;
    Date date;
    Text<3> cType;        ///< a BVTCTYP code
    Text<10> supplier;    ///< a BVTSUPP code
    Number<12, 2> budget; ///< sell value
    Number<12, 2> letValue;
    Number<12, 2> appValue;  ///< total of approved variations
    Number<12, 2> pndValue;  ///< total of pending variations
    Number<12, 2> contingcy; ///< margin
    Number<12, 2> finValue;  ///< let value plus approved and pending variations
    Number<12, 2> appPay;    ///< total of approved payments
    Number<12, 2> pndPay;    ///< total of pending payments
    Number<6, 2> retPercent; ///< retention percentage
    Number<3> retPeriod;     ///< retention period in months
    Number<12, 2> retValue;  ///< retention held
    Date retDue;             ///< date the retention is due
    Text<100> descrip;       ///< description of the works
    Memo workscope;
    Text<8> approvedBy;      ///< first approving signatory
    Date approvedDt;         ///< date of the first approval
    Text<8> approv2dBy;      ///< second approving signatory
    Date approv2dDt;         ///< date of the second approval
    bool designResp = false; ///< design responsibility applies
    bool prnOrder = false;   ///< the contract document has been printed
    bool prnDesign = false;  ///< the design responsibility has been printed
    bool prnAppx = false;    ///< the appendix has been printed
    bool prnTerms = false;   ///< the terms and conditions have been printed
    bool prnFinAcct = false;
    Date startDt;
    Date endDt;
    Memo comments;
    Text<30> contact;   ///< site contact
    Text<20> contactNo; ///< site contact's telephone or mobile number
    bool flag = false;
    Text<10> appImage;      ///< approval picture code, kept for sorting
    Text<10> varImage;      ///< variations picture code, kept for sorting
    Text<10> payImage;      ///< payments picture code, kept for sorting
    bool supervisn = false; ///< the firm's own health and safety supervision is required
    bool contRevw = false;  ///< a contract review has been made
    bool revwMtch = false;  ///< the contract matches the job specification
    Text<8> revwBy;         ///< user who made the review
    Date revwDate;          ///< date of the review
    Memo revwComm;
    Text<3> costCode;      ///< a BVTCCOD code
    bool mcd = false;      ///< a main contractor's discount of 2.5% has been taken
    bool labour = false;   ///< labour-only subcontract
    bool citbLevy = false; ///< the CITB levy is deducted
    Text<1> hsRate;        ///< health and safety rating code
    Memo hsNote;           ///< health and safety notes
    Date hsDate;           ///< date rated
    Text<8> hsBy;          ///< user who rated
    Date hsUpdated;        ///< date the health and safety record was last changed
};
extern const TableOf<Contract> BVTCONT;
namespace tags {
extern const TagOf<Contract> BVTCONT1;  ///< code
extern const TagOf<Contract> BVTCONT2;  ///< contractNo
extern const TagOf<Contract> BVTCONT3;  ///< projectNo + code
extern const TagOf<Contract> BVTCONT4;  ///< cType + code
extern const TagOf<Contract> BVTCONT5;  ///< supplier + code
extern const TagOf<Contract> BVTCONT6;  ///< appImage + code
extern const TagOf<Contract> BVTCONT7;  ///< varImage + code
extern const TagOf<Contract> BVTCONT8;  ///< payImage + code
extern const TagOf<Contract> BVTCONT9;  ///< signatory + code
extern const TagOf<Contract> BVTCONT10; ///< date + code
} // namespace tags

} // namespace borvantis
