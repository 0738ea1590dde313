/*
 * Drives the calendar by keys and mouse, then the form for a range of dates and the notices about
 * back-ups and unsaved settings. The calendar tests share a fixture that keeps the chosen date,
 * which stays empty when the user quits. Many of them turn on how the grid is laid out: its weeks
 * begin on Sunday, and days that do not fit into five rows wrap to the top left. Expected dates
 * near today rest on the workstation's own clock, which stands in June 2026.
 */
#include "common/forms/back_up_warning.h"
#include "common/forms/calendar.h"
#include "common/forms/hooks.h"
#include "common/forms/notices.h"
#include "support/common/workstation.h"
#include "tables/parameters.h"
#include "tables/project.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace std::chrono_literals;

class CalendarForm : public testing::Test {
protected:
    Workstation pc;
    std::optional<Date> chosen;
};

TEST_F(CalendarForm, MovesByMonthsAndStopsAtTheirEnds)
{
    Driver user([&] { chosen = calendar(pc.context, {2024, 1, 31}); });
    // A month forward from 31 January 2024 stops at the 29th, the last day of that February.
    user.press(Qt::Key_PageDown);
    EXPECT_TRUE(user.sees("29 February 2024"));
    user.click("Next Year");
    user.click("Nov");
    user.press(Qt::Key_Left);
    user.click("Ok");
    user.expectFinished();
    EXPECT_EQ(chosen, Date(2024, 11, 27));
}

TEST_F(CalendarForm, TheArrowsAndTabWalkTheDaysOneByOneAndPassTheMonthsEndsToTheButtons)
{
    // June 2026 begins on a Monday: the 28th to the 30th stand in the last row, after the 27th.
    Driver user([&] { chosen = calendar(pc.context, {2026, 6, 27}); });
    user.press(Qt::Key_Down);
    EXPECT_TRUE(user.sees("28 June 2026")) << "Down is the next day, not the next week";
    user.press(Qt::Key_Up);
    EXPECT_TRUE(user.sees("27 June 2026")) << "Up is the day before";
    // Tab, Right and Down each go on by one day: 28, 29, 30.
    user.press(Qt::Key_Tab);
    user.press(Qt::Key_Right);
    user.press(Qt::Key_Down);
    EXPECT_TRUE(user.sees("30 June 2026"));
    EXPECT_EQ(user.focused(), "Days");
    // The 30th is the last cell, so one more step leaves the grid. The first Shift+Tab then comes
    // back onto the 30th, and the second moves to the 29th.
    user.press(Qt::Key_Down);
    EXPECT_NE(user.focused(), "Days");
    user.press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    EXPECT_EQ(user.focused(), "Days");
    user.press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    EXPECT_TRUE(user.sees("29 June 2026"));
    user.click("Ok");
    user.expectFinished();
    EXPECT_EQ(chosen, Date(2026, 6, 29));
}

TEST_F(CalendarForm, TheWrappedLastDaysComeBeforeTheFirst)
{
    // March 2024 begins on a Friday, so its 31st stands in the top left cell, before the 1st.
    Driver user([&] { chosen = calendar(pc.context, {2024, 3, 2}); });
    user.press(Qt::Key_Up);
    EXPECT_TRUE(user.sees("1 March 2024"));
    // Five cells stand before the 1st, and 5 + 31 makes 36, one more than five rows of seven hold.
    // The 31st therefore takes the first cell, and going back from the 1st reaches it.
    user.press(Qt::Key_Left);
    EXPECT_TRUE(user.sees("31 March 2024"));
    EXPECT_EQ(user.focused(), "Days");
    user.press(Qt::Key_Up);
    EXPECT_NE(user.focused(), "Days") << "nothing before the top left cell";
    // Tab enters the grid at its first cell, the 31st, so the next step to the right is the 1st.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Days");
    user.press(Qt::Key_Right);
    EXPECT_TRUE(user.sees("1 March 2024"));
    user.click("Ok");
    user.expectFinished();
    EXPECT_EQ(chosen, Date(2024, 3, 1));
}

TEST_F(CalendarForm, TheFocusComesRoundFromTheButtonsOntoTheFirstOrTheLastDay)
{
    // March 2024 begins on a Friday: its 31st stands in the top left cell, first of the days, and its 30th last.
    Driver user([&] { chosen = calendar(pc.context, {2024, 3, 15}); });
    const auto pressUntil = [&](QKeyCombination key, const QString& focused) {
        // The limit of 40 presses keeps a focus that never arrives from hanging the test; the
        // check after the loop then fails.
        for (int presses = 0; presses < 40 && user.focused() != focused; ++presses)
            user.press(key);
        ASSERT_EQ(user.focused(), focused);
    };
    // From the 15th, Tab first walks the days up to the 30th, the last cell, and then the buttons
    // as far as "Quit". The 30th stays chosen meanwhile.
    pressUntil(QKeyCombination(Qt::Key_Tab), "Quit");
    EXPECT_TRUE(user.sees("30 March 2024"));
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Days");
    EXPECT_TRUE(user.sees("31 March 2024")) << "Tab from the last button comes to the first day of the grid";
    user.press(Qt::Key_Right);
    user.click("Mar");
    EXPECT_EQ(user.focused(), "Mar") << "the month shown does nothing";
    EXPECT_TRUE(user.sees("1 March 2024"));
    pressUntil(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab), "Days");
    EXPECT_TRUE(user.sees("30 March 2024")) << "Shift+Tab from the first button comes to the last day";
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Up);
    EXPECT_TRUE(user.sees("30 March 2024")) << "Up from the first button comes back to the last day too";
    user.press(Qt::Key_Left);
    user.click("Ok");
    user.expectFinished();
    EXPECT_EQ(chosen, Date(2024, 3, 29));
}

