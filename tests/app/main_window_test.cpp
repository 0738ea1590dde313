/*
 * Checks that the main window stays usable while another form runs its own loop: its menu bar
 * opens the about box, activating it hands the focus back to the open form, and its close box ends
 * the program. A small form with one field counts how often that field is left, which shows that
 * none of this vets the entry.
 */
#include "app/main_window.h"
#include "platform/forms/kit.h"
#include "support/common/workstation.h"

#include <QApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

class Entry : public Form {
public:
    explicit Entry(Desk& desk) : Form(desk, "Entry", "Entry")
    {
        note.onLeave([this] { ++leaves; });
        layOut(Column{Fields{note}, Buttons{closeButton}});
    }

    int leaves = 0;
    // Declared before the field, which is bound to it on construction.
    QString text;
    TextField note{"Note", text};
    CloseButton closeButton;
};

// Gives the middle of a menu title within the bar, comparing captions without their "&" marks. An
// unknown caption gives the point 0,0.
QPoint placeOf(QMenuBar& bar, const QString& caption)
{
    for (QAction* action : bar.actions()) {
        if (action->text().remove('&') == caption)
            return bar.actionGeometry(action).center();
    }
    return {};
}

TEST(MainWindow, ItsMenuBarAndCloseBoxWorkWhileAFormIsOpen)
{
    Workstation pc;
    MainWindow window(pc.context);
    window.show();
    Entry form(pc.context);
    Driver user([&] { form.run(); });
    user.type("Note", "abc");

    user.clickAt(*window.menuBar(), placeOf(*window.menuBar(), "About"));
    user.expectForm("AboutBorvantis");
    user.press(Qt::Key_Escape);
    user.expectForm("Entry");
    EXPECT_EQ(user.focused(), "Note");
    EXPECT_EQ(form.leaves, 0);

    user.perform([&] { window.activateWindow(); });
    user.perform({});
    EXPECT_EQ(QApplication::activeWindow(), form.window());
    EXPECT_EQ(user.focused(), "Note");

    // The close box ends the program from wherever it stands, with no question and no vetting.
    user.perform([&] { QCoreApplication::postEvent(&window, new QCloseEvent); });
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending);
    EXPECT_EQ(form.leaves, 0);
}

} // namespace
} // namespace borvantis::test
