/*
 * Checks that addContractType adds a type together with its default appendix rows, and that
 * neither a refusal nor a repeat leaves surplus rows behind.
 */
#include "contracts/rules/contract_types.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"

#include <gtest/gtest.h>

namespace borvantis::contracts {
namespace {

std::vector<AppendixRow> twoItems()
{
    return {{.itemNo = "010", .comments = "Standard"}, {.itemNo = "020", .comments = "Standard"}};
}

TEST(ContractTypeRules, ANewTypeNeedsOneSignatureAndARefusedOneLeavesNothing)
{
    test::TestDatabase db;
    EXPECT_EQ(addContractType(db, {.code = "SC"}, twoItems()).approvals, 1);
    EXPECT_THROW(addContractType(db, {.code = "SC"}, twoItems()), CodeExists);
    EXPECT_THROW(addContractType(db, {.code = ""}, twoItems()), Refusal);

    // One type and two rows remain after three attempts, so the refused calls added nothing.
    EXPECT_EQ(db[BVTCTYP].count(), 1U);
    EXPECT_EQ(db[BVTAPPX].count(), 2U);
    // An empty contract code selects the type's default rows.
    EXPECT_EQ(db[BVTAPPX].by(tags::BVTAPPX1).under("SC", "").count(), 2U);
}

TEST(ContractTypeRules, AddingADeletedTypeAgainDoesNotDoubleItsDefaultAppendix)
{
    test::TestDatabase db;
    // Deleting the type leaves its appendix row in the table. Adding the type again keeps "Our
    // own" for item 010 and takes just the missing 020 from the list.
    deleteCode(db, addContractType(db, {.code = "SC"}, {{.itemNo = "010", .comments = "Our own"}}));
    addContractType(db, {.code = "SC"}, twoItems());

    QStringList particulars;
    for (const AppendixRow& row : db[BVTAPPX].by(tags::BVTAPPX1))
        particulars << row.comments.str();
    EXPECT_EQ(particulars, QStringList({"Our own", "Standard"}));
}

} // namespace
} // namespace borvantis::contracts
