/*
 * These controls let a form's user edit a variable by choosing instead of plain typing: a tick box
 * over a bool, a drop-down over a text binding, and a row or column of radio buttons over a getter
 * and a setter. A choice travels from the Qt signal through changed() into the variable, and
 * refresh() carries the variable back to the widget. The signals connected here are ones that Qt
 * sends for a user's action and not for a value set from code, so refresh() can alter a widget
 * without storing anything.
 */
#include "platform/forms/choices.h"

#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace borvantis {
namespace {

constexpr int valueRole = Qt::UserRole;
constexpr int columnsRole = Qt::UserRole + 1;

/// Draws the lines of a drop-down's list in columns.
class ColumnsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // In pixels, the gap after each column included. addLine() widens the list before it adds a
    // line, as paint() reads it with at(), which throws for a column that has no width.
    std::vector<int> widths;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : QApplication::palette().base());
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        QRect cell = option.rect.adjusted(metrics::gap, 0, 0, 0);
        std::size_t column = 0;
        for (const QString& text : index.data(columnsRole).toStringList()) {
            painter->drawText(cell, Qt::AlignVCenter | Qt::TextSingleLine, text);
            // Only the left edge moves, so a column starts where the widths before it end: with
            // widths of 40 and 90, the second starts 40 to the right of the first and the third
            // 130.
            cell.setLeft(cell.left() + widths.at(column++));
        }
    }
    // The width is left at 0 because fill() sets the list's width on the view itself.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {0, metrics::controlHeight - 2};
    }
};

/// The wheel must not change a value as the pointer passes over it.
class ComboBox : public QComboBox {
protected:
    // An ignored event goes on to the parent widget, so whatever scrolls around the box still can.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

} // namespace

TickField::TickField(const QString& caption, bool& ticked, Style style, char key)
    : Field(new QCheckBox(withAccessKey(caption, key)), caption, &ticked, style | noLabel),
      ticked_(ticked),
      key_(key),
      fixedCaption_(caption)
{
    box()->setFocusPolicy(Qt::TabFocus);
    box()->setMinimumHeight(metrics::controlHeight);
    box()->setProperty(keyedProperty, true); // pressed from the keyboard as a button is
    QObject::connect(box(), &QCheckBox::clicked, [this](bool now) { changed([&] { ticked_ = now; }); });
}

QCheckBox* TickField::box() const
{
    return static_cast<QCheckBox*>(editor());
}

void TickField::setCaption(const QString& caption)
{
    setLabel(caption);
    showKey();
}

void TickField::giveAccessKey(char key)
{
    key_ = key;
    showKey();
}

// The text is set before the shortcut, since setText() replaces a button's shortcut with the one
// marked in the text, or clears it if none is marked.
void TickField::showKey()
{
    const QString caption = withAccessKey(name(), key_, fixedCaption_);
    box()->setText(caption);
    // A box whose every letter is taken answers Alt and a figure, which its tooltip tells, as a picture does.
    const bool marked = caption.count('&') > 2 * name().count('&');
    // A literal "&" is doubled in the text and a marked letter adds one more: "Nuts && &Bolts" has
    // three against one in the name, and 3 > 2 means marked, while "Nuts && Bolts" has two and is
    // not.
    if (key_ == 0 || marked)
        return;
    const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(QChar(key_).toUpper().unicode())));
    box()->setShortcut(key);
    box()->setToolTip(name() + " (" + key.toString(QKeySequence::NativeText) + ')');
}

void TickField::refresh()
{
    box()->setChecked(ticked_);
}

