/*
 * Drives the contract type register, the appendix editor and the type picker as a user would, then
 * checks the tables behind them. The register gets the default appendix editor as a callback, and
 * the same table holds the default rows and those of contracts. A second fixture builds on the
 * first and adds a half-approved contract with its own rows. Rights matter throughout: the
 * workstation starts as a superuser, and some tests log in as someone else.
 */
#include "contracts/forms/contract_appendix.h"
#include "contracts/forms/contract_types.h"
#include "contracts/rules/appendix.h"
#include "database/rules/defaults.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/variations/let_contract.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::contracts {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;

class ContractTypesForm : public testing::Test {
protected:
    // The register opens the appendix through this callback, so its Appendix button leads to the
    // real editor.
    void runRegister()
    {
        runContractTypes(pc.context, [&](const Code& type) { editDefaultAppendix(pc.context, type); });
    }

    // Without a contract code, appendixOf gives the default rows of the type.
    std::size_t defaultRowsOf(const char* type) const { return appendixOf(pc.db(), type).count(); }

    test::Workstation pc{{.nameRef = "ADMIN", .superUser = true}};
};

TEST_F(ContractTypesForm, ANewTypeTakesTheSitesDefaultAppendixAndABlankCodeIsRefused)
{
    QDir().mkpath(pc.context.places.defaultsFolder());
    // Must come before the form runs, since the new type takes its appendix rows from these
    // tables.
    database::writeDefaultTables(pc.context.files, pc.context.places.defaultsFolder(), pc.clock.now());
    // Added straight to the table and not through the form, so SC gets no default rows, as the
    // count of 0 below confirms.
    add(pc.db(), BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .maxValue = 250, .approvals = 2});
    Driver user([&] { runRegister(); });
    GridSteps grid(user);

    user.click("Add Code");
    user.expectForm("Add Contract Type");
    // The form starts with the code of the current row, so saving at once meets the duplicate
    // check.
    EXPECT_EQ(user.value("Type"), "SC");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Sorry - Code Already exists"), "Error");
    user.type("Type", "");
    // Moves the focus away from Type, so that finding it there after the refusal proves the form
    // put it back.
    user.click("Description");
    user.click("Save");
    user.expectMessage("You must enter a Type");
    EXPECT_EQ(user.focused(), "Type") << "the rule's refusal names the type's code, which is this field";
    // Typed in lower case and stored as SO.
    user.type("Type", "so");
    user.type("Description", "Services Order");
    user.click("Save");
    user.expectForm("Contract Types");

    // The new type starts with a maximum value of 0 and one signature.
    EXPECT_EQ(grid.rows(),
              QStringList({"SC|Sub-Contract|250.00|false|2|false", "SO|Services Order|0.00|false|1|false"}));
    EXPECT_EQ(defaultRowsOf("SO"), database::builtInAppendix().size());
    EXPECT_EQ(defaultRowsOf("SC"), 0U);
    user.click("Close");
}

TEST_F(ContractTypesForm, EditsInPlaceAndKeepsTheNumberOfSignaturesToOneOrTwo)
{
    add(pc.db(), BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 1});
    Driver user([&] { runRegister(); });
    GridSteps grid(user);

    for (const char* refused : {"3", "0"}) {
        grid.edit("No. Signs", refused);
        user.expectNotice("Value must be 1 or 2");
        // After a refused value the user is still in the grid, where the next edit starts.
        EXPECT_EQ(user.focused(), "Contract Types");
    }
    grid.edit("No. Signs", "2");
    grid.edit("Max Value", "1500");
    // Clicking these columns switches the flag of the row, here from false to true.
    grid.click("Appendix");
    grid.click("Simple Layout");
    const auto type = pc.db()[BVTCTYP].first().value();
    EXPECT_EQ(type.approvals, 2);
    EXPECT_EQ(type.maxValue, 1500);
    EXPECT_TRUE(type.appendix);
    EXPECT_TRUE(type.simpleLyt);

    // A type that contracts use is deleted all the same, and its default rows stay.
    add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "010", .itemDesc = "Programme"});
    user.click("Delete Code");
    user.expectMessage("Are You Sure", "Yes");
    user.expectMessage("Code Deleted");
    // The table is now empty. Both Delete Code and Appendix then do nothing and leave the register
    // open.
    user.click("Delete Code");
    user.expectForm("Contract Types");
    user.click("Appendix");
    user.expectForm("Contract Types");
    EXPECT_EQ(defaultRowsOf("SC"), 1U);
    user.click("Close");
}

