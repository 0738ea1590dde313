#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

struct VariationType {
    Text<3> code;
    Text<30> descrip;
    Text<1> prefix; ///< prefix given to the type's variations
    bool agreed = false;
    Memo comments;
    bool flag = false; ///< the final-account type
};
extern const TableOf<VariationType> BVTVTYP;
namespace tags {
extern const TagOf<VariationType> BVTVTYP1; ///< code
} // namespace tags

struct InitiatorType {
    Text<3> code;
    Text<30> descrip;
    bool agreed = false;
    Memo comments;
    bool flag = false;
};
extern const TableOf<InitiatorType> BVTITYP;
namespace tags {
extern const TagOf<InitiatorType> BVTITYP1; ///< code
} // namespace tags

struct VariationCause {
    Text<3> code;
    Text<30> descrip;
    bool client = false; ///< caused by the client
    Memo comments;
    bool flag = false;
};
extern const TableOf<VariationCause> BVTCAUS;
namespace tags {
extern const TagOf<VariationCause> BVTCAUS1; ///< code
} // namespace tags

/// A change to a contract's work, keyed within the contract by type and number.
struct Variation {
    Text<10> contract; ///< a BVTCONT code
    Text<1> prefix;    ///< prefix of the variation type
    Text<10> identNo;  ///< number within the contract and type, zero-filled digits
    Text<10> serialNo; ///< number across the database, zero-filled digits
    Text<3> vType;     ///< a BVTVTYP code
    Text<10> initiator;
    Text<3> iType;
    Text<3> cause; ///< a BVTCAUS code
    Text<3> vStatus;
    Text<60> descrip;
    Text<8> originator;
    Date initiated;
    Number<12, 2> origCost; ///< first estimate
    Date reptDate;          ///< date reported
    Number<12, 2> reptCost; ///< reported cost
    Date suppDate;          ///< sell cost date
    Number<12, 2> suppCost; ///< sell cost
    Date agreeDate;         ///< date the cost was agreed
    Text<8> approvedBy;     ///< first approving signatory
    Date approvedDt;        ///< date of the first approval
    Text<8> approv2dBy;     ///< second approving signatory
    Date approv2dDt;        ///< date of the second approval
    bool printed = false;
    Memo workscope; ///< scope of the variation
    Memo comments;
    bool flag = false;
    Date startDt;
    Date endDt;
};
extern const TableOf<Variation> BVTVARI;
namespace tags {
extern const TagOf<Variation> BVTVARI1; ///< contract + vType + identNo
extern const TagOf<Variation> BVTVARI2; ///< serialNo
extern const TagOf<Variation> BVTVARI3; ///< iType + initiator + serialNo
extern const TagOf<Variation> BVTVARI4; ///< cause + serialNo
} // namespace tags

} // namespace borvantis
