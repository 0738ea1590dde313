/*
 * Entry boxes tied to a value of the program. A keystroke goes through the Vetter to admits(),
 * which may refuse or rewrite it; text that passes reaches store() through textChanged, and
 * refresh() brings the value back to the box. known_ holds the value last read or stored, so
 * refresh() leaves a half-typed text alone until the value differs; resetting it makes the next
 * refresh() rewrite the text in its full form. showing_ marks text set by the program, which is
 * neither vetted nor stored. Spinner leaves the editing to QSpinBox.
 */
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/theme.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QValidator>

namespace borvantis {
namespace {

/// A longer text column gets a box of this many characters that grows with the form.
constexpr int widestBox = 40;

bool consistsOf(const QString& text, QStringView allowed)
{
    return std::ranges::all_of(text, [&](QChar character) { return allowed.contains(character); });
}

/// Nothing but a sign or a point, as on the way to "-.5", is zero.
Decimal amountIn(QString typed)
{
    return Decimal::parse(typed.remove(',').toStdString()).value_or(0);
}

} // namespace

// Answers Acceptable or Invalid, never Intermediate, so whether an unfinished entry will do is
// left to commit(). A change that admits() makes to the text goes into the box.
class LineField::Vetter : public QValidator {
public:
    explicit Vetter(LineField& field) : QValidator(field.line()), field_(field) {}

    State validate(QString& typed, int&) const override
    {
        return field_.showing_ || field_.admits(typed) ? Acceptable : Invalid;
    }

private:
    LineField& field_;
};

LineField::LineField(const QString& label, const void* member, Style style) : Field(new QLineEdit, label, member, style)
{
    line()->setValidator(new Vetter(*this));
    line()->setAcceptDrops(false);
    // A code or number that is stored right-justified in its width stands on the right of its box as well.
    if (has(rightAligned) || has(rightJustified) || has(centredText))
        line()->setAlignment(Qt::AlignVCenter |
                             (has(centredText) && !has(rightAligned) ? Qt::AlignHCenter : Qt::AlignRight));
    offerShortcutMenu(line());
    QObject::connect(line(), &QLineEdit::textChanged, [this] {
        if (!showing_)
            changed([this] { store(text()); });
    });
}

QLineEdit* LineField::line() const
{
    return static_cast<QLineEdit*>(editor());
}

LineField::~LineField()
{
    // A box that still has the focus as its form goes is told that it lost it, and would ask this half-destroyed
    // field whether its text is acceptable.
    delete line()->validator();
}

QString LineField::text() const
{
    return line()->text();
}

void LineField::showText(const QString& shown)
{
    // Setting the same text again would move the cursor and lose the undo history.
    if (shown == text())
        return;
    const QScopedValueRollback showing(showing_, true);
    line()->setText(shown);
    if (!hasFocus())
        line()->setCursorPosition(0);
}

LineField& LineField::noSelectionOnEntry()
{
    selectsOnEntry_ = false;
    return *this;
}

void LineField::entered()
{
    if (!selectsOnEntry_) {
        line()->deselect();
        line()->end(false);
        return;
    }
    // From the end to the start, so that a long text shows its beginning.
    line()->setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
}

bool LineField::keyPressed(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_F8 && !isReadOnly()) {
        line()->insert(todayAsText());
        return true;
    }
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        form()->tab(key.key() == Qt::Key_Down);
        return true;
    }
    // With insert mode off, the next character is selected so that the typed one replaces it; at
    // the end there is none, and the text grows.
    const bool types = !key.text().isEmpty() && key.text().front().isPrint();
    if (types && !desk().insertMode && !line()->hasSelectedText())
        line()->cursorForward(true);
    return Field::keyPressed(key);
}

// A length of 0 means the width of the binding; if that is 0 as well, the text has no limit and
// the box takes the full width. The base class reads text.member before text is moved from.
TextField::TextField(const QString& label, TextBinding text, Style style, int length)
    : LineField(label, text.member, style), binding_(std::move(text)), length_(length ? length : binding_.width)
{
    setWidth(length_ ? std::min(length_, widestBox) : widestBox);
    if (length_ == 0 || length_ > widestBox)
        applyStyle(fullWidth);
}

