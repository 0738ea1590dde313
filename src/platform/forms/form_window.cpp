#include "platform/forms/form_window.h"

#include "platform/forms/buttons.h"
#include "platform/forms/choices.h"
#include "platform/forms/form.h"
#include "platform/forms/layout.h"
#include "platform/forms/user_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

namespace borvantis {
namespace {

const Handler* handlerFor(const QKeyEvent& key, const std::vector<std::pair<QKeySequence, Handler>>& handlers)
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const auto found = std::ranges::find(handlers, pressed, [](const auto& entry) { return entry.first; });
    return found == handlers.end() ? nullptr : &found->second;
}

bool clickGivesFocus(const QWidget* clicked, const QWidget* outermost)
{
    for (; clicked && clicked != outermost->parentWidget(); clicked = clicked->parentWidget()) {
        if (clicked->isEnabled() && (clicked->focusPolicy() & Qt::ClickFocus))
            return true;
    }
    return false;
}

} // namespace

FormWindow::FormWindow(Form& form) : form_(form)
{
    // A focus that Qt moved by itself is vetted as soon as Qt has finished moving it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && form_.controlOf(now) != form_.current_)
            QTimer::singleShot(0, this, [this] { form_.settleFocus(); });
    });
}

void FormWindow::present()
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, hasCloseBox);
    flags.setFlag(Qt::WindowMaximizeButtonHint, fillsScreen);
    // Modal to the forms behind it, but not to the main window, whose menu bar and close box must work throughout.
    const std::vector<Form*>& behindForms = form_.desk().openForms;
    QWidget* behind = behindForms.empty() ? nullptr : behindForms.back()->window();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != form_.desk().mainWindow)
        behind = modal;
    setParent(behind, flags);
    setWindowModality(Qt::WindowModal);
    fitScreen();

    std::vector<Form*>& openForms = form_.desk().openForms;
    openForms.push_back(&form_);
    qApp->installEventFilter(this);
    // The form starts in the step that opened it, which has read most of what its first control needs already.
    QTimer::singleShot(0, this, [this, carried = std::make_shared<StepCarriedOver>()]() mutable {
        carried.reset();
        form_.start();
    });
    exec();
    qApp->removeEventFilter(this);
    std::erase(openForms, &form_);

    setParent(nullptr, flags);
    if (QWidget* next = behind ? behind : form_.desk().mainWindow)
        next->activateWindow();
}

void FormWindow::fitScreen()
{
    const QSize room = screen()->availableSize() - QSize(16, 48); // the frame and the title bar
    QSize wanted = fillsScreen ? (screen()->availableSize() * 0.94).expandedTo(sizeHint()) : sizeHint();
    wanted.setWidth(std::max(wanted.width(), fontMetrics().horizontalAdvance(windowTitle()) + 140));
    wanted = wanted.boundedTo(room);
    if (!fillsScreen && layout() && layout()->hasHeightForWidth())
        wanted.setHeight(std::min(layout()->totalHeightForWidth(wanted.width()), room.height()));
    resize(wanted);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched != (focusWidget() ? focusWidget() : this) || offeringKey_)
            return false;
        // Qt may have moved the focus by itself, as when a window comes to the front; its own note of that is
        // dealt with a moment later, by which time a fast typist's next keys are already in the box. The form
        // follows the focus before the key counts, or the box, entered late, would select what they typed and the
        // key after would replace it. A box that will not let go keeps the key from the one it was not meant for.
        if (Control* holder = form_.controlOf(focusWidget()); holder && holder != form_.current_) {
            form_.settleFocus();
            if (form_.current_ != holder)
                return true;
        }
        return takesKey(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return watched == windowHandle() && !QApplication::activePopupWidget() &&
               takesClick(*static_cast<QMouseEvent*>(event));
    case QEvent::Shortcut: return takesShortcut(watched);
    case QEvent::WindowBlocked: timesBlocked_ += watched == this; return false;
    default: return false;
    }
}

