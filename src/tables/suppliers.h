#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// A cost code. The same list serves as the list of trades.
struct CostCode {
    Text<3> code; ///< cost code, which is also the trade code
    Text<50> descrip;
    bool flag = false;
};
extern const TableOf<CostCode> BVTCCOD;
namespace tags {
extern const TagOf<CostCode> BVTCCOD1; ///< code
extern const TagOf<CostCode> BVTCCOD2; ///< descrip + code
} // namespace tags

/// A trade that a supplier works in.
struct SupplierTrade {
    Text<3> trade;     ///< a BVTCCOD code
    Text<10> supplier; ///< a BVTSUPP code
    bool flag = false;
};
extern const TableOf<SupplierTrade> BVTSTRA;
namespace tags {
extern const TagOf<SupplierTrade> BVTSTRA1; ///< trade + supplier
extern const TagOf<SupplierTrade> BVTSTRA2; ///< supplier + trade
} // namespace tags

/// A subcontractor.
struct Supplier {
    Text<10> code;   ///< supplier reference, upper case
    Text<50> desc;   ///< supplier name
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
    Text<100> email;    ///< e-mail addresses, several separated by commas
    Text<50> insurance; ///< public liability insurance
    Date insurExp;      ///< its expiry date
    Text<50> taxExmpt;  ///< tax reference (U.T.R.) or exemption
    Date taxExp;        ///< expiry date of the tax certificate
    Text<10> taxSeenBy; ///< user who approved the supplier (tax certificate seen)
    Date taxSeenDt;     ///< date of that approval
    Memo comments;      ///< terms agreed and comments
    bool accounts = false;
    bool flag = false;
    Date hsRevw;           ///< date the health and safety policy was last reviewed
    Text<30> hsAdvisor;    ///< health and safety advisor
    Text<20> hsTelNo;      ///< advisor's telephone number
    Text<50> emplIns;      ///< employer's liability insurance
    Date emplExp;          ///< its expiry date
    Text<3> qaStatus;      ///< QA status code
    Date qaRevw;           ///< date of the QA review
    Text<8> qaBy;          ///< user who made the QA review
    Text<3> costCode;      ///< a BVTCCOD code
    Text<1> iso14001;      ///< ISO 14001 status code
    Text<1> iso9001;       ///< ISO 9001 status code
    Text<1> subCompet;     ///< competence form status code
    Text<15> wmRegNo;      ///< waste carrier registration number
    bool subcSent = false; ///< competence form sent out
    Text<1> ohsas18001;    ///< OHSAS 18001 status code
    Date piExp;            ///< professional indemnity expiry date
    Text<30> piDetails;    ///< professional indemnity cover
    Text<20> piValue;      ///< professional indemnity limit
    bool prefTend = false; ///< preferred for tender lists
    bool prefSupp = false;
};
extern const TableOf<Supplier> BVTSUPP;
namespace tags {
extern const TagOf<Supplier> BVTSUPP;  ///< code
extern const TagOf<Supplier> BVTSUPP2; ///< costCode + code
} // namespace tags

/// A dated remark on a supplier or a vendor. Both tags are descending, so the newest comes first.
struct Narrative {
    Text<1> nType;    ///< owner type code: supplier or vendor
    Text<8> raisedBy; ///< user who wrote the narrative
    Date raisedDt;
    Text<8> raisedTm;  ///< time written, as text
    Text<10> supplier; ///< the supplier's (BVTSUPP) or vendor's (BVTVEND) code, by nType
    Text<4> nStatus;   ///< rating code
    Memo comments;     ///< the narrative
    bool flag = false;
};
extern const TableOf<Narrative> BVTNARR;
namespace tags {
extern const TagOf<Narrative> BVTNARR1; ///< nType + supplier + raisedDt + raisedTm, descending
extern const TagOf<Narrative> BVTNARR2; ///< raisedBy + raisedDt + raisedTm, descending
} // namespace tags

} // namespace borvantis
