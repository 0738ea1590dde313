/*
 * Drives the code register and the code picker the way a user does and compares the screen with
 * the stored table. The tests first seed a table with addCode, then give a Driver a lambda that
 * opens the form, and a GridSteps on that driver selects, edits and reads rows. Register tests
 * check through the grid and through codes(), which reads the table behind the form. Picker tests
 * get their answer in an optional that the lambda assigns when the picker returns, so it is read
 * after expectFinished().
 */
#include "common/forms/code_picker.h"
#include "common/forms/code_register.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/orders.h"
#include "tables/suppliers.h"

#include <QThread>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

// The button texts, messages and subject are left out here, so the tests that use this wording see
// the defaults: "Add Code", "Delete Code", "Code Deleted" and "Sorry - Code Already exists".
const CodeRegisterWording orderTypes{
    .name = "OrderTypes",
    .caption = "Order Types",
    .addForm = {.name = "AddOTyp", .caption = "Add Order Type", .codeLabel = "Type"},
};

// With numbered set, the add form proposes the number after the highlighted code, not the code
// itself. The empty deletedMessage leaves out the closing message after a delete, and the subject
// goes into the refusal as "Sorry - Cost Code Already exists".
const CodeRegisterWording costCodes{
    .name = "CostCodes",
    .caption = "Cost Codes",
    .addForm = {.name = "AddCostCode", .caption = "Add Cost Code", .numbered = true},
    .addButton = "Add Cost Code",
    .deleteButton = "Delete Cost Code",
    .deletedMessage = "",
    .subject = "Cost Code",
};

class CodeRegisterForm : public testing::Test {
protected:
    template <CodeRow Row>
    void run(const TableOf<Row>& table, const CodeRegisterWording& wording)
    {
        CodeRegister<Row>(pc.context, table, wording).open();
    }

    // Reads the table and not the grid, because the grid shows " S" as "S". Joining code and
    // description as " S|Small Tools" keeps a leading blank visible in a failed comparison.
    QStringList codes(const auto& table) const
    {
        QStringList found;
        for (const auto& row : inCodeOrder(pc.db(), table))
            found << row.code.str() + "|" + row.descrip.str();
        return found;
    }

    Workstation pc;
};

