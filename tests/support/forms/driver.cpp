// The user's actions. What the user reads is in driver_reading.cpp.

#include "platform/forms/form.h"
#include "support/forms/form_check.h"
#include "support/forms/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace borvantis::test {

namespace {

/// Into the window, as the window system would, so that modality and the form's own filter have their say.
void sendKey(QWidget& window, QTest::KeyAction action, QKeyCombination key, const QString& text)
{
    // Activation takes effect through events, so these are processed before the key is sent.
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QApplication::processEvents();
    }
    const auto type = action == QTest::Press ? QEvent::KeyPress : QEvent::KeyRelease;
    QWindow* handle = window.windowHandle();
    // As in Qt itself, a press is first offered as a shortcut. If one takes it, the press must not
    // reach the widget as well.
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(handle, 0, key.key(), key.keyboardModifiers(), text, false, 1))
        return;
    qt_handleKeyEvent(handle, type, key.key(), key.keyboardModifiers(), text, false, 1);
}

QPoint hotSpot(const QWidget& widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    // A wide check box reacts only on its box and label, so its middle may miss. One that is 200
    // wide and 20 high is clicked at (8, 10).
    return button && button->isCheckable() ? QPoint(8, widget.height() / 2) : widget.rect().center();
}

/// A step must come back within the time: a program that never waits for the user again would hold the tests up
/// for good. The watch cannot look at the screen, which belongs to the program, so it is told beforehand what was
/// there. It ends the tests, since the program's stack cannot be abandoned.
class StepWatch {
public:
    StepWatch(std::chrono::milliseconds limit, std::string screen)
        : watch_([this, limit, screen = std::move(screen)] {
              std::unique_lock lock(mutex_);
              // The condition is tested under the lock, so a step that is back before this wait
              // begins is noticed, and a chance wake-up does not end the watch early.
              if (!ended_.wait_for(lock, limit, [this] { return back_; })) {
                  std::fprintf(stderr,
                               "The program has not waited for the user in %lld ms: it hangs.\n"
                               "Before the step, on the screen:\n%s\n",
                               static_cast<long long>(limit.count()), screen.c_str());
                  std::abort();
              }
          })
    {}
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

    // Sets the flag under the lock, then wakes the watch and waits for its thread; destroying a
    // thread that is not joined would end the process.
    ~StepWatch()
    {
        {
            const std::scoped_lock lock(mutex_);
            back_ = true;
        }
        ended_.notify_one();
        watch_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool back_ = false;
    // Declared last, so that the mutex, the condition and the flag exist before the thread that
    // uses them starts.
    std::thread watch_;
};

} // namespace

std::chrono::milliseconds Driver::stepLimit = std::chrono::minutes(2);

Driver::Driver(std::function<void()> program) : program_(std::make_unique<Program>(std::move(program)))
{
    // An empty step, so that the opening form goes through the same checks as those after later
    // steps.
    perform({});
}

Driver::~Driver()
{
    // Reported without throwing, so that the program is still closed afterwards.
    if (!message().isEmpty())
        ADD_FAILURE() << "Nobody expected this message:\n" << describe().toStdString();
    abandon();
}

// Every action of the user ends up here. The screen is described before the step and the watch
// ends with the inner block, so the limit covers the step but not the checks, which run only if a
// form is open.
void Driver::perform(std::function<void()> action)
{
    if (finished())
        fail("The program has ended");
    {
        const StepWatch watch(stepLimit, describe().toStdString());
        program_->perform(std::move(action));
    }
    if (form()) {
        checkForm(*window());
        checkKeysStay(*window());
        checkKeysAcrossOpenings(*form());
        checkTabOrder(*form());
    }
    const QString folder = qEnvironmentVariable("BORVANTIS_SCREENSHOTS");
    // Each form is pictured once, the first time it is met; an existing picture is kept.
    if (!folder.isEmpty() && form() && !QFile::exists(folder + '/' + form()->name() + ".png"))
        screenshot(folder);
}

void Driver::abandon()
{
    // Closes whatever is in front, one window a time, until the program ends. The limit of 100
    // stops a program that answers each closing with another window. The steps bypass the checks
    // and the time limit.
    for (int tries = 0; !finished() && tries < 100; ++tries) {
        try {
            program_->perform([this] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                else if (Form* front = form())
                    front->close();
                else if (auto* dialog = qobject_cast<QDialog*>(window()))
                    dialog->reject();
                else if (QWidget* front = window())
                    front->close();
            });
        } catch (...) { // NOLINT(bugprone-empty-catch): the test is over
        }
    }
}

