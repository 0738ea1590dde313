#pragma once

#include "common/user.h"
#include "platform/values/checks.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis::test {

inline const User clerk{.nameRef = "CLERK"};
inline const User ann{.nameRef = "ANN", .signatory = true};
inline const User bob{.nameRef = "BOB", .signatory = true};
inline const User cat{.nameRef = "CAT", .signatory = true};
inline const User buyer{.nameRef = "BUYER", .buySign = true};
inline const User foreman{.nameRef = "FOREMAN", .smallOrder = true};
inline const User accountant{.nameRef = "ACCT", .signatory = true, .accounts = true};
inline const User admin{.nameRef = "ADMIN", .superUser = true, .signatory = true};

/// The text of the Failure that an act throws, or the empty text.
QString refusalOf(const std::function<void()>& act);

/// Contract 57, of the two-signature type SC, let to ACME at 10,000.00 and sold at 12,500.00, with the users above
/// and the variation types VO (prefix V), DW (prefix D) and FA, the final account.
class LetContract : public testing::Test {
protected:
    LetContract();

    /// Filled in and ready to be raised.
    Variation draftVariation(Decimal cost, const User& user = clerk, const Text<3>& type = "VO");
    /// Valued at so much to date, with its discount and the usual retention.
    Payment draftPayment(Decimal grossValue, const User& user = clerk);
    Stored<Variation> vary(Decimal cost, const User& user = clerk, const Text<3>& type = "VO");
    Stored<Payment> pay(Decimal grossValue, const User& user = clerk);

    template <class Row>
    Stored<Row> now(const Stored<Row>& row)
    {
        return db.reread(row).value();
    }

    const Date today{2026, 3, 2};
    TestDatabase db;
    /// The same database at a second workstation.
    Database elsewhere = openDatabase(db.path());
    Stored<Contract> contract;
};

} // namespace borvantis::test
