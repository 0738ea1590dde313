#pragma once

#include "platform/forms/style.h"

#include <QColor>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <vector>

class QLabel;

namespace borvantis {

class Form;
struct Desk;

using Handler = std::function<void()>;

/// Anything on a form: a field, a button, a label, a grid. Controls are members of their form, and join it when
/// its layout is built. Setters return the control, so they can be chained or written inside the layout.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    /// The label, caption or tooltip by which the user and a screen reader know it.
    QString name() const { return name_; }
    /// Changes the name and the label that shows it.
    void setLabel(const QString& text);

    /// These cover the label and the side buttons too.
    Control& setEnabled(bool enabled);
    Control& setVisible(bool visible);
    bool isEnabled() const;
    bool isVisible() const;
    /// Conditions that are asked again after every handler.
    Control& enabledWhen(std::function<bool()> condition);
    Control& visibleWhen(std::function<bool()> condition);

    /// What a screen reader says, where the caption alone does not tell two controls apart, as with two "Clear"
    /// buttons. The caption and name() stay as they are.
    Control& setAccessibleName(const QString& text);
    Control& setToolTip(const QString& text);
    Control& setBold(bool bold = true);
    /// The label beside it in bold, where a form marks the fields that matter most; the entry keeps its weight. A
    /// control that carries its own caption and no label, as a tick box does, has its caption made bold.
    Control& setBoldLabel(bool bold = true);
    /// The colour of the text; an invalid colour gives the usual one back. See `ink` in theme.h.
    Control& setInk(const QColor& colour);
    /// The colour behind the control, as behind a line of a colour legend; an invalid colour gives the usual one back.
    Control& setBackground(const QColor& colour);
    /// Tab and Enter pass it by; the mouse still reaches it.
    Control& skipInTabOrder();
    /// Hidden, it keeps its room, so that the row it stands in keeps its height and what is below does not move.
    Control& keepsPlaceWhenHidden();

    /// Moves the focus here, by way of the leave handler of the control that has it. Before the form shows,
    /// it chooses the first focus. A page that is at the back comes to the front.
    void focus();
    bool hasFocus() const;
    /// Whether Tab and Enter stop here.
    bool isTabStop() const { return tabStop_; }

    Control& onEnter(Handler handler);
    /// Runs each time the focus leaves, changed or not, and before any action but a Quit. It may ask questions.
    /// A handler that returns false, or throws, keeps the focus here and stops the action.
    template <class Leave>
    Control& onLeave(Leave handler)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<Leave>>)
            leaveHandlers_.push_back([handler] { return handler(), true; });
        else
            leaveHandlers_.push_back(std::move(handler));
        return *this;
    }
    /// A key that acts while this control has the focus. The focus does not leave for it.
    Control& onKey(QKeySequence key, Handler handler);

    /// What is laid out, and the part of it that takes the focus.
    QWidget* widget() const { return widget_; }
    QWidget* focusWidget() const;
    /// Null for a control that shows no label beside it.
    QLabel* labelWidget() const;
    /// Null until the layout is built.
    Form* form() const { return form_; }

protected:
    /// Takes the widget over. If a child of it takes the focus, make that the widget's focus proxy.
    /// A widget whose size policy is Expanding gets the spare room in that direction.
    Control(QWidget* widget, const QString& name);

    /// Gives the control a label that shows its name.
    void addLabel();
    /// The weight, the colour and the width that a style asks for.
    void applyStyle(Style style);
    /// Only once the control has joined a form.
    Desk& desk() const;

    /// The shortcut menu on a right click in this part of the control: the clipboard's entries, "Calendar" and
    /// "Spellcheck". A box that is only shown offers it too, for its text can still be copied.
    void offerShortcutMenu(QWidget* clicked);
    /// What the menu's last two entries do in this kind of control: by default nothing.
    virtual void calendarShortcut() {}
    virtual void spellCheckShortcut() {}
    /// Shows the calendar on today, to look at and to mark days off; its answer is not used.
    void lookAtCalendar();

    /// Runs a handler from a Qt event: a Failure is shown, any other error goes to the error handler, and the
    /// form is refreshed. False if it threw.
    bool guard(const Handler& handler);
    /// As guard(), for something the user did to this control: first the focus comes here, by way of the leave
    /// handler of the control that has it. False if that kept the focus, or the handler threw.
    bool act(const Handler& handler);

    /// The control has joined a form.
    virtual void attached() {}
    /// Shows the values again. Called after every handler, so it must be cheap.
    virtual void refresh() {}
    /// The part that setEnabled() greys out: all of the control, unless it keeps some of it usable.
    virtual QWidget* enabledPart() const { return widget_; }
    /// The focus has come, before the enter handlers.
    virtual void entered() {}
    /// The focus is about to leave, before the leave handlers: finish the entry. False keeps the focus.
    virtual bool commit() { return true; }
    /// A key pressed in the control, before the form sees it. True if it was used; unused, Enter and Tab move on,
    /// and Esc presses the close button.
    virtual bool keyPressed(const QKeyEvent&) { return false; }
    /// Whether it shows this member of a record.
    virtual bool isBoundTo(const void*) const { return false; }
    /// The button beside the box that Tab reaches after the box, such as its search button; null for none.
    virtual QWidget* tabbedButton() const { return nullptr; }

private:
    friend class CellEditor;
    friend class Form;
    friend class FormWindow;

    void update();
    bool takesFocus() const;

    QString name_;
    QPointer<QWidget> widget_;
    QPointer<QWidget> label_;
    Form* form_ = nullptr;
    /// What holds the focus on its behalf: the grid, for a field that lies over a cell, and otherwise itself.
    Control* host_ = this;
    bool tabStop_ = true;
    bool wantsFirstFocus_ = false;
    /// The box has been left, and the focus waits on its tabbed button.
    bool onItsButton_ = false;
    std::function<bool()> enabledWhen_;
    std::function<bool()> visibleWhen_;
    std::vector<Handler> enterHandlers_;
    std::vector<std::function<bool()>> leaveHandlers_;
    std::vector<std::pair<QKeySequence, Handler>> keyHandlers_;
};

/// A caption as Qt shows it: every "&" stays a "&", and the access key, pressed with Alt, is underlined where it
/// first occurs (in its own case if it can be). Without a key, or one that the caption lacks, nothing is underlined.
QString withAccessKey(QString caption, char key = 0);
/// As above, for a caption that names a row: the key is underlined in a word that it shares with its fixed caption,
/// not in a code that happens to hold the letter.
QString withAccessKey(const QString& caption, char key, const QString& fixedCaption);

} // namespace borvantis
