#pragma once

#include "support/common/workstation.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis::test {

/// Answers the contract review that follows every saved contract: reviewed by ANN, with the discount taken.
void completeReview(Driver& user);

/// A workstation logged in as ANN, a signatory, on a database with contract 57 of the two-signature type SC, let to
/// ACME at 10,000.00 and sold at 12,500.00; the users CLERK, BOB (a signatory) and BUYER; the variation types VO
/// (prefix V), DW (prefix D) and FA, the final account; the causes CL and DE.
class ContractDesk : public testing::Test {
protected:
    ContractDesk();

    /// The same database at a second workstation, where `user` is logged in.
    Workstation& elsewhere(const User& user);

    template <class Row>
    Stored<Row> now(const Stored<Row>& row)
    {
        return pc.db().reread(row).value();
    }
    std::vector<Stored<Variation>> variationsOf57() const;
    std::vector<Stored<Payment>> paymentsOf57() const;

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Stored<Contract> contract;

private:
    std::unique_ptr<Workstation> other_;
};

} // namespace borvantis::test
