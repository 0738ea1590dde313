// Much of the arithmetic and vetting of the forms runs as the focus leaves a field, so this is where a fault
// would cost most: a figure not worked out before it is saved, or a question asked twice.

#include "platform/forms/kit.h"
#include "support/forms/driver.h"

#include <QApplication>

#include <functional>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

class Child : public Form {
public:
    explicit Child(Desk& desk) : Form(desk, "LeaveChild", "Child")
    {
        layOut(Column{Fields{note}, Buttons{closeButton}});
    }

    // Members are built in declaration order, so this string stands before the field that is
    // constructed with it.
    QString noted;
    TextField note{"Note", noted};
    QuitButton closeButton;
};

/// Records in `events` what ran, in order. `keep` makes the leave handler of "Rate" keep the focus.
class Sample : public Form {
public:
    explicit Sample(Desk& desk, bool storesOnLeaving = false) : Form(desk, "LeaveSample", "Leaving")
    {
        // The returned value decides the leave: true lets the focus go, false holds it in the
        // field. The log is written before the verdict, so a refused leave counts too, and while
        // `ask` is set the answer decides and `keep` is not looked at.
        rate.onLeave([this] {
            events << "left rate " + rateText;
            if (ask)
                return confirm("Use this rate?");
            return !keep;
        });
        // This handler returns nothing and so cannot hold the focus, unlike the one on "Rate".
        hours.onLeave([this] { events << "left hours"; });
        rate.onChange([this] { events << "changed"; });
        onActiveAgain([this] { events << "active again"; });
        // Both closing buttons exist as members, but one alone is laid out, and that is the one
        // Escape reaches. The cast gives the two arms of the conditional a common type, as the
        // button classes differ.
        layOut(Column{
            Fields{rate, hours, remark},
            Buttons{save, child, storesOnLeaving ? static_cast<Button&>(closeButton) : quitButton},
        });
    }

    QStringList events;
    bool keep = false;
    bool ask = false;
    QString rateText, hoursText, remarkText;
    TextField rate{"Rate", rateText};
    TextField hours{"Hours", hoursText};
    TextField remark{"Remark", remarkText};
    Button save{"Save", [this] { events << "saved " + rateText; }, {.key = 'S', .primary = true}};
    // The child is a temporary that lives until its run returns, so this action is still under way
    // while the child is open.
    Button child{"Child", [this] {
                     events << "child";
                     Child(desk()).run();
                 }};
    CloseButton closeButton{[this] {
        events << "closed";
        close();
    }};
    QuitButton quitButton{[this] {
        events << "quit";
        close();
    }};
};

class LeaveTest : public testing::Test {
protected:
    // The form must exist before the driver, whose callback runs it. A second call in one test
    // destroys the earlier form, so that form's run must have finished by then.
    void open(bool storesOnLeaving = false)
    {
        form.emplace(desk, storesOnLeaving);
        user.emplace([this] { form->run(); });
    }

    // Reading empties the log, so a check sees just what came after the previous read. A bare call
    // throws away the entries of the setup steps.
    QStringList events() { return std::exchange(form->events, {}); }

    // Destruction goes in reverse order: the driver goes first, then the form it ran, then the
    // desk the form was built on.
    Desk desk;
    std::optional<Sample> form;
    std::optional<Driver> user;
};

TEST_F(LeaveTest, FiresOnEveryLeaveChangedOrNot)
{
    open();
    EXPECT_EQ(user->focused(), "Rate");
    user->press(Qt::Key_Tab);
    user->click("Rate");
    user->typeText("12");
    user->click("Remark");
    user->click("Hours");
    // Tab leaves the empty rate, the click back leaves the hours, "12" logs one change for each
    // character, and the click on "Remark" leaves the rate. The last click adds nothing, as
    // "Remark" has no handler.
    EXPECT_EQ(events(), QStringList({"left rate ", "left hours", "changed", "changed", "left rate 12"}));
    EXPECT_EQ(user->focused(), "Hours");
}

TEST_F(LeaveTest, KeepsTheFocusWhenTheHandlerSaysNoOrTheUserAnswersNo)
{
    open();
    form->keep = true;
    user->type("Rate", "9");
    user->press(Qt::Key_Tab);
    user->click("Hours");
    EXPECT_EQ(user->focused(), "Rate");
    EXPECT_EQ(user->value("Rate"), "9");

    form->keep = false;
    form->ask = true;
    user->press(Qt::Key_Tab);
    user->expectMessage("Use this rate?", "No");
    EXPECT_EQ(user->focused(), "Rate");
    user->click("Hours");
    user->expectMessage("Use this rate?", "Yes");
    EXPECT_EQ(user->focused(), "Hours");
    // Its own question took the focus for a while, which is no leave of the field: each leave asked once.
    EXPECT_EQ(events().filter("left rate").size(), 4);
}

