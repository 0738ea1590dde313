// Messages quote stored text (supplier names, comments), which must never be read as markup.

#include "platform/forms/kit.h"
#include "support/forms/driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

TEST(Messages, ShowStoredTextAsItStands)
{
    Desk desk;
    const QString stored = "<b>Smith & Sons</b> &amp; <a href='x'>co</a>\r\nSecond line";
    Driver user([&] { warn(desk, stored); });
    const auto* text = user.window()->findChild<QLabel*>("text");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(user.message(), "<b>Smith & Sons</b> &amp; <a href='x'>co</a>\nSecond line");
    EXPECT_EQ(user.expectMessage("Smith & Sons"), "Problem");
    user.expectFinished();
}

// A hasty double click on OK: the first click closes the message, and the second must find nothing to land on.
TEST(Messages, ADoubleClickWhoseFirstClickClosesTheMessageGoesNoFurther)
{
    Desk desk;
    int told = 0;
    Driver user([&] {
        warn(desk, "Told once");
        ++told;
        warn(desk, "Told twice");
    });
    user.doubleClickAt(user.widget("OK"), {4, 4});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(user.expectMessage("Told twice"), "Problem");
    user.expectFinished();
}

// A keyboard user answers "Quit System" with Y or N alone, the letters underlined on its buttons.
TEST(Messages, EnterTakesThePresetEscTheLastAndALetterItsAnswer)
{
    struct Case {
        QKeyCombination key;
        std::optional<Answer> preset;
        Answer given;
    };
    for (const auto& [key, preset, given] :
         {Case{Qt::Key_Return, std::nullopt, Answer::yes}, Case{Qt::Key_Return, Answer::no, Answer::no},
          Case{Qt::Key_Escape, Answer::yes, Answer::cancel}, Case{Qt::Key_Y, Answer::no, Answer::yes},
          Case{Qt::Key_N, std::nullopt, Answer::no}}) {
        Desk desk;
        Answer answer = Answer::ok;
        Driver user([&] {
            answer = showMessage(desk, {"Save?", "Saving", MessageIcon::question, Answers::yesNoCancel, preset});
        });
        EXPECT_EQ(user.caption(), "Saving");
        user.press(key);
        user.expectFinished();
        EXPECT_EQ(answer, given);
    }
}

TEST(Messages, AToolTipWithAngleBracketsIsPlainToo)
{
    Desk desk;
    struct Sample : Form {
        explicit Sample(Desk& desk) : Form(desk, "TipSample", "Tips") { layOut(Column{Buttons{help, closeButton}}); }
        Button help{"Help", {}};
        QuitButton closeButton;
    } form(desk);
    form.help.setToolTip("Costs < 5 & <i>rates</i>");
    EXPECT_EQ(form.help.widget()->toolTip(), "<qt>Costs &lt; 5 &amp; &lt;i&gt;rates&lt;/i&gt;");
    form.help.setToolTip("Plain & simple");
    EXPECT_EQ(form.help.widget()->toolTip(), "Plain & simple");
}

QWidget* notice(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// "Saved" goes by itself so that the user need not answer it; one with no time waits for a key. The driver answers
// notices at once, so these run on their own.
TEST(Messages, AWaitingMessageGoesByItselfAfterItsTimeOrAtAKey)
{
    const auto closeLeftOver = [] { // lest a fault hang the tests
        if (QWidget* front = notice("Notice"))
            front->close();
    };
    Desk desk;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(5000, closeLeftOver);
    waitMessage(desk, "Saved", std::chrono::milliseconds(300));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);

    bool shown = false;
    QTimer::singleShot(200, [&] {
        QWidget* front = notice("Notice");
        shown = front && front->findChild<QLabel*>()->text() == "Press a key";
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(front, &key);
    });
    QTimer::singleShot(5000, closeLeftOver);
    clock.start();
    waitMessage(desk, "Press a key", std::chrono::milliseconds(0));
    EXPECT_TRUE(shown);
    EXPECT_LT(clock.elapsed(), 4000);
}

// Long work never returns to the event loop, so the progress must let the windows paint as it steps, and a key
// must not dismiss it.
TEST(Messages, ProgressRepaintsTheWindowsAndItsBarDuringLongWork)
{
    struct Painted : QWidget {
        void paintEvent(QPaintEvent*) override { ++paints; }
        int paints = 0;
    } behind;
    behind.resize(200, 100);
    behind.show();
    QApplication::processEvents();

    Desk desk;
    std::optional<Progress> progress(std::in_place, desk, "Copying tables", 100);
    QWidget* shown = notice("Progress");
    ASSERT_TRUE(shown);
    const int paintsBefore = behind.paints;
    QElapsedTimer clock;
    clock.start();
    for (int row = 0; row < 50; ++row) {
        behind.update();
        progress->step();
        while (clock.elapsed() < 6 * (row + 1)) { // the work of one row
        }
    }
    EXPECT_GT(behind.paints, paintsBefore + 2);
    const auto* bar = shown->findChild<QProgressBar*>();
    EXPECT_NEAR(bar->value(), bar->maximum() / 2.0, bar->maximum() / 10.0);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(shown, &key);
    progress->setText("Copying memos");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->findChild<QLabel*>()->text(), "Copying memos");
    progress.reset(); // the window goes with the progress, so only a fresh look may tell
    EXPECT_EQ(notice("Progress"), nullptr);
}

} // namespace
} // namespace borvantis::test
