/*
 * Runs a modal form from opening to result, calls its handlers and turns their errors into
 * messages. run() opens, shows and closes the form; guard() passes a handler to attempt(), then
 * refreshes the controls and settles the focus. The count of running handlers ties these together:
 * while it is above zero, close() only marks the form, timer ticks are skipped, and the outermost
 * attempt() hides the window at the end. Controls join through adopt() and drop out through
 * forget().
 */
#include "platform/forms/form.h"

#include "platform/forms/buttons.h"
#include "platform/forms/form_window.h"
#include "platform/forms/layout_builder.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace borvantis {
namespace {

void reportFault(Desk& desk, const std::exception_ptr& fault)
{
    if (desk.errorHook)
        return desk.errorHook(fault);
    QString nature = "Unknown error";
    try {
        // An exception_ptr does not show its type, so the fault is thrown again to reach what().
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        nature = QString::fromUtf8(error.what());
    } catch (...) { // NOLINT(bugprone-empty-catch): it has no text to give
    }
    warn(desk, nature, "Error");
}

} // namespace

Form::Form(Desk& desk, const QString& name, const QString& caption)
    : desk_(desk), window_(std::make_unique<FormWindow>(*this))
{
    window_->setObjectName(name);
    setCaption(caption);
}

Form::~Form()
{
    for (Control* control : controls_)
        control->form_ = nullptr;
}

QString Form::name() const
{
    return window_->objectName();
}

QWidget* Form::window() const
{
    return window_.get();
}

void Form::setCaption(const QString& caption)
{
    // Qt reads [*] in a title as its marker for unsaved changes, and a doubled one as plain text:
    // "Notes [*]" is passed on as "Notes [*][*]" and shows as it was given.
    window_->setWindowTitle(QString(caption).replace("[*]", "[*][*]"));
}

bool Form::run()
{
    // Resetting both flags lets the same form be run again. If the program is ending, the return
    // below comes before any handler, the closed handler included.
    closed_ = accepted_ = false;
    if (desk_.ending)
        return false;
    // The form in front shows what the running handler has changed so far, before this one covers
    // it.
    if (!desk_.openForms.empty())
        desk_.openForms.back()->refresh();

    if (!std::exchange(keysGiven_, true))
        giveAccessKeys();
    // A throw or a close() in the open handler keeps the form off the screen, but the closed
    // handler below still runs.
    const bool shows = guard(openHandler_) && !closed_ && !desk_.ending;
    if (shows)
        window_->present();
    closed_ = true;
    started_ = false;
    window_->timer.stop();
    if (closedHandler_)
        attempt(closedHandler_);

    if (shows && !desk_.openForms.empty()) {
        Form& behind = *desk_.openForms.back();
        if (behind.activeAgainHandler_ && !behind.closed_)
            behind.guard(behind.activeAgainHandler_);
    }
    return accepted_;
}

void Form::start()
{
    if (closed_)
        return;
    started_ = true;
    // adopt() or an early moveFocusTo() may have chosen the first control. It is taken out of
    // current_ so that, if it cannot have the focus, tab() finds nothing to leave and starts at
    // the front of the order.
    Control* first = std::exchange(current_, nullptr);
    if (first && first->widget()->isEnabled() && first->isVisible()) {
        focusSent_ = first;
        ++timesFocusSent_;
        enter(*first);
    } else
        tab(true);
    if (shownHandler_)
        guard(shownHandler_);
}

void Form::accept()
{
    accepted_ = true;
    close();
}

void Form::close()
{
    closed_ = true;
    // With a handler still running, attempt() hides the window once the count is back at zero.
    if (runningHandlers_ == 0)
        window_->hide();
}

bool Form::attempt(const Handler& handler)
{
    // Handlers nest, as when one moves the focus and so runs leave handlers: the count goes 0, 1,
    // 2, 1, 0, and the busy mark changes only at the two ends.
    if (runningHandlers_++ == 0)
        window_->setProperty(busyProperty, true);

    std::optional<Refusal> refusal;
    std::exception_ptr fault;
    try {
        if (handler)
            handler();
    } catch (const Refusal& thrown) {
        refusal = thrown;
    } catch (const Failure& failure) {
        refusal = Refusal(failure.text());
    } catch (...) {
        fault = std::current_exception();
    }
    // The message and the focus move can run further handlers, so they wait until the catch blocks
    // are done. The count is still raised, which keeps settleFocus() and the timer out meanwhile.
    if (refusal) {
        warn(refusal->text(), refusal->title);
        focusMember(refusal->member);
    } else if (fault) {
        reportFault(desk_, fault);
    }

    if (--runningHandlers_ == 0) {
        window_->setProperty(busyProperty, false);
        if (closed_)
            window_->hide();
    }
    return !refusal && !fault;
}