void Driver::clickAt(QWidget& widget, QPoint place, Qt::MouseButton button)
{
    // The press may close the window and destroy the widget. The place is therefore worked out
    // beforehand, and the guarded pointer turns null so that the release is left out.
    const QPointer<QWindow> handle = widget.window()->windowHandle();
    const QPoint inWindow = widget.mapTo(widget.window(), place);
    // Press and release are separate steps, so the program can respond to the press before the
    // button comes up.
    perform([=] { QTest::mousePress(handle, button, {}, inWindow); });
    if (!finished())
        perform([=] { handle ? QTest::mouseRelease(handle, button, {}, inWindow) : void(); });
}

void Driver::doubleClickAt(QWidget& widget, QPoint place)
{
    const QPointer<QWidget> target = &widget;
    // A double click begins with a complete single one, to which the program may already respond
    // by ending or by closing the widget.
    clickAt(widget, place);
    if (finished())
        return;
    perform([target, place] {
        if (!target) // the first click closed what it was on
            return;
        QMouseEvent second(QEvent::MouseButtonDblClick, place, target->mapToGlobal(place), Qt::LeftButton,
                           Qt::LeftButton, {});
        QApplication::sendEvent(target, &second);
    });
}

void Driver::click(const QString& name)
{
    // Page tabs come before widgets, so a tab wins over a field of the same name. Hidden tab bars
    // are passed over.
    for (QTabBar* tabs : window() ? window()->findChildren<QTabBar*>() : QList<QTabBar*>()) {
        // For example, "&Save" is found as "Save" and "R&&D" as "R&D".
        for (int tab = 0; tabs->isVisible() && tab < tabs->count(); ++tab) {
            // The title as it reads: the mark of its access key dropped, a doubled "&" shown once.
            if (tabs->tabText(tab).remove(QRegularExpression("&(?!&)")).replace("&&", "&") == name)
                return clickAt(*tabs, tabs->tabRect(tab).center());
        }
    }
    QWidget& target = widget(name);
    // Qt would swallow a click on a disabled widget, and the test would go on as if it had worked.
    if (!target.isEnabled())
        fail('"' + name + "\" is disabled");
    clickAt(target, hotSpot(target));
}

void Driver::clickBeside(const QString& field, int button)
{
    // Buttons are counted from 0 among the direct children of the control; a number out of range
    // gives null.
    auto* side = control(field).widget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly).value(button);
    if (!side)
        fail('"' + field + "\" has no such button");
    clickAt(*side, side->rect().center());
}

void Driver::type(const QString& field, const QString& text)
{
    const Control& target = control(field);
    // A field, even where a page tab has the same name.
    QWidget& box = widget(field);
    if (!box.isEnabled())
        fail('"' + field + "\" is disabled");
    clickAt(box, hotSpot(box));
    // Without this check the text would go to whatever has the focus instead.
    if (!form() || form()->focused() != &target)
        fail("The focus did not reach \"" + field + '"');
    // Selects the old contents so that typing replaces them. An empty text types nothing, so it
    // needs the Delete key to clear the field.
    press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    text.isEmpty() ? press(Qt::Key_Delete) : typeText(text);
}

void Driver::fill(const QString& field, const QString& text)
{
    type(field, text);
    // Leaving the field is part of filling it, so whatever the program does on leaving happens
    // here.
    press(Qt::Key_Tab);
}

void Driver::typeText(const QString& text)
{
    for (const QChar character : text) {
        // Qt's codes for Latin letters are those of the capitals, so "a" is sent as the key A with
        // the text "a". The front window is looked up again for each character, since the one
        // before may have changed it.
        const auto key = character == '\n' ? Qt::Key_Return : Qt::Key(character.toUpper().unicode());
        perform([this, key, character] { sendKey(*window(), QTest::Press, key, character); });
    }
}

void Driver::press(QKeyCombination key)
{
    const QString text = key.key() == Qt::Key_Space ? " " : "";
    // Only compared, never followed, as the press may have destroyed the window. If another is in
    // front by then, it must not receive a release without its press.
    const QWidget* pressedIn = window();
    perform([=, this] { sendKey(*window(), QTest::Press, key, text); });
    if (!finished() && window() == pressedIn)
        perform([=, this] { sendKey(*window(), QTest::Release, key, text); });
}

