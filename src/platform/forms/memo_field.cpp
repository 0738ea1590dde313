/*
 * Provides a form's multi-line text field: an edit box and the link between it and a bound value.
 * Text coming in by key, input method or paste runs through vet, which the constructor points at
 * vetted(). After a change, edited() stores the text through the binding and remembers in known_
 * what the binding gives back. refresh() goes the other way, refilling the box when the bound
 * value differs from known_, with showing_ set so that the refill is not stored again.
 */
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace borvantis {
namespace {

class MemoBox : public QPlainTextEdit {
public:
    /// Makes typed or pasted text fit to go in.
    std::function<QString(QString)> vet;
    int lines = 4;
    int focusedLines = 0;

    QSize sizeHint() const override { return {360, heightOf(hasFocus() ? std::max(lines, focusedLines) : lines)}; }
    bool keepsLines = false;

    QSize minimumSizeHint() const override { return {120, heightOf(keepsLines ? lines : std::min(lines, 2))}; }

protected:
    bool event(QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::ReadOnlyChange ||
            type == QEvent::Polish) {
            QPalette colours = palette();
            const bool yellow = hasFocus() && !property(plainFocusProperty).toBool();
            // Read-only wins over focus, so a memo that is only shown does not turn yellow when
            // the cursor enters it.
            const QColor base = isReadOnly() ? paper::shown : yellow ? paper::focused : paper::entry;
            colours.setColor(QPalette::Active, QPalette::Base, base);
            colours.setColor(QPalette::Inactive, QPalette::Base, base);
            setPalette(colours);
            // The size hint depends on the focus, so the layout has to ask for it again or a
            // growing memo would keep its old height.
            updateGeometry();
        }
        return QPlainTextEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* key) override
    {
        // Keys without printable text, such as arrows and Backspace, have nothing to vet and go
        // straight to the base class.
        if (key->text().isEmpty() || !key->text().front().isPrint())
            return QPlainTextEdit::keyPressEvent(key);
        QKeyEvent vetted(key->type(), key->key(), key->modifiers(), vet(key->text()));
        QPlainTextEdit::keyPressEvent(&vetted);
    }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        event->setCommitString(vet(event->commitString()), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override { insertPlainText(vet(source->text())); }

private:
    int heightOf(int count) const { return count * fontMetrics().lineSpacing() + 11; }
};

MemoBox& memoBox(QWidget* editor)
{
    return *static_cast<MemoBox*>(editor);
}

} // namespace

// The base class is initialised first, so text.member is read before text is moved from. limit_
// reads binding_.width, so binding_ must be declared ahead of limit_.
MemoField::MemoField(const QString& label, TextBinding text, Style style, int lines)
    : Field(new MemoBox, label, text.member, style), binding_(std::move(text)), limit_(binding_.width)
{
    memoBox(editor()).lines = lines;
    memoBox(editor()).vet = [this](const QString& typed) { return vetted(typed); };
    box()->document()->setDocumentMargin(3);
    box()->setAcceptDrops(false);
    widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    offerShortcutMenu(box());
    QObject::connect(box(), &QPlainTextEdit::textChanged, [this] { edited(); });
}

QPlainTextEdit* MemoField::box() const
{
    return static_cast<QPlainTextEdit*>(editor());
}

MemoField& MemoField::spellChecked(const QString& subject)
{
    const QString caption = "Checking Spelling in '" + (subject.isEmpty() ? name() : subject) + "'";
    withButtonBesideF7("spelling", "Check Spelling", [this, caption] { spellCheck(binding_, caption); });
    return *this;
}

MemoField& MemoField::growsTo(int lines)
{
    memoBox(editor()).focusedLines = lines;
    // Maximum makes the size hint the upper bound, so the memo is as tall as its lines ask and
    // does not fill spare room.
    widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return *this;
}

// Call it after growsTo(), which sets the outer widget's horizontal policy to Expanding again.
// With digits 7 pixels wide, 20 characters give 140 + 18 + 16 = 174 pixels.
MemoField& MemoField::keepsToWidth(int characters)
{
    widget()->setSizePolicy(QSizePolicy::Preferred, widget()->sizePolicy().verticalPolicy());
    editor()->setSizePolicy(QSizePolicy::Fixed, editor()->sizePolicy().verticalPolicy());
    editor()->setFixedWidth(metrics::boxWidth(editor()->fontMetrics(), characters));
    return *this;
}

MemoField& MemoField::keepsItsLines()
{
    memoBox(editor()).keepsLines = true;
    return *this;
}

MemoField& MemoField::showsLastLine()
{
    showsLastLine_ = true;
    return *this;
}

// The position waits for the next refresh(), which uses it once.
MemoField& MemoField::placeCursor(int position)
{
    cursorWanted_ = position;
    return *this;
}

QString MemoField::vetted(QString typed) const
{
    typed.replace("\r\n", "\n");
    // A character that the tables cannot hold is refused here, as in a line field, never stored as another.
    if (binding_.codePageOnly && !inCodePage(typed)) {
        QApplication::beep();
        return {};
    }
    if (limit_ > 0) {
        // Selected text is about to be replaced, so its length counts as room. With a limit of 10,
        // 8 characters known and 3 selected, 5 more fit. A value already over the limit gives a
        // negative room, taken as 0.
        const auto room = limit_ - known_.value_or(QString()).size() + box()->textCursor().selectedText().size();
        typed.truncate(std::max<qsizetype>(room, 0));
    }
    return has(upperCase) ? upperCased(typed) : typed;
}

void MemoField::edited()
{
    if (showing_)
        return;
    changed([this] {
        QString text = box()->document()->toRawText();
        binding_.set(text.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n"));
        // Reading the value back lets refresh() find no difference after typing; a refill would
        // send the cursor to the start and drop the undo history.
        known_ = binding_.get();
    });
}

void MemoField::refresh()
{
    // While known_ holds nothing, even an empty value counts as different and is shown.
    if (const QString value = binding_.get(); value != known_) {
        known_ = value;
        const QScopedValueRollback showing(showing_, true);
        box()->setPlainText(value);
        if (showsLastLine_) {
            box()->moveCursor(QTextCursor::End);
            box()->ensureCursorVisible();
        }
    }
    if (const auto position = std::exchange(cursorWanted_, std::nullopt)) {
        QTextCursor cursor = box()->textCursor();
        // The character count includes the closing paragraph mark, so "abc" counts 4 and its last
        // position is 3; a wish for 10 ends there.
        cursor.setPosition(std::clamp(*position, 0, static_cast<int>(box()->document()->characterCount()) - 1));
        box()->setTextCursor(cursor);
    }
}

void MemoField::entered()
{
    box()->setOverwriteMode(!desk().insertMode);
}

bool MemoField::keyPressed(const QKeyEvent& key)
{
    const bool isEnter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if ((isEnter || key.key() == Qt::Key_F8) && !isReadOnly()) {
        // This insertion goes past the box's own key handling, so the text is vetted here.
        box()->insertPlainText(vetted(isEnter ? "\n" : todayAsText()));
        box()->ensureCursorVisible();
        return true;
    }
    box()->setOverwriteMode(!desk().insertMode);
    return Field::keyPressed(key);
}

void MemoField::spellCheckShortcut()
{
    spellCheck(binding_, "Checking Spelling '" + name() + "'");
}

} // namespace borvantis
