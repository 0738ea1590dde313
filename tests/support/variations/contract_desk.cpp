/*
 * Fills a test database through the workstation's own connection and offers the steps that form
 * tests on a contract share. The constructor adds the users and lookup rows, then the supplier and
 * contract 57, whose stored row is kept for the tests. The list methods read the tables anew on
 * each call, so they show what a form has saved since.
 */
#include "support/variations/contract_desk.h"

#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"

namespace borvantis::test {

void completeReview(Driver& user)
{
    user.expectForm("ContractReview");
    user.tick("Has a 2.5% MCD been taken");
    user.tick("Has a 'Contract Review' been conducted");
    user.type("Contract Review conducted by", "ANN");
    user.click("Ok");
}

ContractDesk::ContractDesk()
{
    Database& db = pc.db();
    // Only the first entry spells out std::tuple. The type deduced from it holds const char*, so
    // names of different lengths fit.
    for (const auto& [name, signatory, buySign] :
         {std::tuple{"CLERK", false, false}, {"BOB", true, false}, {"BUYER", false, true}}) {
        add(db, BVTUSER,
            {.nameRef = name, .forename = name, .surname = "Smith", .signatory = signatory, .buySign = buySign});
    }
    add(db, BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 2});
    add(db, BVTVTYP, {.code = "VO", .descrip = "Variation Order", .prefix = "V"});
    add(db, BVTVTYP, {.code = "DW", .descrip = "Daywork", .prefix = "D"});
    add(db, BVTVTYP, {.code = "FA", .descrip = "Final Account", .prefix = "F", .flag = true});
    add(db, BVTCAUS, {.code = "CL", .descrip = "Client Change"});
    add(db, BVTCAUS, {.code = "DE", .descrip = "Design Error"});
    add(db, BVTSUPP,
        {.code = "ACME",
         .desc = "ACME DRAINAGE LTD",
         .insurance = "PUBLIC LIABILITY 5M", // so that a contract may be let to them
         .insurExp = {2027, 12, 31},
         .taxExmpt = "1234567890",
         .taxSeenBy = "BOB",
         .hsRevw = {2026, 1, 5},
         .hsAdvisor = "SAFE LTD"});
    // The let and final values start equal, as no variation has been raised yet, and the budget
    // lies 2,500.00 above them.
    contract = add(db, BVTCONT,
                   {.code = number(57),
                    .contractNo = "DEMO/SC/57/DRN",
                    .projectNo = number(1001),
                    .cType = "SC",
                    .supplier = "ACME",
                    .budget = 12'500,
                    .letValue = 10'000,
                    .finValue = 10'000,
                    .retPercent = 5});
}

Workstation& ContractDesk::elsewhere(const User& user)
{
    // A second call replaces the workstation of the first, so a reference kept from the earlier
    // call must not be used again.
    other_ = std::make_unique<Workstation>(pc, user);
    return *other_;
}

std::vector<Stored<Variation>> ContractDesk::variationsOf57() const
{
    return pc.db()[BVTVARI].by(tags::BVTVARI1).under(contract.code).toVector();
}

std::vector<Stored<Payment>> ContractDesk::paymentsOf57() const
{
    return pc.db()[BVTPAYA].by(tags::BVTPAYA1).under(contract.code).toVector();
}

} // namespace borvantis::test
