#include "support/forms/form_check.h"

#include "platform/forms/buttons.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/layout.h"
#include "platform/forms/theme.h"

#include <QAbstractButton>
#include <QHash>
#include <QKeySequence>
#include <QLayout>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace borvantis::test {

namespace {

/// The smallest screen in use, less a window's frame and title bar.
constexpr QSize room{1366 - 16, 768 - 48};

/// Forms that were too large or lacked names when this check came in, with their fault. Mend the form, then remove it
/// here, so that it cannot fall back.
const QSet<QString>& knownShortfalls()
{
    static const QSet<QString> forms{};
    return forms;
}

/// The letter after a single "&", which Qt underlines and answers with Alt.
QChar markedKeyOf(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] != '&')
            return text[at + 1].toUpper();
        ++at;
    }
    return {};
}

/// In view, or on a page at the back, which the user brings forward.
bool reachable(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* part = &widget; part && part != &window; part = part->parentWidget()) {
        const bool backPage = qobject_cast<const QStackedWidget*>(part->parentWidget()) &&
                              qobject_cast<const QTabWidget*>(part->parentWidget()->parentWidget());
        if (part->isHidden() && !backPage)
            return false;
    }
    return true;
}

/// What presses a button from the keyboard: Alt and the letter marked in its caption, or its own shortcut.
QKeySequence keyOf(const QAbstractButton& button)
{
    if (const QChar marked = markedKeyOf(button.text()); !marked.isNull())
        return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(marked.unicode())));
    return button.shortcut();
}

QString nameOf(const QAbstractButton& button)
{
    return button.text().isEmpty() ? button.accessibleName()
                                   : QString(button.text()).remove(QRegularExpression("&(?!&)"));
}

} // namespace

QStringList shortfallsOf(const QWidget& window)
{
    QStringList found;
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (needed.width() > room.width() || needed.height() > room.height())
        found << QString("needs %1 x %2, more than a 1366 x 768 screen holds with its frame")
                     .arg(needed.width())
                     .arg(needed.height());
    QSet<QString> names;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        // A screen reader tells the boxes and buttons apart by their names alone.
        if (widget->focusPolicy() != Qt::NoFocus && !widget->accessibleName().isEmpty() &&
            widget->focusProxy() == nullptr) {
            if (names.contains(widget->accessibleName()))
                found << "two controls are both called \"" + widget->accessibleName() + "\"";
            names.insert(widget->accessibleName());
        }
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const QString text = button ? button->text() : QString();
        if (widget->focusPolicy() != Qt::NoFocus && widget->accessibleName().isEmpty() && text.isEmpty() &&
            widget->focusProxy() == nullptr && widget->isEnabled())
            found << QString("a %1 has no accessible name").arg(widget->metaObject()->className());
        if (button && text.isEmpty() && !button->icon().isNull() && button->toolTip().isEmpty())
            found << "the picture button \"" + button->accessibleName() + "\" has no tooltip";
    }
    // Every button can be pressed from the keyboard, on every page, and no key means two things at once: neither
    // between two buttons, nor between a button and a tick box or a page's tab in view with it.
    struct Keyed {
        QKeySequence key;
        QString name;
        const QWidget* where;
    };
    std::vector<Keyed> keyed;
    const auto add = [&](const QKeySequence& key, const QString& name, const QWidget& where) {
        for (const Keyed& other : keyed) {
            if (other.key == key && showTogether(*other.where, where))
                found << "\"" + other.name + "\" and \"" + name + "\" share the key " +
                             key.toString(QKeySequence::NativeText);
        }
        keyed.push_back({key, name, &where});
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !reachable(*button, window))
            continue;
        const QKeySequence key = keyOf(*button);
        if (!button->property(keyedProperty).toBool()) {
            if (!markedKeyOf(button->text()).isNull())
                add(key, nameOf(*button), *button); // a tick box or an option
            continue;
        }
        const bool captioned = button->property(captionedProperty).toBool();
        if (key.isEmpty()) {
            found << QString(captioned ? "the button \"%1\" has no access key" : "the button \"%1\" has no key")
                         .arg(nameOf(*button));
            continue;
        }
        if (markedKeyOf(button->text()).isNull() && !button->toolTip().isEmpty() &&
            !button->toolTip().contains(key.toString(QKeySequence::NativeText)))
            found << "the tooltip of \"" + nameOf(*button) + "\" does not tell its key";
        add(key, nameOf(*button), *button);
    }
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (bar->window() != &window || !reachable(*bar, window))
            continue;
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (const QChar marked = markedKeyOf(bar->tabText(tab)); !marked.isNull())
                add(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(marked.unicode()))),
                    QString(bar->tabText(tab)).remove(QRegularExpression("&(?!&)")), *bar);
        }
    }
    found.removeDuplicates();
    return found;
}