TEST_F(LeaveTest, RunsBeforeAnActionByClickOrAccessKeyAndCanStopIt)
{
    open();
    user->type("Rate", "15");
    user->click("Save");
    EXPECT_EQ(events(), QStringList({"changed", "changed", "left rate 15", "saved 15"}));
    EXPECT_EQ(user->focused(), "Save");

    user->type("Rate", "16");
    events();
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(events(), QStringList({"left rate 16", "saved 16"}));

    user->click("Rate");
    // With `keep` set, the key and the click both run the leave handler, and its refusal stops the
    // action: two leaves are logged and no "saved".
    form->keep = true;
    events();
    user->press(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    user->click("Save");
    EXPECT_EQ(events(), QStringList({"left rate 16", "left rate 16"}));
    EXPECT_EQ(user->focused(), "Rate");
}

TEST_F(LeaveTest, ClosingAFormThatStoresOnLeavingLeavesTheFieldFirst)
{
    open(true);
    user->type("Rate", "20");
    form->keep = true;
    user->press(Qt::Key_Escape);
    EXPECT_FALSE(user->finished());
    form->keep = false;
    // Drops the entry of the refused Escape, so the final check sees the second attempt alone.
    events();
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_EQ(form->events, QStringList({"left rate 20", "closed"}));
}

TEST_F(LeaveTest, AQuitThatDiscardsTheEntriesRunsNoLeaveHandler)
{
    // Both ways of quitting are tried on a fresh form. `keep` is set, so a leave handler that ran
    // would show in the log and could also hold the form open.
    for (const bool byEscape : {false, true}) {
        open();
        user->type("Rate", "oops");
        form->keep = true;
        events();
        byEscape ? user->press(Qt::Key_Escape) : user->click("Quit");
        user->expectFinished();
        EXPECT_EQ(form->events, QStringList{"quit"}) << byEscape;
    }
}

TEST_F(LeaveTest, PopUpsOtherWindowsAndItsOwnDialogsAreNoLeave)
{
    int calendars = 0;
    // Counts the openings and returns no date, as if the calendar were closed without a pick.
    desk.calendarHook = [&](Date) {
        ++calendars;
        return std::optional<Date>();
    };
    open();
    user->type("Rate", "3");
    events();
    user->shortcut("Rate", "Select All");
    user->shortcut("Rate", "Calendar");
    EXPECT_EQ(calendars, 1);

    // A window without a parent takes the activation from the form and gives it back. The focus
    // must return to "Rate" with the log still empty.
    QWidget elsewhere;
    user->perform([&] {
        elsewhere.show();
        elsewhere.activateWindow();
    });
    user->perform([&] {
        elsewhere.hide();
        form->window()->activateWindow();
    });
    EXPECT_EQ(user->focused(), "Rate");
    EXPECT_EQ(events(), QStringList());
}

TEST_F(LeaveTest, TheFormIsActiveAgainOnceAFormRunFromItHasClosed)
{
    open();
    user->click("Child");
    user->expectForm("LeaveChild");
    user->type("Note", "x");
    // The click on the button leaves the empty rate first. Typing in the child adds nothing here,
    // since "changed" comes from this form's own rate.
    EXPECT_EQ(events(), QStringList({"left rate ", "child"}));
    user->press(Qt::Key_Escape);
    user->expectForm("LeaveSample");
    EXPECT_EQ(events(), QStringList{"active again"});
    EXPECT_EQ(user->focused(), "Child");
}

/// A supplier box with its search button, and a note after it; each leave of the box is logged with what it held.
struct Picking : Form {
    Picking(Desk& desk, const QString& name, std::function<void(Picking&)> search) : Form(desk, name, "Picking")
    {
        // The callback is captured by value because the parameter is gone once the constructor
        // ends. It is handed the form so that a test can fill the box from it.
        supplier.searchedBy([this, search] { search(*this); });
        supplier.onLeave([this] { events << "left " + code; });
        layOut(Column{Fields{supplier, note}, Buttons{quit}});
    }
    QStringList events;
    QString code, noted;
    TextField supplier{"Supplier", code, upperCase};
    TextField note{"Note", noted};
    QuitButton quit;
};

TEST(LeavingForASearchButton, TabLeavesTheBoxOnceForItsSearchButtonWhichEnterPresses)
{
    Desk desk;
    // Stands in for a search that finds a supplier: it logs the call and puts the pick into the
    // box.
    Picking form(desk, "SearchTabSample", [](Picking& picking) {
        picking.events << "searched";
        picking.supplier.enter("ACME");
    });
    Driver user([&] { form.run(); });
    user.typeText("bolt");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Search for Supplier");
    EXPECT_EQ(form.events, QStringList{"left BOLT"}) << "the box is vetted as the focus goes to its button";
    user.press(Qt::Key_Return);
    EXPECT_EQ(form.events, QStringList({"left BOLT", "searched"}));
    EXPECT_EQ(QApplication::focusWidget(), form.supplier.editor()) << "the pick is back in the box";
    user.press(Qt::Key_Tab);
    // The first of these two Tabs goes from the box to its button and logs "left ACME"; the second
    // goes on to the note and logs nothing.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Note");
    EXPECT_EQ(form.events, QStringList({"left BOLT", "searched", "left ACME"})) << "left once each time";
    user.press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), form.supplier.editor()) << "Shift+Tab comes back to the box";
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(LeavingForASearchButton, AClickBackIntoTheBoxFromItsButtonIsLeftWithItsChecksAgain)
{
    Desk desk;
    // The search does nothing, as this test moves through the button without pressing it.
    Picking form(desk, "SearchClickSample", [](Picking&) {});
    Driver user([&] { form.run(); });
    user.typeText("acme");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Search for Supplier");
    user.click("Supplier"); // the form still counts the box as current: the click lands in it all the same
    EXPECT_EQ(QApplication::focusWidget(), form.supplier.editor());
    user.press(Qt::Key_Tab);
    EXPECT_EQ(form.events, QStringList({"left ACME", "left ACME"})) << "the box is vetted again as Tab leaves it";
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Search for Supplier") << "and waits on its button";
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Note");
    EXPECT_EQ(form.events.size(), 2) << "the button is no box to vet";
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
