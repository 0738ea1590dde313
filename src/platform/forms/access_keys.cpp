// Every captioned button can be pressed from the keyboard: one that was given no access key gets the first letter
// of its caption, or failing that of a later word, or any letter of it, that no other button, tick box, page or key
// of the form uses.

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"

#include <QAbstractButton>
#include <QTabBar>

#include <set>

namespace borvantis {
namespace {

/// The letter after a single "&" of a widget's text, as withAccessKey() marks it.
QChar markedKey(const QString& text)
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

/// The letters to try, best first: the first of each word, then the rest in their order.
QString candidates(const QString& caption)
{
    QString first;
    QString rest;
    bool atWordStart = true;
    for (const QChar character : caption) {
        if (!character.isLetterOrNumber()) {
            atWordStart = atWordStart || character.isSpace() || character == '/' || character == '-';
            continue;
        }
        (atWordStart ? first : rest) += character.toUpper();
        atWordStart = false;
    }
    return first + rest;
}

} // namespace

void Form::giveAccessKeys()
{
    std::set<QChar> used;
    for (const auto& [key, handler] : keyHandlers_) {
        const QKeyCombination combination = key[0];
        if (key.count() == 1 && combination.keyboardModifiers() == Qt::AltModifier)
            used.insert(QChar(combination.key()).toUpper());
    }
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>())
        if (const QChar key = markedKey(button->text()); !key.isNull())
            used.insert(key);
    for (const QTabBar* bar : window_->findChildren<QTabBar*>())
        for (int tab = 0; tab < bar->count(); ++tab)
            if (const QChar key = markedKey(bar->tabText(tab)); !key.isNull())
                used.insert(key);

    for (Control* control : controls_) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button || button->accessKey() != 0 || !button->showsCaption())
            continue;
        for (const QChar letter : candidates(button->name())) {
            if (letter.unicode() < 128 && used.insert(letter).second) {
                button->giveAccessKey(static_cast<char>(letter.unicode()));
                break;
            }
        }
    }
}

} // namespace borvantis
