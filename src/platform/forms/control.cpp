/*
 * Wraps a Qt widget and its optional label as one form control: naming, look, enabling,
 * visibility, focus and the guarded running of handlers. Conditions and handlers are only stored
 * when they are set; update() later asks the conditions and then lets the subclass show its
 * values. Focus moves and error handling go through the form, which is null until the control
 * joins one, so focus() and guard() test for it while desk() and takesFocus() rely on it. Looks
 * and accessible names go to the innermost focus proxy where that is what the user types in or
 * hears.
 */
#include "platform/forms/control.h"

#include "platform/forms/form.h"
#include "platform/forms/metrics.h"
#include "platform/forms/theme.h"

#include <QLabel>

namespace borvantis {
namespace {

// Qt also calls a widget hidden before its first show. The attribute tells that state from a
// setVisible(false), so a control on a form not yet shown still counts as visible.
bool isConcealed(const QWidget& widget)
{
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

/// Showing a widget that has no parent yet would open it as a window.
void reveal(QWidget& widget, bool visible)
{
    if (visible != isConcealed(widget))
        return;
    // Clearing the attribute takes back the explicit hide, so the widget appears together with its
    // parent later.
    if (visible && !widget.parentWidget())
        widget.setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    else
        widget.setVisible(visible);
}

} // namespace

QString withAccessKey(QString caption, char key)
{
    caption.replace('&', "&&");
    if (key == 0)
        return caption;
    // The search runs in the escaped text, so the index needs no correction: "Save & Close" with
    // 'c' finds no small c, then the capital, and becomes "Save && &Close".
    auto place = caption.indexOf(QChar(key));
    if (place < 0)
        place = caption.indexOf(QChar(key), 0, Qt::CaseInsensitive);
    return place < 0 ? caption : caption.insert(place, '&');
}

QString withAccessKey(const QString& caption, char key, const QString& fixedCaption)
{
    if (key == 0 || caption == fixedCaption.trimmed())
        return withAccessKey(caption, key);
    const QStringList fixedWords = fixedCaption.split(' ', Qt::SkipEmptyParts);
    qsizetype found = -1;
    // The exact case is tried in all shared words before the other case is tried in any. With key
    // 'R' and the fixed caption "Row", "R12 Row" becomes "R12 &Row", not "&R12 Row".
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (qsizetype start = 0; found < 0 && start < caption.size();) {
            qsizetype end = caption.indexOf(' ', start);
            if (end < 0)
                end = caption.size();
            const QString word = caption.mid(start, end - start);
            if (fixedWords.contains(word)) {
                const qsizetype at = word.indexOf(QChar(key), 0, sensitivity);
                if (at >= 0)
                    found = start + at;
            }
            start = end + 1;
        }
    }
    // No shared word holds the key, so any place in the caption will do.
    if (found < 0)
        return withAccessKey(caption, key);
    // The "&"s before the key's place double as they are escaped, so the mark moves along with them.
    const qsizetype before = caption.left(found).count('&');
    // For "A&B Row" the key is found at 4 with one "&" before it, so the mark goes in at 5: "A&&B
    // &Row".
    return QString(caption).replace('&', "&&").insert(found + before, '&');
}

Control::Control(QWidget* widget, const QString& name) : name_(name), widget_(widget)
{
    widget->setAccessibleName(name);
}

Control::~Control()
{
    if (form_)
        form_->forget(*this);
    // The subclass part is already destroyed here, so a signal sent while the widget dies must not
    // reach its handlers. Both pointers are QPointers, null if Qt has deleted the widget first.
    if (widget_)
        widget_->blockSignals(true);
    delete widget_;
    delete label_;
}

void Control::addLabel()
{
    auto* label = new QLabel(name_);
    // Otherwise QLabel would guess, and could take a caption for markup.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(metrics::controlHeight);
    label_ = label;
}

void Control::setLabel(const QString& text)
{
    name_ = text;
    widget_->setAccessibleName(text);
    focusWidget()->setAccessibleName(text);
    if (label_)
        labelWidget()->setText(text);
}

Control& Control::setAccessibleName(const QString& text)
{
    widget_->setAccessibleName(text);
    focusWidget()->setAccessibleName(text);
    return *this;
}

QLabel* Control::labelWidget() const
{
    return static_cast<QLabel*>(label_.data());
}

QWidget* Control::focusWidget() const
{
    QWidget* widget = widget_;
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

Control& Control::setEnabled(bool enabled)
{
    enabledPart()->setEnabled(enabled);
    if (label_)
        label_->setEnabled(enabled);
    return *this;
}

Control& Control::setVisible(bool visible)
{
    reveal(*widget_, visible);
    if (label_)
        reveal(*label_, visible);
    return *this;
}

bool Control::isEnabled() const
{
    // Qt also answers false when a parent is disabled, whatever was set here.
    return enabledPart()->isEnabled();
}

bool Control::isVisible() const
{
    return !isConcealed(*widget_);
}

Control& Control::enabledWhen(std::function<bool()> condition)
{
    enabledWhen_ = std::move(condition);
    return *this;
}

Control& Control::visibleWhen(std::function<bool()> condition)
{
    visibleWhen_ = std::move(condition);
    return *this;
}

Control& Control::setToolTip(const QString& text)
{
    // A tooltip is the one place where Qt guesses at markup.
    widget_->setToolTip(text.contains('<') ? "<qt>" + text.toHtmlEscaped() : text);
    return *this;
}

Control& Control::setBold(bool bold)
{
    QFont font = focusWidget()->font();
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    focusWidget()->setFont(font);
    return *this;
}

Control& Control::setBoldLabel(bool bold)
{
    QLabel* label = labelWidget();
    if (!label)
        return setBold(bold);
    QFont font = label->font();
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    label->setFont(font);
    return *this;
}

Control& Control::setInk(const QColor& colour)
{
    QPalette palette = focusWidget()->palette();
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        // The disabled colours are left alone, so a greyed-out control still looks grey.
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, colour.isValid() ? colour : ink::normal);
    }
    focusWidget()->setPalette(palette);
    return *this;
}

