#pragma once

#include "platform/forms/desk.h"
#include "platform/forms/layout.h"
#include "platform/forms/messages.h"
#include "platform/values/checks.h"

#include <memory>
#include <optional>

namespace borvantis {

class Button;
class FormWindow;
class KeysInUse;

/// A modal window: derive from it, declare the record and then the controls as members, and call layOut() in the
/// constructor. Every handler runs under guard(), so nothing ever unwinds through Qt.
class Form {
public:
    /// `name` is the form's own, such as "AddContract"; `caption` is what its title bar shows.
    Form(Desk& desk, const QString& name, const QString& caption);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    /// Shows the form until it is closed. True if it ended with accept().
    bool run();
    /// Each ends the form once the running handler returns. Neither runs a leave handler: the button has seen to that.
    void accept();
    void close();

    Desk& desk() const { return desk_; }
    QString name() const;
    QWidget* window() const;
    void setCaption(const QString& caption);

    /// Runs a handler. A Failure is shown in a message and any other error goes to the error handler; either
    /// way the result is false and the entries stay. Then the form is refreshed.
    bool guard(const Handler& handler);
    /// Makes every control show its variable again. Needed only to show a change in the middle of long work.
    void refresh();
    /// Moves the focus by way of the leave handlers. False if they kept it.
    bool moveFocusTo(Control& control);
    /// As Tab or Shift+Tab.
    void tab(bool forwards);
    /// Runs the leave handlers of the control that has the focus. False if they kept it.
    bool leaveCurrent();

    /// Whether the field is being left because the user pressed Esc (or the close box), which some leave checks let
    /// through after their message.
    bool leavingByEscape() const { return leavingByEscape_; }

    /// In tab order.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* focused() const { return current_; }
    /// The control that the form itself last sent the focus to, by focus() or as its first focus, and how many times
    /// it has done so: where the user starts to Tab from.
    std::pair<const Control*, int> focusSent() const { return {focusSent_, timesFocusSent_}; }

protected:
    void layOut(const Item& content);
    /// Where the layout's order is not the one wanted: these come first and the rest follow. After layOut().
    void setTabOrder(std::vector<std::reference_wrapper<Control>> first);
    /// For a register: the window opens nearly as large as the screen.
    void fillScreen();
    /// Gives the title bar a close box, which does what Esc does.
    void allowCloseBox();
    /// Enter in this field presses that button, as in the last field of a login.
    void submitOnEnter(Control& field, Button& button);

    /// Runs before the form shows. If it closes the form or throws, the form never shows.
    void onOpen(Handler handler);
    /// Runs once the form is on the screen.
    void onShown(Handler handler);
    /// Runs when a form that was run from this one has closed, before that form's run() returns.
    void onActiveAgain(Handler handler);
    /// Runs after the form has closed, in whatever way.
    void onClosed(Handler handler);
    /// A key that acts anywhere on the form. The focus does not leave for it.
    void onKey(QKeySequence key, Handler handler);
    /// Runs at each interval while this form is in front and idle. A later call replaces it; zero stops it.
    void onTimer(std::chrono::milliseconds interval, Handler handler);

    /// The record that the fields edit: a save check or a refusal that names one of its members, such as
    /// &Payment::grossVal, gives the focus to the field bound to that member. Name the record's own type where it is
    /// held in a derived one: edits<Payment>(stored). The record must outlive the form.
    template <class Record>
    void edits(const Record& record)
    {
        records_.push_back({&typeid(Record), &record});
    }
    /// Runs save checks in order, asking their questions. The first that fails is shown and given the focus.
    bool passes(const Checks& checks);

    void warn(const QString& text, const QString& title = "Problem") const { borvantis::warn(desk_, text, title); }
    void inform(const QString& text, const QString& title = {}) const { borvantis::inform(desk_, text, title); }
    bool confirm(const QString& text, const QString& title = {}, MessageIcon icon = MessageIcon::question,
                 Answer preset = Answer::yes) const
    {
        return borvantis::confirm(desk_, text, title, icon, preset);
    }

private:
    friend class Button;
    friend class Control;
    friend class FormWindow;
    friend class LayoutBuilder;

    void adopt(Control& control);
    /// Gives each captioned button that has no access key of its own one that nothing else on the form uses.
    void giveAccessKeys();
    void digitForPage(KeysInUse& keys, Pages& pages, int page);
    void forget(Control& control);
    bool attempt(const Handler& handler);
    void start();
    void enter(Control& control);
    void enterNext(bool forwards);
    void showFocus();
    /// Reconciles the focus with what Qt or a handler did behind its back.
    void settleFocus();
    /// The focus waited on the current box's search button and has come back into the box by a click.
    void noteFocusBackInBox();
    void focusMember(const MemberName& member);
    Control* controlOf(const QWidget* widget) const;

    Desk& desk_;
    std::unique_ptr<FormWindow> window_;
    std::vector<Control*> controls_;
    std::vector<std::pair<const std::type_info*, const void*>> records_;
    Control* current_ = nullptr;
    const Control* focusSent_ = nullptr;
    int timesFocusSent_ = 0;
    Button* escapeButton_ = nullptr;
    Handler openHandler_, shownHandler_, activeAgainHandler_, closedHandler_;
    std::vector<std::pair<QKeySequence, Handler>> keyHandlers_;
    int runningHandlers_ = 0;
    bool started_ = false;
    bool leaving_ = false;
    bool settling_ = false;
    bool refreshing_ = false;
    bool closed_ = false;
    bool accepted_ = false;
    bool leavingByEscape_ = false;
    bool keysGiven_ = false;
};

/// A form that is run for a result, which is nothing if the user quits.
template <class Result>
class FormFor : public Form {
public:
    using Form::Form;

    std::optional<Result> ask() { return run() ? std::move(result_) : std::nullopt; }

protected:
    void finish(Result result)
    {
        result_ = std::move(result);
        accept();
    }

private:
    std::optional<Result> result_;
};

/// Ends the program's windows from wherever it stands: every form and message closes, and no other opens.
void closeAllForms(Desk& desk);

} // namespace borvantis