bool FormWindow::turnsPages(const QKeyEvent& key)
{
    // Ctrl+Tab and Ctrl+PgDn turn a form's pages wherever the focus is, so that every page is reached without a mouse.
    const auto modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier)
        return false;
    const bool shifted = key.modifiers().testFlag(Qt::ShiftModifier);
    bool forwards = true;
    switch (key.key()) {
    case Qt::Key_Tab: forwards = !shifted; break;
    case Qt::Key_Backtab: forwards = false; break;
    case Qt::Key_PageDown: break;
    case Qt::Key_PageUp: forwards = false; break;
    default: return false;
    }
    for (Control* control : form_.controls_) {
        if (auto* pages = dynamic_cast<Pages*>(control)) {
            bool turned = false;
            form_.guard([&] { turned = pages->turn(forwards); });
            if (turned)
                return true;
        }
    }
    return false;
}

bool FormWindow::takesKey(const QKeyEvent& key)
{
    Control* control = form_.current_;
    const Handler* handler = control ? handlerFor(key, control->keyHandlers_) : nullptr;
    if (handler || (handler = handlerFor(key, form_.keyHandlers_))) {
        form_.guard(Handler(*handler));
        return true;
    }
    if (control) {
        // A control may hand the key on to its own widget, and must not be offered it twice.
        const QScopedValueRollback offering(offeringKey_, true);
        bool used = true;
        if (!form_.attempt([&] { used = control->keyPressed(key); }) || used)
            return true;
    }
    if (turnsPages(key))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: form_.tab(!key.modifiers().testFlag(Qt::ShiftModifier)); return true;
    case Qt::Key_Backtab: form_.tab(false); return true;
    case Qt::Key_Escape:
        if (!key.isAutoRepeat()) // held down, it would close form after form
            pressEscape();
        return true;
    default: return false;
    }
}

bool FormWindow::takesShortcut(QObject* watched)
{
    // Qt would give the button the focus and click it a moment later, by which time a leave handler that kept the
    // focus has been forgotten. Pressed here, it leaves the field first and stops if the field says no.
    auto* widget = qobject_cast<QWidget*>(watched);
    Control* control = widget && widget->window() == this ? form_.controlOf(widget) : nullptr;
    if (auto* button = dynamic_cast<Button*>(control); button && button->widget() == widget) {
        button->press();
        return true;
    }
    // Likewise a tick box: its key leaves the field that has the focus first, and ticks nothing if it stays.
    if (auto* box = qobject_cast<QCheckBox*>(widget); box && dynamic_cast<TickField*>(control)) {
        if (control->isEnabled() && form_.moveFocusTo(*control))
            box->click();
        return true;
    }
    return false;
}

bool FormWindow::takesClick(const QMouseEvent& click)
{
    QWidget* clicked = childAt(click.position().toPoint());
    Control* control = form_.controlOf(clicked);
    if (!control || control == form_.current_ || !clickGivesFocus(clicked, control->widget()))
        return false;
    const int blockedBefore = timesBlocked_;
    if (!form_.moveFocusTo(*control))
        return true;
    // After a question the button is no longer down. And a first click in a box must not undo its selection,
    // unless the box selects nothing on entry: then the click places the cursor.
    const auto* line = dynamic_cast<const LineField*>(control);
    return timesBlocked_ != blockedBefore || (qobject_cast<QLineEdit*>(clicked) && click.button() == Qt::LeftButton &&
                                              !(line && !line->selectsOnEntry()));
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!hasCloseBox)
        return;
    if (form_.escapeButton_)
        pressEscape();
    else if (form_.leaveCurrent())
        form_.close();
}

void FormWindow::pressEscape()
{
    const QScopedValueRollback byEscape(form_.leavingByEscape_, true);
    if (form_.escapeButton_)
        form_.escapeButton_->press();
}

int runDialog(Desk& desk, QDialog& dialog)
{
    if (desk.ending)
        return QDialog::Rejected;
    if (!desk.openForms.empty())
        desk.openForms.back()->refresh();
    const int result = dialog.exec();
    if (QWidget* behind = frontWindow(desk))
        behind->activateWindow();
    return result;
}

} // namespace borvantis