bool Form::guard(const Handler& handler)
{
    const bool succeeded = attempt(handler);
    // The refresh comes first, as it can change which controls may take the focus. Inside another
    // handler settleFocus() returns at once and leaves the work to the outermost guard().
    refresh();
    settleFocus();
    return succeeded;
}

void Form::refresh()
{
    // An update that fails can move the focus, which leads back here through guard(); the flag
    // ends that circle.
    if (refreshing_ || closed_)
        return;
    const QScopedValueRollback refreshing(refreshing_, true);
    attempt([this] {
        for (Control* control : controls_)
            control->update();
    });
}

bool Form::passes(const Checks& checks)
{
    for (const Check& check : checks) {
        // A check that applies is an objection. A plain one ends the run with false; a question
        // does so only if the answer is no. With no checks, or none that applies, the result is
        // true.
        if (!check.applies())
            continue;
        if (!check.isQuestion)
            warn(check.text(), check.title);
        else if (confirm(check.text(), check.title, MessageIcon::exclamation))
            continue;
        focusMember(check.member);
        return false;
    }
    return true;
}

void Form::layOut(const Item& content)
{
    LayoutBuilder(*this).fill(*window_, content);
}

void Form::adopt(Control& control)
{
    // Thrown before anything is changed, so the control stays with the form that has it.
    if (control.form_)
        throw std::logic_error("The control '" + control.name().toStdString() + "' is laid out twice");
    control.form_ = this;
    control.widget()->setParent(window_.get());
    // The order of adoption is the tab order until setTabOrder() sorts it. If several controls
    // want the first focus, the last adopted gets it.
    controls_.push_back(&control);
    if (control.wantsFirstFocus_)
        current_ = &control;
    control.attached();
}

void Form::forget(Control& control)
{
    std::erase(controls_, &control);
    if (current_ == &control)
        current_ = nullptr;
    if (escapeButton_ == &control)
        escapeButton_ = nullptr;
}

void Form::fillScreen()
{
    window_->fillsScreen = true;
}

void Form::allowCloseBox()
{
    window_->hasCloseBox = true;
}

void Form::submitOnEnter(Control& field, Button& button)
{
    // Qt has separate codes for the main Return key and the pad's Enter. The button is held by
    // reference and must outlive the field's key handlers.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        field.onKey(key, [&button] { button.press(); });
}

void Form::onOpen(Handler handler)
{
    openHandler_ = std::move(handler);
}

void Form::onShown(Handler handler)
{
    shownHandler_ = std::move(handler);
}

void Form::onActiveAgain(Handler handler)
{
    activeAgainHandler_ = std::move(handler);
}

void Form::onClosed(Handler handler)
{
    closedHandler_ = std::move(handler);
}

void Form::onKey(QKeySequence key, Handler handler)
{
    keyHandlers_.emplace_back(std::move(key), std::move(handler));
}

void Form::onTimer(std::chrono::milliseconds interval, Handler handler)
{
    QTimer& timer = window_->timer;
    timer.stop();
    // Without this the earlier handler would stay connected and run beside the new one.
    timer.disconnect();
    if (interval.count() == 0)
        return;
    QObject::connect(&timer, &QTimer::timeout, [this, handler = std::move(handler)] {
        // A tick that comes while a handler runs or another modal window is in front is dropped,
        // not saved up. The handler runs from a copy, so it may itself call onTimer(), which
        // removes this connection.
        if (runningHandlers_ == 0 && QApplication::activeModalWidget() == window_.get())
            guard(Handler(handler));
    });
    timer.start(interval);
}

void closeAllForms(Desk& desk)
{
    // Set before anything closes, so that a run() called by a handler on its way out returns false
    // at once.
    desk.ending = true;
    // The loop walks a copy, because closing forms can change the list.
    for (Form* form : std::vector(desk.openForms))
        form->close();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        // Form windows were dealt with above; this ends the other visible dialogs, such as
        // messages, as if they had been cancelled.
        if (dialog && dialog->isVisible() && !dynamic_cast<FormWindow*>(dialog))
            dialog->reject();
        else if (window->windowType() == Qt::Popup)
            window->close();
    }
}

} // namespace borvantis
