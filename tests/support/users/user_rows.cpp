/*
 * Writes one BVTUSER row for each user in the list, copying the reference and the five rights, so
 * that code reading the table finds what the User value holds.
 */
#include "support/users/user_rows.h"

#include "support/tables/test_database.h"
#include "tables/users.h"

namespace borvantis::test {

void addUserRows(TableFolder& db, std::initializer_list<User> users)
{
    for (const User& user : users) {
        add(db, BVTUSER,
            {.nameRef = user.nameRef,
             .superUser = user.superUser,
             .signatory = user.signatory,
             .accounts = user.accounts,
             .buySign = user.buySign,
             .smallOrder = user.smallOrder});
    }
}

} // namespace borvantis::test