TEST_F(ContractTypesForm, TheAppendixButtonEditsTheTypesDefaultRowsFixedOnesToo)
{
    add(pc.db(), BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 1});
    // This row has just an alternative description. It shows in the Condition column as a heading,
    // and its Particulars cannot be edited.
    add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "010", .altDesc = "PROGRAMME"});
    // The flag fixes the particulars in a contract, but here the defaults themselves are edited,
    // so the row stays open to change.
    add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "020", .itemDesc = "Start date", .comments = "TBA", .flag = true});
    add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "030", .itemDesc = "Scaffold", .aType = "O", .option = 1});
    add(pc.db(), BVTAPPX, {.cType = "SO", .itemNo = "010", .itemDesc = "Another type's"});
    Driver user([&] { runRegister(); });
    user.click("Appendix");
    user.expectForm("DefaContAppendix");
    GridSteps grid(user);
    EXPECT_EQ(grid.column("Condition"), QStringList({"PROGRAMME", "Start date", "Scaffold"}));
    EXPECT_FALSE(grid.isEditable("Particulars"));
    EXPECT_FALSE(user.has("Save as Defaults"));

    grid.select("Start date");
    grid.edit("Particulars", "Week 12");
    grid.select("Scaffold");
    // "Both" is stored as option 3.
    grid.chooseOption("Particulars", "Both");
    const auto rows = appendixOf(pc.db(), "SC").toVector();
    EXPECT_EQ(rows.at(1).comments.str(), "Week 12");
    EXPECT_EQ(rows.at(2).option, 3);
    user.click("Close");
    user.click("Close");
    user.expectFinished();
}

// Sets up a contract whose rows overlap the defaults of its type: item 010 is in both sets, 020
// just in the contract and 040 just in the defaults.
class ContractAppendixForm : public ContractTypesForm {
protected:
    ContractAppendixForm()
    {
        add(pc.db(), BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 2});
        add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "010", .itemDesc = "Programme", .comments = "Old"});
        add(pc.db(), BVTAPPX, {.cType = "SC", .itemNo = "040", .itemDesc = "Default only"});
        // Item 020 is flagged as fixed and 010 is not, which decides what the user may edit.
        for (const char* item : {"010", "020"})
            add(pc.db(), BVTAPPX,
                {.cType = "SC",
                 .contract = "        57",
                 .itemNo = item,
                 .itemDesc = "Item " + QString(item),
                 .comments = "Fixed",
                 .flag = QString(item) == "020"});
        // One of the two signatures that the type asks for.
        contract = add(pc.db(), BVTCONT, {.code = "        57", .cType = "SC", .approvedBy = "ANN"});
    }

    Stored<Contract> contract;
};

TEST_F(ContractAppendixForm, ShowsFixedParticularsOnlyAndSavesItsRowsAsTheDefaults)
{
    Driver user([&] { editContractAppendix(pc.context, contract); });
    GridSteps grid(user);
    grid.select("Item 020");
    EXPECT_FALSE(grid.isEditable("Particulars"));
    grid.select("Item 010");
    grid.edit("Particulars", "Mine");

    user.click("Save as Defaults");
    // The code is padded to three characters, hence the blank before the bracket.
    EXPECT_EQ(user.expectMessage("Saved as new defaults for [SC ]"), "Done");
    QStringList defaults;
    for (const AppendixRow& row : appendixOf(pc.db(), "SC"))
        defaults << (row.itemNo.str() + " " + row.comments.str()).trimmed();
    // Saving merges by item number: 010 is overwritten, 020 is added and 040 stays, since the
    // contract has no such item to replace it.
    EXPECT_EQ(defaults, QStringList({"010 Mine", "020 Fixed", "040"}));
    user.click("Close");
}

