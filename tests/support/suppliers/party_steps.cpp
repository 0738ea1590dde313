/*
 * Plays the clicks and typing that add a party, finding each field by its label, and ends at Save
 * without looking at the outcome.
 */
#include "support/suppliers/party_steps.h"

namespace borvantis::test {

void startAddingParty(Driver& user, const QString& caption, const PartyTyped& party)
{
    user.click("Add");
    user.expectForm(caption);
    user.type("Ref. Code", party.code);
    user.type("Description", party.name);
    user.type("Accounts / H.O. Address", party.address);
    user.type("Contact", party.contact);
    user.type("Telephone", party.telephone);
    user.type("E-Mail", party.email);
    user.click("Save");
}

} // namespace borvantis::test
