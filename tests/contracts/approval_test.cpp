/*
 * Lists who may sign or withdraw what, as tables of user, existing signatures and expected result.
 * actOn decides the act, and approvalButton gives the caption and whether the button is enabled.
 * The two are checked side by side because they can differ: a button may be enabled although the
 * user has nothing to do. Contracts and payments carry two signature fields, variations one.
 */
#include "contracts/rules/approval.h"
#include "support/variations/let_contract.h"

namespace borvantis::contracts {
namespace {

using namespace test;
using enum Act;

TEST(Approval, OfAContract)
{
    const QString approve = "Approve Order", unApprove = "Un-Approve Order", approved = "Order Approved";
    // The default value of 500.01 lies just over the foreman's limit: he may sign at 500 but not
    // at the default. Signature counts of 0 and 3 act like 2, so BOB may still sign after ANN. The
    // superuser cannot sign, nor withdraw from a half-signed contract, but can withdraw once the
    // signatures are complete.
    const struct {
        User user;
        int signatures;
        const char *first, *second;
        Act act;
        QString caption;
        bool enabled;
        Decimal letValue = 500.01_d;
    } cases[] = {
        {ann, 1, "", "", sign, approve, true},
        {buyer, 1, "", "", sign, approve, true},
        {foreman, 1, "", "", sign, approve, true, 500},
        {foreman, 1, "", "", nothing, approve, false},
        {foreman, 1, "FOREMAN", "", nothing, approved, false},
        {accountant, 1, "", "", nothing, approve, false},
        {clerk, 1, "", "", nothing, approve, false, 0},
        {admin, 1, "", "", nothing, approve, false},
        {ann, 1, "ANN", "", withdraw, unApprove, true},
        {bob, 1, "ANN", "", nothing, approved, true},
        {admin, 1, "ANN", "", withdraw, unApprove, true},
        {bob, 2, "ANN", "", sign, approve, true},
        {bob, 0, "ANN", "", sign, approve, true},
        {bob, 3, "ANN", "", sign, approve, true},
        {ann, 2, "ANN", "", withdraw, unApprove, true},
        {admin, 2, "ANN", "", nothing, approve, false},
        {bob, 2, "", "BOB", withdraw, unApprove, true},
        {cat, 2, "", "BOB", sign, approve, true},
        {bob, 2, "ANN", "BOB", withdraw, unApprove, true},
        {cat, 2, "ANN", "BOB", nothing, approved, true},
        {admin, 2, "ANN", "BOB", withdraw, unApprove, true},
    };
    for (const auto& each : cases) {
        // Names the failing row by its index, which needs `each` to be a reference into the array.
        SCOPED_TRACE(&each - cases);
        const Contract contract{.letValue = each.letValue, .approvedBy = each.first, .approv2dBy = each.second};
        // The type's description ends up in the captions, as in "Approve Order".
        const ContractType type{.descrip = "Order", .approvals = each.signatures};
        EXPECT_EQ(actOn(contract, type, each.user), each.act);
        EXPECT_EQ(approvalButton(contract, type, each.user).caption, each.caption);
        EXPECT_EQ(approvalButton(contract, type, each.user).enabled, each.enabled);
    }
}

TEST(Approval, OfAVariation)
{
    // One signature approves a variation. Unlike with a contract, BOB may withdraw what ANN
    // signed, and the foreman may too, but at a cost of 500 and not at 500.01.
    const struct {
        User user;
        const char* approvedBy;
        Act act;
        Decimal cost = 500.01_d;
    } cases[] = {
        {ann, "", sign},           {buyer, "", sign},         {foreman, "", sign, 500},        {foreman, "", nothing},
        {accountant, "", nothing}, {admin, "", nothing},      {clerk, "", nothing, 0},         {bob, "ANN", withdraw},
        {admin, "ANN", withdraw},  {foreman, "ANN", nothing}, {foreman, "ANN", withdraw, 500},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const Variation variation{.reptCost = each.cost, .approvedBy = each.approvedBy};
        EXPECT_EQ(actOn(variation, each.user), each.act);
        // Here the button is enabled exactly when there is an act to perform, so the table needs
        // no column for it.
        EXPECT_EQ(approvalButton(variation, each.user).enabled, each.act != nothing);
    }
}

TEST(Approval, OfAPayment)
{
    const QString approve = "'Approve' Payment", unApprove = "'Un-Approve' Payment";
    // The accountant may sign payments, while the buyer and the foreman may not. Two signatures
    // are needed, and either field may be filled first: with BOB in the second, CAT can still
    // sign. CAT's button stays enabled on a fully signed payment though she has no act, whereas
    // the clerk sees a disabled "Approvals".
    const struct {
        User user;
        const char *first, *second;
        Act act;
        QString caption;
        bool enabled;
    } cases[] = {
        {accountant, "", "", sign, approve, true},          {buyer, "", "", nothing, approve, false},
        {foreman, "", "", nothing, approve, false},         {admin, "ANN", "", nothing, approve, false},
        {ann, "ANN", "", withdraw, unApprove, true},        {bob, "ANN", "", sign, approve, true},
        {bob, "", "BOB", withdraw, unApprove, true},        {cat, "", "BOB", sign, approve, true},
        {cat, "ANN", "BOB", nothing, unApprove, true},      {admin, "ANN", "BOB", withdraw, unApprove, true},
        {clerk, "ANN", "BOB", nothing, "Approvals", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const Payment payment{.approvedBy = each.first, .approv2dBy = each.second};
        EXPECT_EQ(actOn(payment, each.user), each.act);
        EXPECT_EQ(approvalButton(payment, each.user).caption, each.caption);
        EXPECT_EQ(approvalButton(payment, each.user).enabled, each.enabled);
    }
}

} // namespace
} // namespace borvantis::contracts
