#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// Someone who may log in. The order of the columns matters: the companion user register shares the leading ones.
struct UserRecord {
    Text<8> nameRef; ///< upper case; every raised-by, approved-by and signatory column holds one
    Memo comments;
    Text<128> password; ///< a digest, never the password itself
    Text<6> title;
    Text<20> forename;
    Text<20> surname;
    Text<40> position;
    Text<20> telNo;
    Text<20> mobile;
    Text<20> faxNo;
    Text<50> email;
    Text<50> web;
    Text<8> dept;
    bool superUser = false;
    bool signatory = false;
    bool accounts = false;
    bool flag = false;
    bool qa = false;
    bool buySign = false; ///< buy authority
    bool smallOrder = false;
};
extern const TableOf<UserRecord> BVTUSER;
namespace tags {
extern const TagOf<UserRecord> BVTUSER1; ///< nameRef
} // namespace tags

} // namespace borvantis