TEST_F(CalendarForm, ADayOffTakesADoubleClick)
{
    Driver user([&] { chosen = calendar(pc.context, {}); });
    user.click("20");
    EXPECT_FALSE(user.isEnabled("Ok"));
    // Sets the click on the 20th apart in time from those on the 21st. No time passes between the
    // two on the 21st, so they count as a double click, while the first alone leaves the form
    // open.
    pc.clock.advance(500ms);
    user.click("21");
    user.expectForm("Calendar");
    user.click("21");
    user.expectFinished();
    EXPECT_EQ(chosen, Date(2026, 6, 21));
}

TEST_F(CalendarForm, AHolidayStaysAfterQuitting)
{
    Driver user([&] { chosen = calendar(pc.context, {}); });
    // The right button makes the 17th a holiday, which goes into the table at once. Escape gives
    // up the choice of a date but does not undo it.
    user.clickAt(user.widget("17"), {5, 5}, Qt::RightButton);
    EXPECT_FALSE(user.isEnabled("Ok"));
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(pc.db()[BVTHOL].by(tags::BVTHOL).contains(Date(2026, 6, 17)));
}

TEST_F(CalendarForm, ARangeMayEndOnADayOff)
{
    std::optional<DateRange> range;
    Driver user([&] { range = selDates(pc.context, {.from = pc.context.today()}); });
    user.clickBeside("To");
    // One click and "Ok" are enough for a day off here, unlike in the calendar on its own, where
    // "Ok" is disabled.
    user.click("20");
    user.click("Ok");
    // The focus comes back to "From" after the calendar has closed; the test waits for that before
    // it goes on.
    user.waitUntil([&] { return user.focused() == "From"; });
    user.click("Clear From");
    user.click("Ok");
    user.expectFinished();
    // A cleared start is an empty date within a range that was still accepted, not a missing
    // range.
    EXPECT_EQ(range.value().from, Date());
    EXPECT_EQ(range.value().to, Date(2026, 6, 20));
}

TEST(Notices, TheBackUpWarningCanBeSwitchedOff)
{
    Workstation pc;
    setDescByRef(pc.db(), parameter::backup, "01/05/2026");
    // The text holds the date of the last back-up, and the flag says whether to warn. Ticking the
    // box clears the flag and the context's own mark as well.
    setFlagByRef(pc.db(), parameter::backup, true);
    Driver user([&] { warnBack(pc.context); });
    EXPECT_TRUE(user.sees("has not been backed up since 01/05/2026."));
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_D));
    EXPECT_TRUE(user.isTicked("Don't show me this again"));
    user.click("Ok");
    EXPECT_FALSE(getFlagByRef(pc.db(), parameter::backup));
    EXPECT_FALSE(pc.context.project.backupWarning);
}

TEST(Notices, TheBackUpWarningCanBeCopiedAndGivesTheCalendarToLookAt)
{
    Workstation pc;
    connectFields(pc.context);
    Driver user([&] { warnBack(pc.context); });
    // The clipboard belongs to the whole test program, so it is emptied first; the text found
    // later must come from "Copy".
    QGuiApplication::clipboard()->clear();
    user.shortcut("Message", "Select All");
    user.shortcut("Message", "Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "This project has not been backed up.\n\nYou should back it up as soon as possible.\n\n"
              "The back-up and restore features can be selected from the utilities menu.");
    user.shortcut("Message", "Calendar");
    user.expectForm("Calendar");
    user.click("Ok");
    user.expectForm("Back Up Not Done");
    EXPECT_EQ(user.focused(), "Ok");
    user.click("Ok");
    user.expectFinished();
}

TEST(Notices, SettingsThatCannotBeWrittenWarnOnce)
{
    Workstation pc;
    // A folder under the name of the settings file makes every attempt to write it fail.
    QDir().mkdir(pc.context.places.iniFile());
    Driver user([&] {
        saveSettings(pc.context);
        // The second failure stays silent: one message is answered, and the run is then finished.
        saveSettings(pc.context);
    });
    user.expectMessage("Unable to save the settings");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