DropDown::DropDown(const QString& label, TextBinding value, std::vector<Choice> choices, Style style)
    : Field(new ComboBox, label, value.member, style), binding_(std::move(value)), choices_(std::move(choices))
{
    box()->setFocusPolicy(Qt::StrongFocus);
    box()->setMaxVisibleItems(16);
    box()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (has(typable)) {
        box()->setEditable(true);
        box()->setInsertPolicy(QComboBox::NoInsert);
        box()->setCompleter(nullptr);
        offerShortcutMenu(box()->lineEdit());
        QObject::connect(box()->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) { typed(text); });
    }
    // Set before the first fill(), which casts the box's delegate to this type to reach the
    // widths.
    box()->setItemDelegate(new ColumnsDelegate(box()));
    QObject::connect(box(), &QComboBox::activated, [this](int line) {
        const QString chosen = box()->itemData(line, valueRole).toString();
        // A box that is typed in also says this as the focus leaves it holding a line of its list. What was typed is
        // stored already, and storing it again would call the focus back, so that the first Tab seemed to do nothing.
        if (has(typable) && withoutTrailingBlanks(binding_.get()) == chosen)
            return;
        changed([&] { store(chosen); });
    });
    fill();
}

QComboBox* DropDown::box() const
{
    return static_cast<QComboBox*>(editor());
}

DropDown& DropDown::setChoices(std::vector<Choice> choices)
{
    choices_ = std::move(choices);
    fill();
    return *this;
}

// The first column of a choice is its value. Hidden, it is still what gets stored: {"A", "Active"}
// shows "Active" and stores "A".
DropDown& DropDown::hideValues()
{
    valuesHidden_ = true;
    fill();
    return *this;
}

void DropDown::fill()
{
    box()->clear();
    static_cast<ColumnsDelegate*>(box()->itemDelegate())->widths.clear();
    for (const Choice& choice : choices_)
        addLine(choice.value(0), valuesHidden_ ? choice.mid(1) : choice);
    // Refilling loses the selected line though the variable is unchanged. Unless the remembered
    // value is forgotten too, refresh() would see nothing new and not select the line again.
    known_.reset();

    const auto& widths = static_cast<ColumnsDelegate*>(box()->itemDelegate())->widths;
    const int listWidth = std::accumulate(widths.begin(), widths.end(), metrics::controlHeight);
    const int least = metrics::boxWidth(box()->fontMetrics(), std::min(binding_.width, 20)) + metrics::controlHeight;
    const int most = metrics::boxWidth(box()->fontMetrics(), 32);
    box()->view()->setMinimumWidth(listWidth);
    // A box that is not typed in follows its list within bounds: with a least of 80 and a most of
    // 260, a list of 400 gives 260 and one of 50 gives 80.
    box()->setMinimumWidth(has(typable) ? least : std::max(least, std::min(listWidth, most)));
}

void DropDown::addLine(const QString& value, QStringList columns)
{
    auto& widths = static_cast<ColumnsDelegate*>(box()->itemDelegate())->widths;
    widths.resize(std::max<std::size_t>(widths.size(), columns.size()));
    for (int column = 0; column < columns.size(); ++column) {
        columns[column] = columns[column].trimmed();
        const int width = box()->fontMetrics().horizontalAdvance(columns[column]) + metrics::wideGap;
        widths[column] = std::max(widths[column], width);
    }
    // Choosing a line copies its text into a box that is typed in, so there the text is the value
    // alone. The data loses its trailing blanks because refresh() looks it up by a key stripped
    // the same way.
    box()->addItem(has(typable) ? value.trimmed() : columns.join("  ").trimmed(), withoutTrailingBlanks(value));
    box()->setItemData(box()->count() - 1, columns, columnsRole);
}

void DropDown::typed(QString text)
{
    // Characters that cannot be stored go before the cut, so that they use up none of the width:
    // at width 4, "ab", one such character and "cd" leave "abcd", not "abc".
    text.removeIf([this](QChar character) { return binding_.codePageOnly && !inCodePage(character); });
    if (binding_.width > 0)
        text.truncate(binding_.width);
    if (has(upperCase))
        text = upperCased(text);
    // Written back only if altered, as setText() moves the cursor to the end. It does not send
    // textEdited, so this is not called again.
    if (QLineEdit& line = *box()->lineEdit(); text != line.text()) {
        const int cursor = line.cursorPosition();
        line.setText(text);
        line.setCursorPosition(cursor);
    }
    changed([&] { store(text); });
}

