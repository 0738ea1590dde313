/*
 * Runs the spelling form through a scripted user and compares the text it gives back. Each test
 * hands a text and its steps to the fixture's check, which plays the steps against the form that
 * checkSpelling opens on the fixture's desk. Added words are kept in a temporary folder, so a
 * second Spelling on that folder shows what was stored.
 */
#include "platform/forms/desk.h"
#include "platform/office/forms/spell_check.h"
#include "platform/office/spelling.h"
#include "support/forms/grid_steps.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::office {
namespace {

using test::Driver;
using test::GridSteps;

class SpellCheckTest : public testing::Test {
protected:
    // The result is read after expectFinished, once the call that fills it has ended; nullopt then
    // means the form gave no text.
    std::optional<QString> check(const QString& text, const std::function<void(Driver&)>& steps)
    {
        std::optional<QString> corrected;
        Driver user([&] { corrected = checkSpelling(desk, spelling, "Checking Spelling in 'Workscope'", text); });
        steps(user);
        user.expectFinished();
        return corrected;
    }

    QTemporaryDir folder;
    // Members are built in the order they stand, so the folder has to come before the Spelling
    // that takes its path.
    Spelling spelling{folder.path()};
    Desk desk;
};

TEST_F(SpellCheckTest, ChangesIgnoresAndAddsWordByWord)
{
    const QString text = "Blockwork recieved by Zorvex,\r\nrecieved again, and Qwertz recieved.";
    const auto corrected = check(text, [](Driver& user) {
        user.expectForm("Checking Spelling in 'Workscope'");
        EXPECT_EQ(user.value("Not in Dictionary"), "recieved");
        // The line end in the text is shown as a single space.
        EXPECT_TRUE(user.value("In").startsWith("Blockwork recieved by Zorvex, recieved"));
        GridSteps(user).select("received");
        EXPECT_EQ(user.value("Change To"), "received");
        user.click("Change");

        EXPECT_EQ(user.value("Not in Dictionary"), "Zorvex");
        user.click("Add");
        // Change put right just the first "recieved", so the second is offered again.
        EXPECT_EQ(user.value("Not in Dictionary"), "recieved");
        user.click("Ignore");
        EXPECT_EQ(user.value("Not in Dictionary"), "Qwertz");
        user.type("Change To", "Quartz");
        user.press(Qt::Key_Return);
        user.expectNotice("Spelling Check Complete");
    });
    // Ignoring a word passes it over for the rest of the text; line ends stay as they were.
    EXPECT_EQ(corrected, "Blockwork received by Zorvex,\r\nrecieved again, and Quartz recieved.");
    EXPECT_FALSE(Spelling(folder.path()).nextMisspelling("Zorvex"));
}

TEST_F(SpellCheckTest, CancelGivesNothingAndAnEmptyChangeIsRefused)
{
    const auto cancelled = check("A colr", [](Driver& user) {
        user.type("Change To", "");
        user.click("Change");
        user.expectMessage("Type the word to change it to");
        EXPECT_EQ(user.focused(), "Change To");
        user.press(Qt::Key_Escape);
    });
    EXPECT_EQ(cancelled, std::nullopt);

    // A text without mistakes comes back unchanged, which tells it apart from a cancelled check.
    const auto clean =
        check("The colour of the blockwork", [](Driver& user) { user.expectNotice("No Spelling Mistakes Found"); });
    EXPECT_EQ(clean, "The colour of the blockwork");
}

} // namespace
} // namespace borvantis::office