void checkKeysStay(const QWidget& window)
{
    static QSet<QString> reported;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->property(keyedProperty).toBool())
            continue;
        const QKeySequence key = keyOf(*button);
        const QVariant first = button->property("keyWhenFirstSeen");
        // A form that gives a button a new caption and a key of its own says that the button now does another thing.
        const QVariant rekeyed = button->property(rekeyedProperty);
        if (!first.isValid() || button->property("rekeyedWhenSeen") != rekeyed) {
            button->setProperty("keyWhenFirstSeen", key);
            button->setProperty("rekeyedWhenSeen", rekeyed);
            continue;
        }
        const QKeySequence before = first.value<QKeySequence>();
        const QString problem = "The form " + window.objectName() + ": the key of \"" + nameOf(*button) + "\" ";
        // A caption that came to lack the letter of its key hides the key from the user, who still presses it.
        if (button->property(captionedProperty).toBool() && markedKeyOf(button->text()).isNull() && !key.isEmpty() &&
            button->isVisible() && !reported.contains(problem + "hidden")) {
            reported.insert(problem + "hidden");
            ADD_FAILURE() << (problem + "is not shown in its caption").toStdString();
        }
        if (before != key && !reported.contains(problem)) {
            reported.insert(problem);
            ADD_FAILURE() << (problem + "changed from " + before.toString(QKeySequence::NativeText) + " to " +
                              key.toString(QKeySequence::NativeText))
                                 .toStdString();
        }
    }
}

void checkKeysAcrossOpenings(const Form& form)
{
    // The keys that each form's buttons had when it was last met, whoever's row it was opened for: a key taken from
    // a caption that names the row would differ from one opening to the next, though each opening keeps its own.
    static QHash<QString, QKeySequence> keys;
    static QSet<QString> reported;
    QWidget& window = *form.window();
    if (window.property("keysComparedWithOpeningBefore").isValid())
        return; // a change within one opening is checkKeysStay()'s
    window.setProperty("keysComparedWithOpeningBefore", true);
    QHash<QString, int> seen;
    for (const Control* control : form.controls()) {
        const auto* button = dynamic_cast<const Button*>(control);
        const auto* widget = button ? qobject_cast<const QAbstractButton*>(button->widget()) : nullptr;
        if (!widget || !widget->property(keyedProperty).toBool() || widget->property(rekeyedProperty).toInt() > 0)
            continue;
        const QString fixed = button->fixedCaption();
        const QString place = form.name() + '\n' + fixed + '\n' + QString::number(seen[fixed]++);
        const QKeySequence key = keyOf(*widget);
        const auto before = keys.constFind(place);
        if (before == keys.cend()) {
            keys.insert(place, key);
        } else if (*before != key && !reported.contains(place)) {
            reported.insert(place);
            ADD_FAILURE() << ("The form " + form.name() + ": the key of \"" + nameOf(*widget) + "\" is " +
                              key.toString(QKeySequence::NativeText) + " where it was " +
                              before->toString(QKeySequence::NativeText) + " when the form was opened before")
                                 .toStdString();
        }
    }
}

void checkForm(const QWidget& window)
{
    static QSet<QString> checked;
    const QString name = window.objectName();
    if (checked.contains(name))
        return;
    checked.insert(name);
    const QStringList shortfalls = shortfallsOf(window);
    if (shortfalls.isEmpty())
        return;
    const std::string report = "The form " + name.toStdString() + ": " + shortfalls.join("; ").toStdString();
    if (knownShortfalls().contains(name))
        std::fprintf(stderr, "Known shortfall, still to mend. %s\n", report.c_str());
    else
        ADD_FAILURE() << report;
}

