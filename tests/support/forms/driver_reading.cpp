// What the user reads on the screen.

#include "platform/forms/form.h"
#include "platform/forms/form_window.h"
#include "platform/forms/metrics.h"
#include "support/forms/program.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace borvantis::test {

namespace {

// Asked and shown names both pass through here before they are compared, so " Date: " finds
// "Date". Only one colon goes: "Total::" becomes "Total:". Blanks inside the name count.
QString bare(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.endsWith(':') ? trimmed.chopped(1).trimmed() : trimmed;
}

QString valueOf(const QWidget& widget)
{
    // A button that cannot be checked reads as its caption, with any "&" still in it.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return !button->isCheckable() ? button->text() : button->isChecked() ? "true" : "false";
    // Reading by property serves widget classes that share no base with a text. The first property
    // that exists decides, even if its text is empty.
    for (const char* property : {"currentText", "plainText", "text"}) {
        if (widget.property(property).isValid())
            return widget.property(property).toString();
    }
    return {};
}

/// Controls first, in their order; then the buttons that are no controls: options, and a message's answers.
QList<QWidget*> widgetsNamed(const QString& name, const QWidget* window, const Form* form)
{
    QList<QWidget*> found;
    for (const Control* control : form ? form->controls() : std::vector<Control*>()) {
        // The focus widget is listed, not the control's outer widget, because Driver::control()
        // finds its way back by comparing focus widgets.
        if (control->widget()->isVisible() && bare(control->name()) == bare(name))
            found << control->focusWidget();
    }
    for (QAbstractButton* button : window ? window->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
        const QString own = button->accessibleName().isEmpty() ? button->text().remove('&') : button->accessibleName();
        // findChildren() also descends into dialogs owned by this window, so the window is
        // compared too. A button already listed as a control must not count twice, or "#2" would
        // pick the wrong one.
        if (button->isVisible() && button->window() == window && bare(own) == bare(name) && !found.contains(button))
            found << button;
    }
    return found;
}

QWidget* findWidget(const QString& name, const QWidget* window, const Form* form)
{
    // "Date#2" gives 2, so "Date" is looked up and index 1 taken. Without a number above zero
    // after the last "#", the whole name is looked up and the first match taken. A number past the
    // last match gives null.
    const int nth = name.contains('#') ? name.section('#', -1).toInt() : 0;
    return widgetsNamed(nth > 0 ? name.section('#', 0, -2) : name, window, form).value(std::max(nth - 1, 0));
}

} // namespace

bool Driver::finished() const
{
    return program_->finished();
}

QWidget* Driver::window() const
{
    return finished() ? nullptr : frontDialog();
}

Form* Driver::form() const
{
    const auto* front = dynamic_cast<FormWindow*>(window());
    return front ? &front->form() : nullptr;
}

QWidget& Driver::widget(const QString& name) const
{
    QWidget* found = findWidget(name, window(), form());
    if (!found)
        fail("Nothing on view is named \"" + name + '"');
    return *found;
}

Control& Driver::control(const QString& name) const
{
    const QWidget& found = widget(name);
    // widgetsNamed() also finds buttons that are no controls, so a widget that was found may still
    // match nothing here.
    for (Control* control : form() ? form()->controls() : std::vector<Control*>()) {
        if (control->focusWidget() == &found)
            return *control;
    }
    fail('"' + name + "\" is no control");
}

QString Driver::value(const QString& name) const
{
    return valueOf(widget(name));
}

bool Driver::isEnabled(const QString& name) const
{
    return widget(name).isEnabled();
}

bool Driver::has(const QString& name) const
{
    return findWidget(name, window(), form()) != nullptr;
}

bool Driver::sees(const QString& text) const
{
    return window() && std::ranges::any_of(window()->findChildren<QWidget*>(), [&](const QWidget* widget) {
               return widget->isVisible() &&
                      (valueOf(*widget).contains(text) || widget->accessibleName().contains(text));
           });
}

bool Driver::standsJustBefore(const QString& left, const QString& right) const
{
    const auto placeOf = [this](const QString& name) {
        // The two may have different parents, so both places are put into the window's
        // coordinates.
        const QWidget& shown = widget(name);
        return QRect(shown.mapTo(window(), QPoint()), shown.size());
    };
    const QRect first = placeOf(left);
    const QRect second = placeOf(right);
    // QRect::right() is the last pixel inside: a left one at 10, 20 wide, ends at 29, and a right
    // one at 34 leaves 4 between. An overlap comes out negative and is refused.
    const int between = second.left() - first.right() - 1;
    return first.top() < second.bottom() && second.top() < first.bottom() && between >= 0 &&
           between <= metrics::wideGap;
}

QString Driver::focused() const
{
    return form() && form()->focused() ? bare(form()->focused()->name()) : QString();
}

QString Driver::caption() const
{
    return window() ? window()->windowTitle() : QString();
}

QString Driver::message() const
{
    return window() && window()->objectName() == "Message" ? textOfMessage(*window()) : QString();
}

QString Driver::messageIcon() const
{
    if (message().isEmpty())
        return {};
    const auto* picture = window()->findChild<QLabel*>("icon");
    return picture ? picture->accessibleName() : QString();
}

QString Driver::describe() const
{
    QStringList lines;
    // Going from the front window up through its parents and prepending puts the outermost first
    // and the front one last.
    for (const QWidget* open = window(); open; open = open->parentWidget())
        lines.prepend(open->objectName() + " \"" + open->windowTitle() + '"');
    if (!message().isEmpty())
        lines << "  " + message();
    for (const Control* control : form() ? form()->controls() : std::vector<Control*>()) {
        if (control->widget()->isVisible())
            lines << (control->hasFocus() ? "> " : "  ") + control->name() + ": " + valueOf(*control->focusWidget());
    }
    return lines.isEmpty() ? "No window is open." : lines.join('\n');
}

void Driver::screenshot(const QString& folder)
{
    screenshot(folder, window()->objectName());
}

void Driver::screenshot(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString stem = folder + '/' + name;
    window()->grab().save(stem + ".png");
    auto* pages = window()->findChild<QTabWidget*>();
    const int front = pages ? pages->currentIndex() : 0;
    for (int page = 0; pages && page < pages->count(); ++page) {
        // The blocker lasts for one round, so it covers both the turn to this page and the turn
        // back.
        const QSignalBlocker unnoticed(pages);
        pages->setCurrentIndex(page);
        // The form's own handler stays unheard, but what shows with each page must follow it into the picture.
        if (form())
            form()->refresh();
        // The front page is already saved under the plain name. A "/" in a tab's caption would be
        // taken for a folder.
        if (page != front)
            window()->grab().save(stem + '-' + pages->tabText(page).remove('/').remove('&') + ".png");
        pages->setCurrentIndex(front);
    }
    // The last refresh in the loop was made for another page, so the form is refreshed once more
    // for the front one.
    if (pages && form())
        form()->refresh();
}

void Driver::fail(const QString& reason) const
{
    // describe() does not look anything up through widget(), which itself ends here when a name is
    // missing.
    throw DriverError((reason + "\nOn the screen:\n" + describe()).toStdString());
}

} // namespace borvantis::test
