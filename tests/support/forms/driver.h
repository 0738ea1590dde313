#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace borvantis {
class Control;
class Form;
} // namespace borvantis

namespace borvantis::test {

/// A step could not be taken. Its text says which, and what was on the screen.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Plays the user, with real key and mouse events, through any depth of modal forms:
///
///     Driver user([&] { added = addContract(context, type); });
///     user.type("Let Value", "1200");
///     user.click("Save  New Contract");
///     user.expectMessage("You must enter a Project/Job No.");
///     user.click("Quit");
///     user.expectFinished();
///
/// The program runs on a stack of its own, and each step returns when the program waits for the user again, so a
/// test can look at its tables between steps. Steps act on the window in front. Controls are named by their label,
/// caption or tooltip, ignoring blanks at the ends and a final colon; "Date#2" is the second one named "Date".
/// With BORVANTIS_SCREENSHOTS=folder, every form and page that is met is saved there as NAME.png.
class Driver {
public:
    /// Runs the program until it first waits. What the program throws comes out of the step that caused it.
    explicit Driver(std::function<void()> program);
    /// Closes what is still open. A message that nobody expected fails the test.
    ~Driver();

    /// A step that has not come back by then ends the tests, saying what was on the screen before it.
    static std::chrono::milliseconds stepLimit;

    /// A button, tick box, option or page tab; in a field, it only moves the focus there.
    void click(const QString& name);
    /// A field's search, calendar or spell-check button.
    void clickBeside(const QString& field, int button = 0);
    /// Clicks into the field and types over what it holds. The focus stays there.
    void type(const QString& field, const QString& text);
    /// As type(), then Tab.
    void fill(const QString& field, const QString& text);
    /// Types where the focus is.
    void typeText(const QString& text);
    /// press(Qt::Key_Tab), press(Qt::ALT | Qt::Key_A).
    void press(QKeyCombination key);
    void tick(const QString& name, bool ticked = true);
    /// The line of a drop-down that has this in one of its columns.
    void choose(const QString& field, const QString& choice);
    /// Right-clicks a field or a shown text and picks from the shortcut menu.
    void shortcut(const QString& field, const QString& entry);
    /// Answers a file or folder chooser; the empty path cancels it.
    void chooseFile(const QString& path);

    /// The message in front must contain this text. Presses the named button, and gives the message's title.
    QString expectMessage(const QString& text, const QString& answer = "OK");
    /// A waiting message or a progress with this text must have shown since the last one expected. They never hold a
    /// test up.
    void expectNotice(const QString& text);
    /// That these notices showed in this order since the last look, among others.
    void expectNotices(const QStringList& texts);
    /// The form in front must have this name or caption.
    void expectForm(const QString& name);
    void expectFinished();

    bool finished() const;
    /// What a field or a shown value displays; "true" or "false" for a tick box or an option.
    QString value(const QString& name) const;
    bool isTicked(const QString& name) const { return value(name) == "true"; }
    bool isEnabled(const QString& name) const;
    /// Whether a control of this name is on view.
    bool has(const QString& name) const;
    /// Whether the window in front shows this text anywhere outside a grid.
    bool sees(const QString& text) const;
    /// Whether the control named `left` stands on the same line just before `right`, with only the usual gap
    /// between them, as the choice of a picker stands beside its close button.
    bool standsJustBefore(const QString& left, const QString& right) const;
    /// The name of the control that has the focus.
    QString focused() const;
    QString caption() const;
    /// The whole text of the message in front, or the empty text.
    QString message() const;
    /// The picture of the message in front, as a screen reader names it: "Warning" for the exclamation mark,
    /// "Information", "Question", "Stop"; empty when it has none or no message is in front.
    QString messageIcon() const;
    /// The open windows, and the controls of the one in front.
    QString describe() const;

    // For steps that are built on these, and for tools.

    /// The window in front, and its Form if it is one.
    QWidget* window() const;
    Form* form() const;
    /// A visible widget by its accessible name or caption.
    QWidget& widget(const QString& name) const;
    Control& control(const QString& name) const;
    void clickAt(QWidget& widget, QPoint place, Qt::MouseButton button = Qt::LeftButton);
    void doubleClickAt(QWidget& widget, QPoint place);
    /// Runs anything on the program's stack, where it may open windows.
    void perform(std::function<void()> action);
    /// Lets the program's timers run until the condition holds.
    void waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
    /// Saves the window in front as folder/NAME.png, and each of its further pages as NAME-Page.png.
    void screenshot(const QString& folder);
    /// The same under another name, for two pictures of one form.
    void screenshot(const QString& folder, const QString& name);
    /// Closes whatever is open, without complaint.
    void abandon();
    /// Throws DriverError with this reason and what is on the screen.
    [[noreturn]] void fail(const QString& reason) const;

private:
    class Program;
    std::unique_ptr<Program> program_;
};

} // namespace borvantis::test
