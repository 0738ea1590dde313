// The one shortcut menu that a right click opens on any text of a form, whether it may be typed in or is only shown.

#include "platform/forms/control.h"
#include "platform/forms/desk.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace borvantis {
namespace {

void deleteSelection(QLineEdit& box)
{
    box.del();
}

void deleteSelection(QPlainTextEdit& box)
{
    box.textCursor().removeSelectedText();
}

bool mayBeCopied(const QLineEdit& box)
{
    return box.echoMode() == QLineEdit::Normal;
}

bool mayBeCopied(const QPlainTextEdit& /*box*/)
{
    return true;
}

/// A masked box offers no Cut or Copy, so that a password cannot be read off the clipboard.
template <class Box>
void addEditEntries(QMenu& menu, Box& box, bool hasSelection)
{
    menu.addAction("&Select All", &box, &Box::selectAll);
    if (mayBeCopied(box)) {
        menu.addAction("Cu&t", &box, &Box::cut)->setEnabled(hasSelection && !box.isReadOnly());
        menu.addAction("&Copy", &box, &Box::copy)->setEnabled(hasSelection);
    }
    menu.addAction("&Paste", &box, &Box::paste)->setEnabled(!box.isReadOnly());
    menu.addAction("Cle&ar", &box, [&box] { deleteSelection(box); })->setEnabled(hasSelection && !box.isReadOnly());
}

/// The selection holds a paragraph mark at each line's end, where the clipboard wants a line end.
void copySelection(const QLabel& text)
{
    QString selected = text.selectedText();
    selected.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
    QGuiApplication::clipboard()->setText(selected);
}

/// A text that is only shown can be selected and copied, and nothing else.
void addEditEntries(QMenu& menu, QLabel& text)
{
    menu.addAction("&Select All", &text, [&text] { text.setSelection(0, static_cast<int>(text.text().size())); });
    menu.addAction("Cu&t")->setEnabled(false);
    menu.addAction("&Copy", &text, [&text] { copySelection(text); })->setEnabled(text.hasSelectedText());
    menu.addAction("&Paste")->setEnabled(false);
    menu.addAction("Cle&ar")->setEnabled(false);
}

} // namespace

void Control::offerShortcutMenu(QWidget* box)
{
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, [this, box](QPoint place) {
        // The click has brought the focus to a box that takes it, unless the field that had it would not let it go.
        if (box->focusPolicy() != Qt::NoFocus && !hasFocus())
            return;
        QMenu menu(box);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            addEditEntries(menu, *line, line->hasSelectedText());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
            addEditEntries(menu, *memo, memo->textCursor().hasSelection());
        else if (auto* text = qobject_cast<QLabel*>(box))
            addEditEntries(menu, *text);
        menu.addSeparator();
        const QAction* calendar = menu.addAction("Ca&lendar");
        // Not "c", which Copy has: two entries under one letter take turns, and neither is chosen.
        const QAction* spelling = menu.addAction("Spellc&heck");

        const QAction* chosen = menu.exec(box->mapToGlobal(place));
        guard([&] {
            if (chosen == calendar && (!desk().calendarAvailableHook || desk().calendarAvailableHook()))
                calendarShortcut();
            else if (chosen == spelling)
                spellCheckShortcut();
        });
    });
}

void Control::lookAtCalendar()
{
    if (desk().calendarHook)
        desk().calendarHook(Date());
}

} // namespace borvantis