void DropDown::store(const QString& value)
{
    binding_.set(value);
    // Read back instead of kept as given, because refresh() compares with what the binding
    // returns, which may differ from what was put in. A match leaves the box and its cursor alone.
    known_ = binding_.get();
}

void DropDown::refresh()
{
    const QString value = binding_.get();
    if (value == known_)
        return;
    known_ = value;
    const QString key = withoutTrailingBlanks(value);
    // A value outside the choices gets a line of its own, so that it shows instead of a blank. The
    // line stays until the next fill().
    if (!has(typable) && !key.isEmpty() && box()->findData(key, valueRole) < 0)
        addLine(key, {key});
    box()->setCurrentIndex(box()->findData(key.isEmpty() ? QString("") : key, valueRole));
    // After the index, since setting that overwrites the edit text, and a typed value may match no
    // line.
    if (has(typable))
        box()->setEditText(key);
}

void DropDown::entered()
{
    if (has(typable))
        box()->lineEdit()->selectAll();
}

OptionGroup::OptionGroup(const QString& label, const void* member, std::function<int()> get,
                         std::function<void(int)> set, const QStringList& options, Qt::Orientation direction,
                         Style style)
    : Field(new QWidget, label, member, style), get_(std::move(get)), buttons_(new QButtonGroup(editor()))
{
    auto* list =
        new QBoxLayout(direction == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, editor());
    list->setContentsMargins({});
    list->setSpacing(direction == Qt::Vertical ? 0 : metrics::wideGap);
    for (const QString& option : options) {
        auto* button = new QRadioButton(withAccessKey(option));
        button->setAccessibleName(option);
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumHeight(metrics::controlHeight);
        // The count is taken before the button joins the layout, so the ids run 0, 1, 2 in the
        // order of the options. The getter and setter deal in these ids.
        buttons_->addButton(button, list->count());
        list->addWidget(button);
    }
    editor()->setFocusProxy(buttons_->button(0));
    QObject::connect(buttons_, &QButtonGroup::idClicked, [this, set](int option) { changed([&] { set(option); }); });
}

// Makes each button read as label and option together. To be called once, as each call puts the
// label in front again.
OptionGroup& OptionGroup::namedWithLabel()
{
    for (QAbstractButton* button : buttons_->buttons())
        button->setAccessibleName(name() + " " + button->accessibleName());
    return *this;
}

void OptionGroup::refresh()
{
    QAbstractButton* chosen = buttons_->button(get_());
    if (!chosen)
        return;
    chosen->setChecked(true);
    chosen->setFocusPolicy(Qt::TabFocus); // Qt alters it as the buttons of a group are checked
    // Keeps the way into the group at the chosen button, and takes the focus along if the group
    // has it.
    if (editor()->focusProxy() != chosen && chosen->isEnabled()) {
        editor()->setFocusProxy(chosen);
        if (hasFocus())
            chosen->setFocus();
    }
}

bool OptionGroup::keyPressed(const QKeyEvent& key)
{
    const bool back = key.key() == Qt::Key_Up || key.key() == Qt::Key_Left;
    if (!back && key.key() != Qt::Key_Down && key.key() != Qt::Key_Right)
        return false;
    const int step = back ? -1 : 1;
    // Steps over disabled options and stops at either end without wrapping: with option 1 of three
    // disabled, Down goes from 0 to 2, and from 2 nowhere. The arrow counts as handled even then.
    // click() stores the choice by the same path as the mouse.
    for (int option = get_() + step; QAbstractButton* button = buttons_->button(option); option += step) {
        if (button->isEnabled()) {
            button->click();
            break;
        }
    }
    return true;
}

} // namespace borvantis