TEST_F(ContractAppendixForm, APreviewCountsAsTheIssueOnlyOnceFullyApproved)
{
    pc.logIn({.nameRef = "ANN", .signatory = true});
    // The first round leaves the second signature blank, so the preview does not count. The second
    // round adds BOB and the same preview does.
    for (const char* secondSigner : {"", "BOB"}) {
        test::change(pc.db(), contract, [&](Contract& row) { row.approv2dBy = secondSigner; });
        Driver user([&] { editContractAppendix(pc.context, contract); });
        // ANN is a signatory but no superuser.
        EXPECT_FALSE(user.isEnabled("Save as Defaults"));
        user.click("Preview");
        user.expectForm("Preview");
        user.click("Close");
        user.click("Close");
        user.expectFinished();
        // The comparison is true for a name that is not empty, which is the round with BOB.
        EXPECT_EQ(pc.db().reread(contract)->prnAppx, *secondSigner != 0) << secondSigner;
    }
    EXPECT_EQ(test::refusalOf([&] { saveAsDefaults(pc.db(), contract, pc.context.user); }),
              "Only a superuser may change the default appendix.");
    // The rule reads his row, so a right given at another desk counts before he logs in again.
    test::change(pc.db(), *pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")),
                 [](UserRecord& row) { row.superUser = true, row.signatory = false; });
    // An empty text means that nothing was refused, although the logged-in user object still has
    // its old rights.
    EXPECT_EQ(test::refusalOf([&] { saveAsDefaults(pc.db(), contract, pc.context.user); }), "");
}

TEST_F(ContractAppendixForm, TheFirstOpeningMakesTheRowsEvenIfTheUserClosesAtOnce)
{
    // This contract has no appendix rows, and its number supplies the title of the form.
    const auto fresh = add(pc.db(), BVTCONT, {.code = "        58", .contractNo = "1001/SC/58/ 42", .cType = "SC"});
    pc.logIn({.nameRef = "CLERK"});
    Driver user([&] { editContractAppendix(pc.context, fresh); });
    EXPECT_TRUE(user.sees("Appendix of 1001/SC/58/ 42"));
    // The clerk does not get the button at all, whereas a signatory sees it disabled.
    EXPECT_FALSE(user.has("Save as Defaults"));
    user.click("Close");
    user.expectFinished();
    // One row for each of the two defaults, 010 and 040. The rows come from opening the form, not
    // from saving it.
    EXPECT_EQ(appendixOf(pc.db(), "SC", fresh.code).count(), 2U);
}

TEST(ContractTypePicker, ShowsEachTypesLimitAndChoosesOnlyARow)
{
    test::Workstation pc;
    std::optional<Stored<ContractType>> chosen;
    {
        Driver user([&] { chosen = selectCType(pc.context); });
        user.click("Ok"); // a new firm has no types: the user learns where they are added
        user.expectMessage("There are no contract types yet.\nA superuser adds them in 'Other Utilities'");
        // Ok without a row leaves the picker open, so the user has to quit, and the result stays
        // empty.
        user.expectForm("Select Contract Type");
        user.click("Quit");
        user.expectFinished();
        EXPECT_FALSE(chosen);
    }
    add(pc.db(), BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .maxValue = 250});
    // No maximum is given here, and a value of 0 is shown as "Unlimited".
    add(pc.db(), BVTCTYP, {.code = "SO", .descrip = "Services Order"});
    // The second argument sets the row on which the picker starts, so Ok alone returns SO and not
    // the first row.
    Driver user([&] { chosen = selectCType(pc.context, "SO"); });
    GridSteps grid(user);
    EXPECT_EQ(grid.column("Value"), QStringList({"Less than 250", "Unlimited"}));
    EXPECT_EQ(grid.cell("Type"), "SO");
    user.click("Ok");
    user.expectFinished();
    EXPECT_EQ(chosen.value().code, "SO");
}

} // namespace
} // namespace borvantis::contracts
