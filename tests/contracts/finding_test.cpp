/*
 * Checks the contract search first as a rule, called directly on the database, and then through
 * the register and its search form. The rule picks one filled box, looks in the index belonging to
 * it and reports either a contract or that box's message. The register uses the same outcome to
 * move its cursor and change its sorting, or to stay as it was. The fixture's contracts share
 * suppliers, directors and dates, so the order within an index decides which one is found.
 */
#include "contracts/forms/contract_register.h"
#include "contracts/rules/finding.h"
#include "support/forms/grid_steps.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using contracts::ContractSearch;

/// Beside contract 57 of ACME: 142 and 420 of ABC, 300 and 200 of ABBOT (raised on 2 March 2026, directed by BOB)
/// and 42 of ZED on job 7.
class FindContract : public ContractDesk {
protected:
    FindContract()
    {
        for (const auto& [code, supplier] :
             {std::pair{142, "ABC"}, {420, "ABC"}, {300, "ABBOT"}, {200, "ABBOT"}, {42, "ZED"}})
            add(pc.db(), BVTCONT,
                {.code = number(code),
                 .projectNo = number(code == 42 ? 7 : 1001),
                 .signatory = code == 200 || code == 300 ? "BOB" : "",
                 .date = code == 200 || code == 300 ? Date(2026, 3, 2) : Date(2026, 5, 1),
                 .cType = "SC",
                 .supplier = supplier});
    }

    // Turns the outcome into one string to compare: no outcome when no box was filled, the box's
    // message when nothing matched, otherwise the name of the index used and the contract's
    // number, as in "BVTCONT5 200".
    QString found(const ContractSearch& search) const
    {
        const auto outcome = contracts::findContract(pc.db(), search);
        if (!outcome)
            return "nothing sought";
        if (!outcome->found)
            return outcome->box.notFound;
        return QString::fromStdString(std::string(outcome->box.order->name)) + ' ' + outcome->found->code.trimmed();
    }
};

TEST_F(FindContract, TheFirstFilledBoxIsSoughtNumbersWholeAndCodesByTheirBeginning)
{
    struct Case {
        ContractSearch search;
        QString found;
    };
    // Numbers must match whole, so "4" finds neither 42 nor 420 and "100" does not find job 1001.
    // Supplier and director match by their beginning, and "ab" shows that case is ignored for
    // suppliers. A date must match exactly: 3 March finds nothing although later contracts exist.
    for (const Case& test : std::initializer_list<Case>{
             {{.orderNo = "42"}, "BVTCONT1 42"},
             {{.orderNo = "4"}, "'Order No.' Not Located"},
             {{.projectNo = "7"}, "BVTCONT3 42"},
             {{.projectNo = "100"}, "'Project/Job No.' Not Located"},
             {{.supplier = "ab"}, "BVTCONT5 200"}, // ABBOT before ABC, and its lowest number
             {{.supplier = "ABC"}, "BVTCONT5 142"},
             {{.supplier = "ACME "}, "BVTCONT5 57"},
             {{.director = "BO"}, "BVTCONT9 200"},
             {{.director = "ANN"}, "'Director Responsible' Not Located"},
             {{.date = Date(2026, 3, 2)}, "BVTCONT10 200"},
             {{.date = Date(2026, 3, 3)}, "'Date Raised' Not Located"},
             {{.orderNo = "999", .supplier = "ABC"}, "'Order No.' Not Located"}, // the later box is not tried
             {{}, "nothing sought"},
         })
        EXPECT_EQ(found(test.search), test.found) << test.found.toStdString();
}

TEST_F(FindContract, TheRegisterMovesToTheFoundContractAndSortsByTheBoxOrStaysAsItWas)
{
    Driver user([this] { contracts::runContracts(pc.context); });
    GridSteps grid(user, "Contract List");
    // The list opens on the highest number, so reaching 200 later shows that the search moved it.
    EXPECT_EQ(grid.cell("Order No."), "420");

    user.click("Find Contract/Order");
    user.expectForm("FindContract");
    EXPECT_EQ(user.focused(), "Order No.");
    user.fill("Supplier", "ab");
    user.click("Find Contract");
    user.expectForm("Contracts");
    EXPECT_EQ(grid.sortHeading(), "Supplier");
    EXPECT_EQ(grid.cell("Order No."), "200");

    user.click("Find Contract/Order");
    user.fill("Order No.", "999");
    user.click("Find Contract");
    user.expectMessage("'Order No.' Not Located");
    user.expectForm("FindContract"); // to try again or give up
    // Giving up after a failed search must leave both the sorting and the position from the search
    // before it.
    user.click("Close");
    EXPECT_EQ(grid.sortHeading(), "Supplier");
    EXPECT_EQ(grid.cell("Order No."), "200");

    user.click("Find Contract/Order");
    user.click("Find Contract"); // nothing typed
    user.expectForm("Contracts");
    EXPECT_EQ(grid.cell("Order No."), "200");

    user.click("Find Contract/Order");
    // Typed as day, month, year: 2 March. The list already stands on 200, so it is the change of
    // heading to Date that shows this search took effect.
    user.fill("Date", "02/03/2026");
    user.click("Find Contract");
    EXPECT_EQ(grid.sortHeading(), "Date");
    EXPECT_EQ(grid.cell("Order No."), "200");
    user.click("Close");
    user.expectFinished();
}

TEST_F(FindContract, AllPicksAnySupplierEvenOneWithARedCard)
{
    std::vector<suppliers::SupplierPick> picks;
    pc.context.destinations.set(contracts::to::pickAnySupplier, [&](Context&, const suppliers::SupplierPick& pick) {
        picks.push_back(pick);
        // ZED has a single contract, 42, so the row reached at the end shows that the picked
        // supplier was the one sought.
        return std::optional<Text<10>>("ZED");
    });
    Driver user([&] { contracts::runContracts(pc.context); });
    user.click("Find Contract/Order");
    user.click("All");
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_TRUE(picks[0].enablePickBad); // an old order is sought, not a new one placed
    EXPECT_EQ(picks[0].startAt, Text<10>(QString(10, '-')));
    user.click("Find Contract");
    EXPECT_EQ(GridSteps(user, "Contract List").cell("Order No."), "42");
    user.click("Close");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