Control& Control::setBackground(const QColor& colour)
{
    QPalette palette = widget_->palette();
    // A fresh widget supplies the usual colour, since this one's palette may already hold an
    // earlier choice.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window,
                         colour.isValid() ? colour : QWidget().palette().color(QPalette::Window));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(colour.isValid());
    return *this;
}

// Only adds: a flag that is absent undoes nothing, so a later call with fullWidth alone keeps
// weight and ink. Of several colours, red wins over blue, and blue over muted.
void Control::applyStyle(Style style)
{
    if (style & (boldText | headingText))
        setBold();
    if (style & italicText) {
        QFont font = focusWidget()->font();
        font.setItalic(true);
        focusWidget()->setFont(font);
    }
    if (style & (redText | blueText | mutedText))
        setInk(style & redText ? ink::red : style & blueText ? ink::blue : ink::muted);
    if (style & fullWidth)
        widget_->setSizePolicy(QSizePolicy::Expanding, widget_->sizePolicy().verticalPolicy());
}

Control& Control::skipInTabOrder()
{
    tabStop_ = false;
    return *this;
}

// Covers the label only if it exists by now. Setting a whole new size policy afterwards drops the
// flag.
Control& Control::keepsPlaceWhenHidden()
{
    for (QWidget* part : {static_cast<QWidget*>(widget_), static_cast<QWidget*>(labelWidget())}) {
        if (!part)
            continue;
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    return *this;
}

// A leave handler may refuse the move, which is not reported here; hasFocus() tells.
void Control::focus()
{
    if (form_) {
        form_->focusSent_ = host_;
        ++form_->timesFocusSent_;
        form_->moveFocusTo(*host_);
    } else
        wantsFirstFocus_ = true;
}

bool Control::hasFocus() const
{
    return form_ && form_->focused() == host_;
}

bool Control::takesFocus() const
{
    const QWidget* target = focusWidget();
    // Visibility is asked relative to the window, so the answer holds before the window itself is
    // shown.
    return target->focusPolicy() != Qt::NoFocus && target->isEnabled() && target->isVisibleTo(form_->window());
}

Control& Control::onEnter(Handler handler)
{
    enterHandlers_.push_back(std::move(handler));
    return *this;
}

Control& Control::onKey(QKeySequence key, Handler handler)
{
    keyHandlers_.emplace_back(std::move(key), std::move(handler));
    return *this;
}

Desk& Control::desk() const
{
    return form_->desk();
}

bool Control::guard(const Handler& handler)
{
    return form_ && form_->guard(handler);
}

bool Control::act(const Handler& handler)
{
    // guard() alone would report success when the move was refused, since nothing threw. The flag
    // is set only after the move and the handler have both succeeded; an empty handler just moves
    // the focus.
    bool done = false;
    guard([&] {
        if (!form_->moveFocusTo(*host_))
            return;
        if (handler)
            handler();
        done = true;
    });
    return done;
}

// A condition overrules an earlier setEnabled() or setVisible() made by hand. refresh() comes
// last, so it sees the new state.
void Control::update()
{
    if (enabledWhen_)
        setEnabled(enabledWhen_());
    if (visibleWhen_)
        setVisible(visibleWhen_());
    refresh();
}

} // namespace borvantis
