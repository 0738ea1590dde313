#include "support/forms/form_check.h"

#include "platform/forms/theme.h"

#include <QAbstractButton>
#include <QMap>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>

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
    QMap<QChar, QString> keys;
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
        // Every captioned button can be pressed from the keyboard, and no key means two things at once.
        if (widget->property(captionedProperty).toBool()) {
            const QChar key = markedKeyOf(text);
            if (key.isNull())
                found << "the button \"" + text + "\" has no access key";
            else if (keys.contains(key))
                found << "\"" + keys[key] + "\" and \"" + text + "\" share the access key " + key;
            else
                keys[key] = text;
        }
    }
    found.removeDuplicates();
    return found;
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

} // namespace borvantis::test