void TextField::enter(const QString& text)
{
    focus();
    // store() sets known_, so it has to be forgotten afterwards for refresh() to show the new
    // text.
    changed([&] {
        store(text);
        known_.reset();
    });
}

void TextField::refresh()
{
    if (const QString value = binding_.get(); value != known_) {
        known_ = value;
        longestKept_ = withoutTrailingBlanks(value).size();
        showText(has(rightJustified) ? withoutBlanksAround(value) : value);
    }
}

bool TextField::commit()
{
    // store() has padded the value but the box still shows what was typed; forgetting known_ lets
    // refresh() show "00042" for "42" in a zero-padded field of 5.
    if (has(rightJustified) || has(zeroPadded))
        known_.reset();
    return true;
}

bool TextField::admits(QString& typed) const
{
    if (has(upperCase))
        typed = upperCased(typed);
    if ((binding_.codePageOnly && !inCodePage(typed)) || (has(digitsOnly) && !consistsOf(typed, u"0123456789 ")) ||
        (has(leadThenDigits) && !consistsOf(typed.mid(1), u"0123456789 ")))
        return false;
    std::ranges::replace_if(
        typed, [](QChar character) { return character < u' '; }, u' ');

    // A stored value that is over the limit may be edited, but not made longer. A paste gives what fits.
    const qsizetype limit = std::max<qsizetype>(length_, longestKept_);
    if (length_ == 0 || typed.size() <= limit)
        return true;
    // In the middle of a full box an insertion is refused, since cutting the end would lose
    // characters that were there. At the end the excess goes: with a limit of 5, "ABCDEFG" becomes
    // "ABCDE".
    if (line()->cursorPosition() < typed.size())
        return false;
    typed.truncate(limit);
    return true;
}

void TextField::store(const QString& typed)
{
    const QString bare = withoutBlanksAround(typed);
    // An empty entry is not padded with blanks or zeros. With a length of 6, "42" is stored as
    // "000042" if zero-padded, or behind four blanks if right-justified.
    const bool pads = (has(rightJustified) || has(zeroPadded)) && !bare.isEmpty();
    binding_.set(pads ? bare.rightJustified(length_, has(zeroPadded) ? u'0' : u' ') : typed);
    known_ = binding_.get();
}

void TextField::spellCheckShortcut()
{
    spellCheck(binding_, "Checking Spelling '" + name() + "'");
}

PasswordField::PasswordField(const QString& label, TextBinding text, Style style, int length, QChar mask)
    : TextField(label, std::move(text), style, length)
{
    // The entry reads its mask from the style when it is made and when the style changes, so it is told again.
    line()->setProperty(maskProperty, mask);
    QEvent styleChanged(QEvent::StyleChange);
    QCoreApplication::sendEvent(line(), &styleChanged);
    line()->setEchoMode(QLineEdit::Password);
    setWidth(14);
}

// A width of 10 with 2 places leaves 7 whole digits, as the point takes one. A picture overrides
// that: "999,999.99" gives 6 whole digits, 2 places and grouping.
AmountField::AmountField(const QString& label, NumberBinding number, std::string_view picture, Style style)
    : LineField(label, number.member, style | rightAligned),
      binding_(std::move(number)),
      wholeDigits_(binding_.width - (binding_.places ? binding_.places + 1 : 0)),
      places_(binding_.places),
      grouped_(binding_.places > 0)
{
    if (!picture.empty()) {
        const std::string_view whole = picture.substr(0, picture.find('.'));
        wholeDigits_ = static_cast<int>(std::ranges::count(whole, '9'));
        places_ = static_cast<int>(std::ranges::count(picture, '9')) - wholeDigits_;
        grouped_ = picture.find(',') != std::string_view::npos;
    }
    setWidth(wholeDigits_ + places_ + (wholeDigits_ < 6 ? 1 : 0));
}

