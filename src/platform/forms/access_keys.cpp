// Everything on a form can be pressed from the keyboard: a button, tick box or page that was given no access key gets
// the first letter of its caption, or failing that of a later word, or any letter of it, that nothing else in view
// with it uses. A button's key comes from the caption it was declared with, the words that stay whatever a caption
// that names a row comes to say, so that a key never changes its meaning from one row to the next. Things on
// different pages of one set of pages never show together, and may share a key.

#include "platform/forms/buttons.h"
#include "platform/forms/choices.h"
#include "platform/forms/form.h"
#include "platform/forms/form_window.h"
#include "platform/forms/layout.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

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

/// The letter of Alt and a letter, or nothing.
QChar altLetter(const QKeySequence& key)
{
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier || key[0].key() >= 128)
        return {};
    return QChar(key[0].key()).toUpper();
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

class KeysInUse {
public:
    void take(QChar key, const QWidget* where)
    {
        if (!key.isNull())
            taken_.emplace_back(key, where);
    }

    /// The first letter of the caption that nothing shown with it uses, or 0.
    char choose(const QString& caption, const QWidget* where)
    {
        for (const QChar letter : candidates(caption)) {
            if (letter.unicode() >= 128 || !isFree(letter, where))
                continue;
            take(letter, where);
            return static_cast<char>(letter.unicode());
        }
        return 0;
    }

private:
    bool isFree(QChar letter, const QWidget* where) const
    {
        return std::ranges::none_of(
            taken_, [&](const auto& used) { return used.first == letter && showTogether(*used.second, *where); });
    }

    std::vector<std::pair<QChar, const QWidget*>> taken_;
};

/// A page whose every letter is taken is turned to with Alt and a figure, which its tab's tooltip tells.
void Form::digitForPage(KeysInUse& keys, Pages& pages, int page)
{
    const char digit = keys.choose("1 2 3 4 5 6 7 8 9", pages.widget());
    if (digit == 0)
        return;
    const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(digit)));
    keyHandlers_.emplace_back(key, [&pages, page] {
        if (pages.isEnabled() && pages.isVisible() && pages.tabs()->isTabEnabled(page))
            pages.setCurrent(page);
    });
    pages.tabs()->setTabToolTip(page, key.toString(QKeySequence::NativeText));
}

void Form::giveAccessKeys()
{
    KeysInUse keys;
    for (const auto& [key, handler] : keyHandlers_)
        keys.take(altLetter(key), window_.get());
    for (const QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        const QChar marked = markedKey(button->text());
        keys.take(marked.isNull() ? altLetter(button->shortcut()) : marked, button);
    }
    for (const QTabBar* bar : window_->findChildren<QTabBar*>())
        for (int tab = 0; tab < bar->count(); ++tab)
            keys.take(markedKey(bar->tabText(tab)), bar);

    // Captioned buttons first, then tick boxes and pages, then pictures, so that a caption keeps the letter it reads
    // best by.
    const auto keyless = [](const Button& button) { return button.accessKey() == 0 && button.takesAKey(); };
    for (Control* control : controls_) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button || !keyless(*button) || !button->showsCaption())
            continue;
        const QString fixed = button->fixedCaption().trimmed().isEmpty() ? button->name() : button->fixedCaption();
        if (const char key = keys.choose(fixed, button->widget()))
            button->giveAccessKey(key);
    }
    for (Control* control : controls_) {
        if (auto* box = dynamic_cast<TickField*>(control); box && box->accessKey() == 0) {
            const char letter = keys.choose(box->fixedCaption(), box->widget());
            if (const char key = letter ? letter : keys.choose("1 2 3 4 5 6 7 8 9", box->widget()))
                box->giveAccessKey(key);
        }
        if (auto* pages = dynamic_cast<Pages*>(control)) {
            for (std::size_t page = 0; page < pages->pages_.size(); ++page) {
                Page& shown = pages->pages_[page];
                if (shown.key != 0 || shown.title.isEmpty())
                    continue;
                shown.key = keys.choose(shown.title, pages->widget());
                pages->setPageTitle(static_cast<int>(page), shown.title);
                if (shown.key == 0)
                    digitForPage(keys, *pages, static_cast<int>(page));
            }
        }
    }
    for (Control* control : controls_) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button || !keyless(*button) || button->showsCaption())
            continue;
        // A picture among many buttons may find every letter of its tooltip taken: a figure, told in its tooltip,
        // still presses it.
        const char letter = keys.choose(button->name(), button->widget());
        if (const char key = letter ? letter : keys.choose("1 2 3 4 5 6 7 8 9", button->widget()))
            button->giveAccessKey(key);
    }
}

} // namespace borvantis
