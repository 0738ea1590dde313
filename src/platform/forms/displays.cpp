#include "platform/forms/displays.h"

#include "platform/forms/form.h"
#include "platform/forms/icons.h"
#include "platform/forms/layout_builder.h"
#include "platform/forms/metrics.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace borvantis {
namespace {

/// Shows a box's whole text under the mouse when the box is too narrow for it, as a long name may be.
class WholeTextTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || event->type() != QEvent::ToolTip)
            return false;
        const QString text = box->text().trimmed();
        constexpr int margins = 8; // the frame's and the text's, on both sides together
        if (box->fontMetrics().horizontalAdvance(text) > box->contentsRect().width() - margins)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, box);
        else
            QToolTip::hideText();
        return true;
    }
};

class PictureBox : public QWidget {
public:
    QIcon icon;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        icon.paint(&painter, rect());
        QRect target({}, image.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.drawImage(target, image);
    }
};

} // namespace

Label::Label(LazyText text, Style style, const QString& name)
    : Control(makeText({}, style), name), text_(std::move(text))
{
    auto* shown = static_cast<QLabel*>(widget());
    shown->setAccessibleName({});
    // Selectable so that it can be copied, but it never takes the focus from the field that has it.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setFocusPolicy(Qt::NoFocus);
    offerShortcutMenu(shown);
}

void Label::setText(LazyText text)
{
    text_ = std::move(text);
}

void Label::showNow(const QString& text)
{
    setText(text);
    refresh();
    widget()->repaint();
}

QString Label::text() const
{
    return text_();
}

void Label::refresh()
{
    static_cast<QLabel*>(widget())->setText(text().replace("\r\n", "\n"));
}

Shown::Shown(const QString& label, Style style, int width) : Control(new QLineEdit, label), style_(style), width_(width)
{
    auto* box = static_cast<QLineEdit*>(widget());
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->installEventFilter(new WholeTextTip(box));
    if (!(style & noLabel) && !label.isEmpty())
        addLabel();
    applyStyle(style);
    offerShortcutMenu(box);
}

void Shown::fit(int characters, bool onTheRight)
{
    auto* box = static_cast<QLineEdit*>(widget());
    if (!width_ && characters > 40)
        applyStyle(fullWidth);
    const int wanted = metrics::boxWidth(box->fontMetrics(), width_ ? width_ : std::min(characters, 40));
    box->setMinimumWidth(wanted);
    // Unless it takes the spare room it keeps to its width, which a row then leaves to it: with no size of its own
    // it was squeezed there, and drawn under the label that follows.
    if (box->sizePolicy().horizontalPolicy() != QSizePolicy::Expanding) {
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setFixedWidth(wanted);
    }
    if (style_ & centredText)
        box->setAlignment(Qt::AlignCenter);
    else if (onTheRight || (style_ & rightAligned))
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

Shown& Shown::inkedBy(std::function<QColor()> colour)
{
    ink_ = std::move(colour);
    return *this;
}

QString Shown::text() const
{
    const Value value = value_();
    if (const auto* amount = std::get_if<Decimal>(&value))
        return (style_ & blankZero) && amount->isZero() ? QString() : amount->toGrouped(places_);
    if (const auto* date = std::get_if<Date>(&value))
        return date->toText(desk().dateOrder());
    return std::get<QString>(value);
}

void Shown::refresh()
{
    auto* box = static_cast<QLineEdit*>(widget());
    if (const QString now = text(); now != box->text()) {
        box->setText(now);
        box->setCursorPosition(0);
    }
    if (ink_)
        setInk(ink_());
}

void Shown::calendarShortcut()
{
    // A date that is only shown is not the calendar's to change, and a figure is no date at all.
    if (std::holds_alternative<QString>(value_()))
        lookAtCalendar();
}

Picture::Picture(const QString& name, const QString& icon, int high, int wide) : Control(new PictureBox, name)
{
    const int line = widget()->fontMetrics().lineSpacing();
    widget()->setFixedSize((wide ? wide : high) * line, high * line);
    setIcon(icon);
}

void Picture::setIcon(const QString& name)
{
    setImage({});
    static_cast<PictureBox*>(widget())->icon = name.isEmpty() ? QIcon() : icon(name);
}

void Picture::setImage(const QImage& image)
{
    auto* box = static_cast<PictureBox*>(widget());
    box->icon = {};
    box->image = image;
    box->update();
}

} // namespace borvantis