TEST_F(CodeRegisterForm, AddsEditsInPlaceRefusesATakenCodeAndDeletes)
{
    addCode(pc.db(), BVTOTYP, {.code = "M", .descrip = "Materials"});
    addCode(pc.db(), BVTOTYP, {.code = "P", .descrip = "Plant Hire"});
    Driver user([&] { run(BVTOTYP, orderTypes); });
    GridSteps grid(user);

    // The add form starts from the highlighted type, so saving it unchanged is refused.
    grid.select("P");
    user.click("Add Code");
    user.expectForm("Add Order Type");
    EXPECT_EQ(user.value("Type"), "P");
    EXPECT_EQ(user.value("Description"), "Plant Hire");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Sorry - Code Already exists"), "Error");
    user.expectForm("Add Order Type");
    // The small "s" comes back from the form as "S".
    user.type("Type", "s");
    user.type("Description", "Small Tools");
    user.click("Save");
    user.expectForm("Order Types");
    EXPECT_EQ(grid.cell("Code"), "S");

    // A single letter is stored with blanks after it, and a leading blank makes another code.
    user.click("Add Code");
    // The description is not typed, so the one proposed from the highlighted S is saved: both rows
    // end up as Small Tools.
    user.type("Type", " S");
    user.click("Save");
    EXPECT_EQ(grid.cell("Code"), "S");
    // The new code shows first because its leading blank sorts before the letters. The two codes
    // look alike here; the check on codes() below tells them apart.
    EXPECT_EQ(grid.column("Code"), QStringList({"S", "M", "P", "S"}));

    grid.select("Materials");
    grid.edit("Description", "Building Materials");
    // Nothing has been saved or closed since the edit, so this shows that leaving the cell writes
    // the row.
    EXPECT_EQ(codes(BVTOTYP), QStringList({" S|Small Tools", "M|Building Materials", "P|Plant Hire", "S|Small Tools"}));

    // Deleting moves to the row before; No changes nothing.
    grid.select("Plant Hire");
    user.click("Delete Code");
    // expectMessage answers with the button named and returns the title of the message, which is
    // what is compared here.
    EXPECT_EQ(user.expectMessage("Are You Sure", "No"), "Delete Code");
    user.click("Delete Code");
    user.expectMessage("Are You Sure", "Yes");
    EXPECT_EQ(user.expectMessage("Code Deleted"), "Done");
    // In code order the rows were " S", "M", "P", "S", so the row before Plant Hire is M.
    EXPECT_EQ(grid.cell("Description"), "Building Materials");
    EXPECT_EQ(codes(BVTOTYP), QStringList({" S|Small Tools", "M|Building Materials", "S|Small Tools"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(CodeRegisterForm, WithNoRowDeleteDoesNothingAndTheFirstAddProposesOne)
{
    Driver user([&] { run(BVTCCOD, costCodes); });
    GridSteps grid(user);
    user.click("Delete Cost Code");
    // The table is empty, so no "Are You Sure" comes up and the register itself is still the form
    // in front.
    user.expectForm("Cost Codes");

    user.click("Add Cost Code");
    EXPECT_EQ(user.value("Code"), "1");
    EXPECT_EQ(user.value("Description"), "");
    user.type("Code", "42");
    user.type("Description", "Roofing");
    user.click("Save");
    user.click("Add Cost Code");
    // The saved row is highlighted, so the proposal is 42 + 1 and the description is carried over
    // from it.
    EXPECT_EQ(user.value("Code"), "43");
    EXPECT_EQ(user.value("Description"), "Roofing");
    user.fill("Code", " 7 ");
    user.fill("Description", "Brickwork");
    user.click("Save");
    // Codes are stored right-aligned in three places. That is what puts "  7" before " 42"; as
    // plain text "42" would sort before "7".
    EXPECT_EQ(codes(BVTCCOD), QStringList({"  7|Brickwork", " 42|Roofing"}));

    // A taken code is refused whatever blanks it was typed with, and the register goes back to its first code.
    grid.select("Roofing");
    user.click("Add Cost Code");
    user.type("Code", "7");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Sorry - Cost Code Already exists"), "Error");
    user.click("Quit");
    // Roofing was highlighted when the add form opened, so standing on 7 shows that the highlight
    // has moved to the first code.
    EXPECT_EQ(grid.cell("Code"), "7");

    // A code deleted with no message shown.
    grid.select("Roofing");
    user.click("Delete Cost Code");
    user.expectMessage("Are You Sure", "Yes");
    EXPECT_EQ(codes(BVTCCOD), QStringList({"  7|Brickwork"}));
    user.click("Close");
    user.expectFinished();
}

TEST_F(CodeRegisterForm, AnEditOrADeleteOfACodeDeletedElsewhereIsReported)
{
    const auto shown = addCode(pc.db(), BVTOTYP, {.code = "M", .descrip = "Materials"});
    Driver user([&] { run(BVTOTYP, orderTypes); });
    GridSteps grid(user);
    // Typing leaves the cell in edit, and the Tab below is what commits it. The delete has to fall
    // between the two for the edit to meet a row that has gone.
    grid.type("Description", "Anything");
    deleteCode(pc.db(), shown);
    user.press(Qt::Key_Tab);
    user.expectMessage("This code has been deleted by another user.");
    EXPECT_TRUE(pc.db()[BVTOTYP].isEmpty());

    // Nor is a delete of it reported as done.
    const auto other = addCode(pc.db(), BVTOTYP, {.code = "P", .descrip = "Plant"});
    // The row was added behind the open form, so the grid has to be reloaded before there is a P
    // to delete.
    user.perform([&] { grid.grid().reload(); });
    deleteCode(pc.db(), other);
    user.click("Delete Code");
    user.expectMessage("Are You Sure", "Yes");
    user.expectMessage("This code has been deleted by another user.");
    user.click("Close");
}

TEST(CodePickerForm, StartsOnTheCodeGivenOrTheLowestAndGivesTheChoice)
{
    Workstation pc;
    // The codes run against the descriptions: the lowest code, " 10", is Roofing, which is last in
    // the list. Starting on the lowest code can therefore not be mistaken for starting on the
    // first row.
    for (const auto& [code, descrip] : {std::pair{" 10", "Roofing"}, {" 20", "Brickwork"}, {" 30", "Asbestos"}})
        addCode(pc.db(), BVTCCOD, {.code = code, .descrip = descrip});
    const CodePickerWording wording{.name = "SelTrade",
                                    .caption = "Cost Codes",
                                    .codeHeading = "Cost Code",
                                    .button = "Select Cost Code",
                                    .key = 'S'};
    std::optional<Code> chosen;
    // Both " 99", which is not in the table, and the empty code fall back to " 10".
    for (const auto& [startAt, current] : {std::pair{" 20", "Brickwork"}, {" 99", "Roofing"}, {"", "Roofing"}}) {
        Driver user([&] { chosen = pickByDescription(pc.context, pc.db()[BVTCCOD], Code(startAt), wording); });
        GridSteps grid(user);
        EXPECT_EQ(grid.column("Description"), QStringList({"Asbestos", "Brickwork", "Roofing"}));
        EXPECT_EQ(grid.cell("Description"), current) << startAt;
        user.press(Qt::Key_Escape);
        user.expectFinished();
        EXPECT_FALSE(chosen);
    }

    Driver user([&] { chosen = pickByDescription(pc.context, pc.db()[BVTCCOD], Code(), wording); });
    GridSteps grid(user);
    grid.select("Asbestos");
    user.click("Select Cost Code");
    user.expectFinished();
    EXPECT_EQ(chosen, Code(" 30"));

    Driver doubleClicked([&] { chosen = pickByDescription(pc.context, pc.db()[BVTCCOD], Code(), wording); });
    GridSteps(doubleClicked).select("Brickwork");
    GridSteps(doubleClicked).doubleClick();
    doubleClicked.expectFinished();
    EXPECT_EQ(chosen, Code(" 20"));
}

// A long list of trades is read by description, so letters typed on it go to the one that begins with them.
TEST(CodePickerForm, TypingGoesToTheFirstDescriptionThatBeginsWithItAndAPauseStartsAfresh)
{
    Workstation pc;
    for (const auto& [code, descrip] : {std::pair{" 10", "Roofing"},
                                        {" 20", "Brickwork"},
                                        {" 21", "Blockwork"},
                                        {" 30", "Asbestos"},
                                        {" 40", "Brick Cleaning"}})
        addCode(pc.db(), BVTCCOD, {.code = code, .descrip = descrip});
    std::optional<Code> chosen;
    Driver user([&] {
        chosen = pickByDescription(pc.context, pc.db()[BVTCCOD], Code(" 10"),
                                   {.name = "SelTrade", .caption = "Cost Codes", .button = "Select Cost Code"});
    });
    GridSteps grid(user);
    // The letters add up from step to step. "b" finds Blockwork, "br" finds Brick Cleaning because
    // a blank sorts before "w", "brickw" finds Brickwork, and "brickwz" matches nothing and leaves
    // the highlight where it was.
    const struct {
        QString typed;
        QString current;
    } steps[] = {{"b", "Blockwork"}, {"r", "Brick Cleaning"}, {"ickw", "Brickwork"}, {"z", "Brickwork"}};
    for (const auto& step : steps) {
        user.typeText(step.typed);
        EXPECT_EQ(grid.cell("Description"), step.current) << step.typed.toStdString();
    }
    // Without this wait the "a" would be added to "brickwz" and find nothing.
    user.perform([] { QThread::msleep(1100); });
    user.typeText("a");
    EXPECT_EQ(grid.cell("Description"), "Asbestos") << "after a pause, a new search";
    user.press(Qt::Key_Return);
    user.expectFinished();
    EXPECT_EQ(chosen, Code(" 30"));
}

} // namespace
} // namespace borvantis::test
