#pragma once

// Every database carries these three tables, but nothing reads or writes their rows.

#include "platform/store/table_of.h"

namespace borvantis {

/// Jobs come from the companion job register instead.
struct RegisteredProject {
    Text<10> code;
    Text<8> client;
    Text<30> contact;
    Text<30> telNo;
    Text<30> descrip;
    Text<30> location;
    Date startDate;
    Text<10> duration;
    Number<12, 2> jobValue;
    Date endDate;
    Date dueDate;
    Memo comments;
    bool flag = false;
};
extern const TableOf<RegisteredProject> BVTPROJ;
namespace tags {
extern const TagOf<RegisteredProject> BVTPROJ1; ///< code
} // namespace tags

struct VariationInitiator {
    Text<10> contract;
    Text<10> serialNo;
    Text<10> initNo;
    Text<3> iType;
    Text<3> cause;
    Text<3> iStatus;
    Text<60> descrip;
    Text<8> originator;
    Date initiated;
    Number<12, 2> reptCost;
    Date clntDate;
    Number<12, 2> clntValue;
    Number<12, 2> reptValue;
    Date agreeDate;
    Memo comments;
    bool flag = false;
};
extern const TableOf<VariationInitiator> BVTINIT;
namespace tags {
extern const TagOf<VariationInitiator> BVTINIT1; ///< contract + iType + initNo
extern const TagOf<VariationInitiator> BVTINIT2; ///< iType + initNo
extern const TagOf<VariationInitiator> BVTINIT3; ///< cause + serialNo
} // namespace tags

struct Attachment {
    Text<3> attType;
    Text<10> refNo;
    Text<8> attNo;
    Memo origName;
    Memo comments;
    Text<3> attExt;
    bool flag = false;
};
extern const TableOf<Attachment> BVTATTS;
namespace tags {
extern const TagOf<Attachment> BVTATTS1; ///< attType + refNo + attNo
} // namespace tags

} // namespace borvantis
