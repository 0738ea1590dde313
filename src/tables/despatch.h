#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// A note of goods that the firm sends to a site.
struct DespatchNote {
    Text<10> code;   ///< despatch note number, right-justified digits
    Text<20> despNo; ///< full reference shown to users
    Text<10> projectNo;
    Text<8> raisedBy;
    Text<20> raisedTel; ///< raiser's telephone or mobile number
    Date date;
    bool prnDesp = false;
    Text<100> descrip;
    Memo comments;
    Text<30> contact;   ///< site contact
    Text<20> contactNo; ///< site contact's telephone or mobile number
    Memo delAddr;
    Memo delInstr;
    Text<3> costCode; ///< a BVTCCOD code
    Text<1> status;
    bool flag = false;
};
extern const TableOf<DespatchNote> BVTDESP;
namespace tags {
extern const TagOf<DespatchNote> BVTDESP1; ///< code
extern const TagOf<DespatchNote> BVTDESP2; ///< despNo
extern const TagOf<DespatchNote> BVTDESP3; ///< projectNo + code
extern const TagOf<DespatchNote> BVTDESP4; ///< raisedBy + code
} // namespace tags

struct DespatchItem {
    Text<10> despNo; ///< the note's code
    Text<3> itemNo;  ///< item number within the note, three zero-filled digits
    Number<10, 2> qty;
    Memo descrip;
    Memo comments;
    bool flag = false;
};
extern const TableOf<DespatchItem> BVTDDET;
namespace tags {
extern const TagOf<DespatchItem> BVTDDET1; ///< despNo + itemNo
} // namespace tags

} // namespace borvantis
