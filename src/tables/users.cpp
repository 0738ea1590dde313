/*
 * Maps the people who may log in to their stored columns, with a single tag on the user reference
 * that other tables hold.
 */
#include "tables/users.h"

namespace borvantis {

const TagOf<UserRecord> tags::BVTUSER1 = tag("BVTUSER1", &UserRecord::nameRef);

// Columns stand in the order of the members. The later ones, from QA at 1.14 to SMALLORDER at
// 1.38, follow the original set; adding new ones at the end leaves the leading columns shared with
// the companion register undisturbed.
const TableOf<UserRecord> BVTUSER{
    "BVTUSER",
    {
        column("NAMEREF", &UserRecord::nameRef),
        column("COMMENTS", &UserRecord::comments),
        column("PASSWORD", &UserRecord::password),
        column("TITLE", &UserRecord::title),
        column("FORENAME", &UserRecord::forename),
        column("SURNAME", &UserRecord::surname),
        column("POSITION", &UserRecord::position),
        column("TELNO", &UserRecord::telNo),
        column("MOBILE", &UserRecord::mobile),
        column("FAXNO", &UserRecord::faxNo),
        column("EMAIL", &UserRecord::email),
        column("WEB", &UserRecord::web),
        column("DEPT", &UserRecord::dept),
        column("SUPERUSER", &UserRecord::superUser),
        column("SIGNATORY", &UserRecord::signatory),
        column("ACCOUNTS", &UserRecord::accounts),
        column("FLAG", &UserRecord::flag),
        column("QA", &UserRecord::qa).since("1.14"),
        column("BUYSIGN", &UserRecord::buySign).since("1.24"),
        column("SMALLORDER", &UserRecord::smallOrder).since("1.38"),
    },
    {
        tags::BVTUSER1,
    },
};

} // namespace borvantis