void AmountField::refresh()
{
    if (const Decimal value = binding_.get(); value != known_) {
        known_ = value;
        showText(has(blankZero) && value.isZero() ? QString()
                 : grouped_                       ? value.toGrouped(places_)
                                                  : value.toText(places_));
    }
}

bool AmountField::commit()
{
    // Lets refresh() rewrite the entry, as "1234.5" to "1,234.50" in a grouped field of 2 places.
    known_.reset();
    return true;
}

bool AmountField::admits(QString& typed) const
{
    static const QRegularExpression amount(R"(^ *(-?[0-9,]*)(?:(\.)([0-9]*))? *$)");
    const auto parts = amount.match(typed);
    // In "-1,234.5" the parts are "-1,234", the point and "5"; a field without places refuses even
    // the point.
    if (!parts.hasMatch() || (places_ == 0 && parts.capturedLength(2) > 0) || parts.capturedLength(3) > places_)
        return false;
    // As in the column, a minus sign takes the place of a digit.
    const auto digits = parts.captured(1).remove(',').size();
    // A stored number longer than the field may be edited: with room for 4 digits and 123456
    // stored, up to 6 are let through.
    return digits <= std::max<qsizetype>(wholeDigits_, known_.value_or(0).toText(0).size());
}

void AmountField::store(const QString& typed)
{
    // A lone "-" stores zero, and reading the value back into known_ keeps refresh() from
    // replacing the sign while it is typed.
    binding_.set(amountIn(typed));
    known_ = binding_.get();
}

// The field writes to the caller's date itself, so the date must outlive it.
DateField::DateField(const QString& label, Date& date, Style style) : LineField(label, &date, style), date_(date)
{
    setWidth(8);
    if (!isReadOnly() && !has(noCalendarButton))
        withButton("calendar", "Calendar", [this] { pick(); });
}

void DateField::refresh()
{
    if (date_ != known_) {
        known_ = date_;
        showText(date_.toText(desk().dateOrder()));
    }
}

bool DateField::commit()
{
    // store() passes over a text that is not a date, so date_ still holds the last one that
    // parsed.
    if (!Date::parse(text(), desk().dateOrder())) {
        waitMessage(desk(), "Invalid Date");
        return false;
    }
    known_.reset();
    return true;
}

bool DateField::admits(QString& typed) const
{
    // Ten characters are enough for 31/12/2024; whether they make a date is left to the parsing.
    return typed.size() <= 10 && consistsOf(typed, u"0123456789/-. ");
}

void DateField::store(const QString& typed)
{
    if (const auto date = Date::parse(typed, desk().dateOrder()))
        known_ = date_ = *date;
}

void DateField::calendarShortcut()
{
    if (!isReadOnly())
        pick();
}

void DateField::pick()
{
    if (const auto chosen = desk().calendarHook ? desk().calendarHook(date_) : std::nullopt) {
        changed([&] {
            date_ = *chosen;
            known_.reset();
        });
    }
}

Spinner::Spinner(const QString& label, NumberBinding number, int lowest, int highest)
    : Field(new QSpinBox, label, number.member, plainStyle), binding_(std::move(number))
{
    box()->setRange(lowest, highest);
    box()->setAlignment(Qt::AlignRight);
    box()->setFocusPolicy(Qt::StrongFocus);
    setWidth(static_cast<int>(QString::number(highest).size()) + 3);
    QObject::connect(box(), &QSpinBox::valueChanged, [this](int value) { changed([&] { binding_.set(value); }); });
}

QSpinBox* Spinner::box() const
{
    return static_cast<QSpinBox*>(editor());
}

void Spinner::refresh()
{
    // setValue() would otherwise write to the binding through valueChanged. A number outside the
    // range shows as the nearest limit and stays as it is stored.
    const QSignalBlocker quiet(box());
    if (const auto value = static_cast<int>(binding_.get().toInt()); value != box()->value())
        box()->setValue(value);
}

void Spinner::entered()
{
    box()->selectAll();
}

} // namespace borvantis
