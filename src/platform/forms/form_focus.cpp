// The form keeps its own idea of where the focus is. Qt's also moves for other windows, pop-ups and questions,
// none of which leaves a field.

#include "platform/forms/form.h"
#include "platform/forms/form_window.h"

#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

namespace borvantis {
namespace {

void bringPagesToFront(QWidget* widget)
{
    for (; widget && widget->parentWidget(); widget = widget->parentWidget()) {
        if (!qobject_cast<QStackedWidget*>(widget->parentWidget()))
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(widget);
    }
}

} // namespace

void Form::noteFocusBackInBox()
{
    // A click into the box from its search button lands in a control that the form already counts as current, so
    // nothing enters it again; but it is back in the box, and leaving it must run the box's checks once more, or a
    // supplier chosen and then retyped would go unvetted.
    if (!current_ || !current_->onItsButton_)
        return;
    const QWidget* focused = window_->focusWidget();
    if (focused && focused != current_->tabbedButton() && controlOf(focused) == current_)
        current_->onItsButton_ = false;
}

bool Form::leaveCurrent()
{
    if (!current_ || !started_ || leaving_)
        return true;
    noteFocusBackInBox();
    Control& control = *current_;
    if (std::exchange(control.onItsButton_, false))
        return true; // it was left as the focus went to its button

    const QScopedValueRollback leaving(leaving_, true);
    bool mayGo = false;
    guard([&] {
        mayGo = control.commit() && std::ranges::all_of(control.leaveHandlers_, [](auto& leave) { return leave(); });
    });
    if (!mayGo && current_ == &control)
        attempt([&] {
            showFocus();
            control.entered();
        });
    return mayGo && !closed_;
}

bool Form::moveFocusTo(Control& control)
{
    if (!started_) {
        current_ = &control;
    } else if (current_ == &control) {
        control.onItsButton_ = false; // back from its button, to the box itself, which will be left again
        attempt([this] { showFocus(); });
    } else {
        if (!leaveCurrent())
            return false;
        enter(control);
    }
    return true;
}

void Form::enter(Control& control)
{
    current_ = &control;
    guard([&] {
        refresh(); // the handler that sent the focus here may have enabled the control, or changed its value
        showFocus();
        control.entered();
        for (const Handler& handler : control.enterHandlers_)
            handler();
    });
}

void Form::showFocus()
{
    Control& control = *current_;
    bringPagesToFront(control.widget());
    QWidget* focused = window_->focusWidget();
    const bool onOwnButton = focused && focused == control.tabbedButton();
    if (controlOf(focused) != &control || (onOwnButton && !control.onItsButton_))
        control.focusWidget()->setFocus(Qt::TabFocusReason);
}

void Form::tab(bool forwards)
{
    noteFocusBackInBox();
    Control* from = current_;
    QWidget* button = from ? from->tabbedButton() : nullptr;
    if (button && from->onItsButton_ && !forwards) {
        // Shift+Tab goes back into the box, which is entered again.
        from->onItsButton_ = false;
        enter(*from);
        return;
    }
    if (button && !from->onItsButton_ && forwards) {
        // The box is left, with its checks, and the focus waits on its search button before the next control.
        if (leaveCurrent() && current_ == from) {
            from->onItsButton_ = true;
            button->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    if (leaveCurrent() && current_ == from)
        enterNext(forwards);
}

void Form::enterNext(bool forwards)
{
    const auto count = std::ssize(controls_);
    auto place = current_ ? std::ranges::find(controls_, current_) - controls_.begin() : (forwards ? -1 : 0);
    for (auto tried = count; tried > 0; --tried) {
        place = (place + (forwards ? 1 : count - 1)) % count;
        Control& control = *controls_[place];
        if (!control.tabStop_ || !control.takesFocus())
            continue;
        if (control.focusWidget()->focusPolicy() & Qt::TabFocus)
            return enter(control);
        if (QWidget* button = control.tabbedButton()) {
            // A box that is only ever filled by its search button, such as an order chosen from a list: Tab
            // waits on the button, so that the keyboard can fill it as well as the mouse.
            current_ = &control;
            control.onItsButton_ = true;
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    current_ = nullptr;
}

void Form::settleFocus()
{
    if (!started_ || closed_ || runningHandlers_ > 0 || leaving_ || settling_)
        return;
    const QScopedValueRollback settling(settling_, true);
    Control* holder = controlOf(window_->focusWidget());
    if (holder && holder != current_ && holder->takesFocus())
        moveFocusTo(*holder);
    else if (current_ && current_->takesFocus())
        showFocus();
    else if (current_ && current_->isEnabled())
        tab(true); // hidden while it had the focus, perhaps with something typed in it
    else
        enterNext(true);
}

void Form::focusMember(const MemberName& member)
{
    for (const auto& [type, record] : records_) {
        const void* field = member.in(*type, record);
        if (!field)
            continue;
        const auto found =
            std::ranges::find_if(controls_, [field](Control* control) { return control->isBoundTo(field); });
        if (found != controls_.end() && (*found)->isEnabled() && (*found)->isVisible()) {
            moveFocusTo(**found);
            return;
        }
    }
}

void Form::setTabOrder(std::vector<std::reference_wrapper<Control>> first)
{
    std::ranges::stable_sort(controls_, {}, [&](const Control* control) {
        return std::ranges::find(first, control, [](Control& listed) { return &listed; }) - first.begin();
    });
}

Control* Form::controlOf(const QWidget* widget) const
{
    for (; widget && widget != window_.get(); widget = widget->parentWidget()) {
        if (const auto found = std::ranges::find(controls_, widget, &Control::widget); found != controls_.end())
            return *found;
    }
    return nullptr;
}

} // namespace borvantis
