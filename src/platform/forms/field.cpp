/*
 * Builds an entry as a row that holds the editor and whatever is added after it, and joins the
 * user's actions to the handlers. A press of a side button and a change of the value both go
 * through act(); a change is stored first and announced afterwards. The read-only and visibility
 * code work on one list of side buttons, while two further pointers into it serve F7 and the Tab
 * stop. The setters chain, and their order matters where one looks at what an earlier one set.
 */
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/icons.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace borvantis {
namespace {

/// Runs a handler each time the widget is enabled or disabled, by any means.
class EnabledWatcher : public QObject {
public:
    EnabledWatcher(QWidget* watched, std::function<void()> changed) : QObject(watched), changed_(std::move(changed))
    {
        // The watched widget is also the parent, so it deletes the watcher and nobody has to keep
        // the pointer.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends this event after the state has changed, also when a parent was disabled, so the
        // callback can read isEnabled().
        if (event->type() == QEvent::EnabledChange)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

} // namespace

Field::Field(QWidget* editor, const QString& label, const void* member, Style style)
    : Control(new QWidget, label), editor_(editor), member_(member), style_(style)
{
    auto* row = new QHBoxLayout(widget());
    row->setContentsMargins({});
    row->setSpacing(3);
    row->addWidget(editor, 1);
    widget()->setFocusProxy(editor);
    widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editor->setAccessibleName(label);
    if (!has(noLabel) && !label.isEmpty())
        addLabel();
    applyStyle(style);
    if (has(readOnly))
        setReadOnly();
}

Field& Field::onChange(Handler handler)
{
    changeHandlers_.push_back(std::move(handler));
    return *this;
}

void Field::changed(const Handler& store)
{
    // Storing first lets the change handlers read the new value from the variable. If the store
    // throws, none of them runs.
    act([&] {
        store();
        for (const Handler& handler : changeHandlers_)
            handler();
    });
}

Field& Field::searchedBy(Handler handler, const QString& toolTip)
{
    withButton("find", toolTip.isEmpty() ? "Search for " + name() : toolTip, std::move(handler));
    // withButton() has just appended the button, so it is the last. F7 presses it too only if no
    // earlier withButton() took that key.
    searchButton_ = sideButtons_.back();
    return *this;
}

QWidget* Field::tabbedButton() const
{
    // Visibility is asked relative to the row, so a button on a page that is not in front still
    // counts, while one hidden by showButtonsAsEnabled() does not.
    const bool usable = searchButton_ && searchButton_->isEnabled() && searchButton_->isVisibleTo(widget());
    return usable ? searchButton_ : nullptr;
}

Field& Field::withButton(const QString& iconName, const QString& toolTip, Handler handler)
{
    QAbstractButton* button = addSideButton(iconName, toolTip, std::move(handler));
    if (!f7Button_) {
        f7Button_ = button;
        button->setToolTip(toolTip + " (F7)");
    }
    return *this;
}

Field& Field::withButtonBesideF7(const QString& iconName, const QString& toolTip, Handler handler)
{
    addSideButton(iconName, toolTip, std::move(handler));
    return *this;
}

QAbstractButton* Field::addSideButton(const QString& iconName, const QString& toolTip, Handler handler)
{
    auto* button = new QPushButton(icon(iconName), {});
    // A push button in a dialog is otherwise auto-default, and Enter could press it. Without a
    // focus policy a click leaves the cursor in the entry; the form can still send the focus here
    // with setFocus(), which the policy does not stop.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(metrics::controlHeight, metrics::controlHeight);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    // The entry may have become read-only before this button existed, so the button takes the
    // state that setReadOnly() would have given it.
    button->setEnabled(!readOnly_ || buttonsStayEnabled_);
    QObject::connect(button, &QPushButton::clicked, [this, handler = std::move(handler)] { act(handler); });
    sideButtons_.push_back(button);
    addBeside(button);
    return button;
}

Field& Field::keepButtonsEnabled()
{
    buttonsStayEnabled_ = true;
    for (QAbstractButton* button : sideButtons_)
        button->setEnabled(true);
    return *this;
}

Field& Field::showsButtonsOnlyWhileEnabled()
{
    // However often this is called, one watcher is installed, on the part that enabledPart() names
    // at that moment. keepButtonsEnabled() changes that answer, so call it first.
    if (!buttonsOnlyWhileEnabled_)
        new EnabledWatcher(enabledPart(), [this] { showButtonsAsEnabled(); });
    buttonsOnlyWhileEnabled_ = true;
    showButtonsAsEnabled();
    return *this;
}

void Field::showButtonsAsEnabled()
{
    for (QAbstractButton* button : sideButtons_) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setVisible(enabledPart()->isEnabled());
    }
}

QWidget* Field::enabledPart() const
{
    // The buttons are children of the row and not of the editor, so disabling the editor alone
    // leaves them working.
    return buttonsStayEnabled_ ? editor_ : Control::enabledPart();
}

Field& Field::followedBy(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(3);
    label->setMinimumHeight(metrics::controlHeight);
    addBeside(label);
    return *this;
}

void Field::addBeside(QWidget* beside)
{
    // The cast relies on the constructor having given the row a QHBoxLayout. Top alignment keeps a
    // button or unit level with the first line of a tall entry.
    static_cast<QHBoxLayout*>(widget()->layout())->addWidget(beside, 0, Qt::AlignTop);
}

Field& Field::setWidth(int characters)
{
    // Ignored takes the editor's own size hint out of the reckoning, so the minimum set next
    // decides how narrow it may get.
    editor_->setSizePolicy(QSizePolicy::Ignored, editor_->sizePolicy().verticalPolicy());
    editor_->setMinimumWidth(metrics::boxWidth(editor_->fontMetrics(), characters));
    return *this;
}

Field& Field::withoutFocusColour()
{
    editor_->setProperty(plainFocusProperty, true);
    return *this;
}

Field& Field::setReadOnly(bool isReadOnly)
{
    readOnly_ = isReadOnly;
    // An editor with this property, such as QLineEdit, stays enabled so that its text can be
    // selected, but loses its Tab stop: enterNext() passes it by unless a usable search button can
    // take the focus. An editor without it is disabled instead.
    if (editor_->metaObject()->indexOfProperty("readOnly") >= 0) {
        editor_->setProperty("readOnly", isReadOnly);
        editor_->setFocusPolicy(isReadOnly ? Qt::ClickFocus : Qt::StrongFocus);
    } else {
        editor_->setEnabled(!isReadOnly);
    }
    for (QAbstractButton* button : sideButtons_)
        button->setEnabled(!isReadOnly || buttonsStayEnabled_);
    return *this;
}

bool Field::keyPressed(const QKeyEvent& key)
{
    // Qt marks keys of the numeric pad with a modifier of their own. It is left out of this mask,
    // so the pad's Enter counts as plain.
    const bool plain = !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Waiting on its search button, reached by Tab, Enter or Space presses it.
    const bool onButton = searchButton_ && QApplication::focusWidget() == searchButton_;
    if (onButton && plain &&
        (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space)) {
        searchButton_->click();
        return true;
    }
    // click() does nothing on a disabled button, but the key still counts as handled.
    if (key.key() == Qt::Key_F7 && f7Button_ && plain) {
        f7Button_->click();
        return true;
    }
    if (key.key() == Qt::Key_Insert && !(key.modifiers() & ~Qt::KeypadModifier)) {
        desk().insertMode = !desk().insertMode;
        return true;
    }
    return false;
}

QString Field::todayAsText() const
{
    return (desk().todayHook ? desk().todayHook() : Date(QDate::currentDate())).toText(desk().dateOrder());
}

void Field::spellCheck(const TextBinding& text, const QString& caption)
{
    if (readOnly_ || !desk().spellCheckHook)
        return;
    const auto corrected = desk().spellCheckHook(text.get(), caption);
    // A check that gives no result or the same text stops here, so the change handlers run only
    // for a real correction.
    if (corrected && *corrected != text.get())
        changed([&] { text.set(has(upperCase) ? upperCased(*corrected) : *corrected); });
}

} // namespace borvantis
