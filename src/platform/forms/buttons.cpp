#include "platform/forms/buttons.h"

#include "platform/forms/form.h"
#include "platform/forms/icons.h"
#include "platform/forms/theme.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace borvantis {
namespace {

/// A button that keeps to the width it is given, cutting its caption short to fit.
class FittingButton : public QPushButton {
public:
    void setCaption(const QString& text)
    {
        if (caption_.isNull())
            first_ = text;
        caption_ = text;
        fit();
    }

    /// The room of the first caption, whatever the caption says now.
    QSize sizeHint() const override
    {
        QSize hint = QPushButton::sizeHint();
        hint.setWidth(hint.width() - advance(text()) + advance(first_));
        return hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPushButton::resizeEvent(event);
        fit();
    }

private:
    int advance(const QString& text) const { return fontMetrics().horizontalAdvance(QString(text).remove('&')); }

    void fit()
    {
        const int frame = QPushButton::sizeHint().width() - advance(text());
        const int room = std::max(width() - frame, 0);
        const QString shown = fontMetrics().elidedText(caption_, Qt::ElideRight, room, Qt::TextShowMnemonic);
        setText(shown);
        setToolTip(shown == caption_ ? QString() : QString(caption_).replace("&&", "&"));
    }

    QString first_;
    QString caption_;
};

} // namespace

Button::Button(const QString& caption, Handler handler, const ButtonOptions& options)
    : Control(options.fitsItsPlace ? new FittingButton : new QPushButton, caption),
      handler_(std::move(handler)),
      options_(options),
      fixedCaption_(caption)
{
    button()->setAutoDefault(false);
    button()->setFocusPolicy(Qt::TabFocus); // a click brings the focus only once the field has let it go
    button()->setSizePolicy(options.large || options.fitsItsPlace ? QSizePolicy::Expanding : QSizePolicy::Minimum,
                            QSizePolicy::Fixed);
    button()->setIconSize(options.large ? QSize(28, 28) : QSize(18, 18));
    button()->setProperty(primaryProperty, options.primary);
    button()->setProperty(largeProperty, options.large);
    button()->setProperty(captionedProperty, !options.pictureOnly && !options.keyless);
    button()->setProperty(keyedProperty, takesAKey() || !options.shortcut.isEmpty());
    if (options.primary)
        setBold();
    setIcon(options.icon);
    setCaption(caption);
    QObject::connect(button(), &QPushButton::clicked, [this] { press(); });
}

QPushButton* Button::button() const
{
    return static_cast<QPushButton*>(widget());
}

void Button::setCaption(const QString& caption)
{
    // The key stays what it was, whatever the caption comes to name: a user who has learnt Alt+D for "Declare
    // ... Winner" must never find that it cancels the enquiry on another row.
    setLabel(caption);
    showKey();
}

void Button::giveAccessKey(char key)
{
    options_.key = key;
    showKey();
}

void Button::showKey()
{
    const QString caption = withAccessKey(name().trimmed(), options_.key, fixedCaption_);
    if (auto* fitting = dynamic_cast<FittingButton*>(button()))
        fitting->setCaption(caption);
    else if (!options_.pictureOnly)
        button()->setText(caption);
    const QKeySequence key =
        options_.key ? QKeySequence(Qt::ALT | Qt::Key(QChar(options_.key).toUpper().unicode())) : options_.shortcut;
    button()->setShortcut(key);
    // A picture, or a caption without the letter, tells its key in its tooltip.
    const QString tip = options_.toolTip.isEmpty() ? name().trimmed() : options_.toolTip;
    if (options_.pictureOnly || !options_.toolTip.isEmpty() || (!options_.key && !key.isEmpty()))
        setToolTip(key.isEmpty() || options_.escape || tip.isEmpty()
                       ? tip
                       : tip + " (" + key.toString(QKeySequence::NativeText) + ')');
}

void Button::setCaption(const QString& caption, char key)
{
    options_.key = key;
    fixedCaption_ = caption; // the form says what the button now does
    button()->setProperty(rekeyedProperty, button()->property(rekeyedProperty).toInt() + 1);
    setCaption(caption);
}

void Button::setIcon(const QString& name)
{
    button()->setIcon(name.isEmpty() ? QIcon() : icon(name));
}

void Button::press()
{
    if (!form() || !isEnabled() || !isVisible())
        return;
    const Handler action = [this] {
        if (!isEnabled()) // leaving the field may have ruled the action out
            return;
        if (handler_)
            handler_();
        else if (options_.escape)
            form()->close();
    };
    if (options_.discards)
        guard(action);
    else
        act(action);
}

void Button::attached()
{
    if (options_.escape)
        form()->escapeButton_ = this;
}

bool Button::keyPressed(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key.isAutoRepeat())
            press();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up: form()->tab(false); return true;
    case Qt::Key_Right:
    case Qt::Key_Down: form()->tab(true); return true;
    default: return false;
    }
}

CloseButton::CloseButton(Handler handler, const QString& toolTip)
    : Button(toolTip, std::move(handler), {.icon = "close", .escape = true, .pictureOnly = true})
{}

QuitButton::QuitButton(Handler handler, const QString& toolTip)
    : Button(toolTip, std::move(handler), {.icon = "close", .discards = true, .escape = true, .pictureOnly = true})
{}

} // namespace borvantis