void Driver::tick(const QString& name, bool ticked)
{
    if (isTicked(name) != ticked)
        click(name);
}

void Driver::choose(const QString& field, const QString& choice)
{
    Control& target = control(field);
    auto* box = target.widget()->findChild<QComboBox*>();
    for (int line = 0; box && line < box->count(); ++line) {
        // A line is known by one of its columns, parted by two blanks, or by its data. "10
        // Timber" with the data " 10" is chosen by "10" or "Timber", but not by the whole line.
        if (!(box->itemText(line).split("  ") << box->itemData(line).toString().trimmed()).contains(choice))
            continue;
        // The focus moves in a step of its own, so that the field being left is dealt with before
        // the choice is made.
        perform([&] { target.focus(); });
        // Setting the index does not emit the signal that Qt keeps for a choice by the user, so it
        // is emitted by hand.
        return perform([box, line] {
            box->setCurrentIndex(line);
            Q_EMIT box->activated(line);
        });
    }
    fail('"' + field + "\" does not offer \"" + choice + '"');
}

void Driver::shortcut(const QString& field, const QString& entry)
{
    Control& target = control(field);
    // The click brings the focus to a field, but not to a text that is only shown.
    if (target.focusWidget()->focusPolicy() != Qt::NoFocus)
        perform([&] { target.focus(); });
    perform([&] { Q_EMIT target.focusWidget()->customContextMenuRequested({4, 4}); });
    // If no menu came up, the list is empty and the search ends in the failure below.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        // A disabled entry counts as not offered, since the user could not pick it.
        if (action->text().remove('&') == entry && action->isEnabled())
            return perform([menu, action] {
                // Return on the active entry lets the menu trigger it and close by itself, as it
                // does for a user.
                menu->setActiveAction(action);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
                QApplication::sendEvent(menu, &enter);
            });
    }
    fail("The shortcut menu does not offer \"" + entry + '"');
}

void Driver::chooseFile(const QString& path)
{
    auto* chooser = qobject_cast<QFileDialog*>(window());
    if (!chooser)
        fail("No file is being asked for");
    perform([chooser, path] {
        // Otherwise an existing file would raise a question of Qt's own in the middle of this
        // step.
        chooser->setOption(QFileDialog::DontConfirmOverwrite);
        chooser->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // An empty path cancels. Accepting goes through the base class, where it is public, but
        // still runs the file dialog's own version.
        path.isEmpty() ? chooser->reject() : static_cast<QDialog*>(chooser)->accept();
    });
}

QString Driver::expectMessage(const QString& text, const QString& answer)
{
    if (message().isEmpty() || !message().contains(text))
        fail("Expected the message \"" + text + '"');
    // Read before the answer, which closes the message.
    QString title = caption();
    click(answer);
    return title;
}

void Driver::expectNotice(const QString& text)
{
    // Empties the store, so a notice can be expected once only; others waiting with it are dropped
    // too.
    const QStringList shown = std::exchange(program_->notices, {});
    if (shown.filter(text).isEmpty())
        fail("Expected the notice \"" + text + "\" among: " + shown.join(" / "));
}

void Driver::expectNotices(const QStringList& texts)
{
    const QStringList shown = std::exchange(program_->notices, {});
    // Other notices may come between, but the order counts: of A, B, C, the texts A, C pass and C,
    // A fail.
    qsizetype at = 0;
    for (const QString& text : texts) {
        while (at < shown.size() && !shown[at].contains(text))
            ++at;
        if (at == shown.size())
            fail("Expected the notices \"" + texts.join("\", \"") + "\" in order among: " + shown.join(" / "));
        // Moves past the match, so that one notice cannot serve for two texts.
        ++at;
    }
}

void Driver::expectForm(const QString& name)
{
    if (!form() || (form()->name() != name && caption() != name))
        fail("Expected the form \"" + name + '"');
}

void Driver::expectFinished()
{
    if (!finished())
        fail("Expected the program to have ended");
}

void Driver::waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer waited;
    // The condition is tested before the first empty step, so one that already holds costs no
    // step. Time is looked at between steps only.
    for (waited.start(); !condition(); perform({})) {
        if (waited.hasExpired(milliseconds))
            fail("Waited in vain");
    }
}

} // namespace borvantis::test