namespace {

/// The part of the form that a box belongs to: the window or the page it stands on, and the item of that one's
/// layout that holds it, as the row of the comments and quantities under a list.
using Group = std::pair<const QWidget*, int>;

bool holds(QLayoutItem& item, const QWidget& widget)
{
    if (QWidget* own = item.widget())
        return own == &widget || own->isAncestorOf(&widget);
    if (QLayout* layout = item.layout()) {
        for (int place = 0; place < layout->count(); ++place)
            if (holds(*layout->itemAt(place), widget))
                return true;
    }
    return false;
}

std::optional<Group> groupOf(const Control& control, const QWidget& window)
{
    const QWidget* container = control.widget();
    while (container != &window && container->parentWidget() &&
           !(qobject_cast<const QStackedWidget*>(container->parentWidget()) &&
             qobject_cast<const QTabWidget*>(container->parentWidget()->parentWidget())))
        container = container->parentWidget();
    QLayout* layout = container->layout();
    while (layout && layout->count() == 1 && layout->itemAt(0)->layout())
        layout = layout->itemAt(0)->layout();
    for (int place = 0; layout && place < layout->count(); ++place)
        if (holds(*layout->itemAt(place), *control.widget()))
            return Group{container, place};
    return std::nullopt;
}

bool stopsTab(const Control& control)
{
    return control.isTabStop() && control.isVisible() && control.isEnabled() &&
           (control.focusWidget()->focusPolicy() & Qt::TabFocus);
}

bool isBox(const Control& control)
{
    return dynamic_cast<const Field*>(&control) && stopsTab(control);
}

} // namespace

QStringList tabShortfallsOf(const Form& form, const Control* from)
{
    QStringList found;
    const QWidget& window = *form.window();
    const std::vector<Control*>& order = form.controls();
    std::vector<std::optional<Group>> groups;
    for (const Control* control : order)
        groups.push_back(isBox(*control) || dynamic_cast<const Button*>(control) ? groupOf(*control, window)
                                                                                 : std::nullopt);
    const auto count = std::ssize(order);
    for (qsizetype start = 0; start < count; ++start) {
        if (!isBox(*order[start]) || (from && order[start] != from) || !groups[start])
            continue;
        // Tab from here meets every other box of its group before a button from elsewhere.
        std::vector<const Control*> met{order[start]};
        for (qsizetype step = 1; step < count; ++step) {
            const qsizetype place = (start + step) % count;
            const Control& next = *order[place];
            if (!stopsTab(next))
                continue;
            if (dynamic_cast<const Button*>(&next) && groups[place] != groups[start]) {
                for (qsizetype other = 0; other < count; ++other) {
                    if (groups[other] == groups[start] && isBox(*order[other]) &&
                        std::ranges::find(met, order[other]) == met.end())
                        found << "Tab from \"" + order[start]->name() + "\" reaches \"" + next.name() + "\" before \"" +
                                     order[other]->name() + '"';
                }
                break;
            }
            met.push_back(&next);
        }
        if (!from) // on the form as it first shows, from the first box of each group
            for (qsizetype later = start + 1; later < count; ++later)
                if (groups[later] == groups[start])
                    groups[later].reset();
    }
    found.removeDuplicates();
    return found;
}

void checkTabOrder(const Form& form)
{
    static QSet<QString> reported;
    const auto [sent, times] = form.focusSent();
    QWidget& window = *form.window();
    const bool newlySent = window.property("timesFocusSentSeen") != QVariant(times);
    window.setProperty("timesFocusSentSeen", times);
    // The groups with a box that may be typed in; a group that opens for typing, as a line's quantities when Edit
    // is pressed, is where the user starts to Tab from the box the form chose.
    QStringList open;
    for (const Control* control : form.controls())
        if (const auto group = isBox(*control) ? groupOf(*control, window) : std::nullopt)
            open << QString::number(reinterpret_cast<quintptr>(group->first)) + ':' + QString::number(group->second);
    const bool metBefore = window.property("groupsOpenBefore").isValid();
    const QStringList openBefore = window.property("groupsOpenBefore").toStringList();
    window.setProperty("groupsOpenBefore", open);
    const bool first = !reported.contains(form.name() + "#met");
    reported.insert(form.name() + "#met");
    QStringList found;
    if (first)
        found << tabShortfallsOf(form, nullptr);
    const auto sentGroup = sent && isBox(*sent) ? groupOf(*sent, window) : std::nullopt;
    const bool opened = sentGroup && metBefore &&
                        !openBefore.contains(QString::number(reinterpret_cast<quintptr>(sentGroup->first)) + ':' +
                                             QString::number(sentGroup->second));
    if (newlySent && opened && form.focused() == sent)
        found << tabShortfallsOf(form, sent);
    for (const QString& line : found) {
        const QString report = "The form " + form.name() + ": " + line;
        if (!reported.contains(report)) {
            reported.insert(report);
            ADD_FAILURE() << report.toStdString();
        }
    }
}

} // namespace borvantis::test
