#pragma once

#include "platform/forms/control.h"

#include <QKeySequence>

class QPushButton;

namespace borvantis {

struct ButtonOptions {
    /// The access key, pressed with Alt. A "&" in a caption is always just a "&".
    char key = 0;
    /// The name of an icon to show before the caption.
    QString icon;
    /// The form's main action: bold and blue.
    bool primary = false;
    /// The focus does not leave its field for this button, so the entry is not vetted.
    bool discards = false;
    /// Esc presses it.
    bool escape = false;
    /// Shows only the icon, with the caption as its tooltip.
    bool pictureOnly = false;
    /// A tall button, for a menu.
    bool large = false;
    /// One of a strip of like buttons, such as a calendar's months, that the arrows and Tab walk: it takes no key.
    bool keyless = false;
    /// The caption changes with the rows, as one that names the supplier highlighted: the button stretches under
    /// what it belongs to, asks only for the room of its first caption, and a longer one ends in an ellipsis, so
    /// that the lists beside it never move.
    bool fitsItsPlace = false;
    /// A key of its own for a button whose caption has no letter to press, as a strip's arrows; shown in its tooltip.
    QKeySequence shortcut;
    /// What the tooltip says before the key, where the caption alone does not tell what the button does.
    QString toolTip;
};

class Button : public Control {
public:
    Button(const QString& caption, Handler handler, const ButtonOptions& options = {});

    void setCaption(const QString& caption);
    /// A caption with an access key of its own, for a button whose action changes with a choice on the form.
    void setCaption(const QString& caption, char key);
    void setIcon(const QString& icon);
    /// As if clicked. Nothing happens while it is disabled or hidden.
    void press();

    /// The access key, 0 for none.
    char accessKey() const { return options_.key; }
    bool showsCaption() const { return !options_.pictureOnly && !options_.keyless; }
    /// Whether the form gives it a key when it was given none: every button but a strip's and the close picture,
    /// which Esc presses. A picture's key is shown in its tooltip.
    bool takesAKey() const { return !options_.keyless && !(options_.pictureOnly && options_.escape); }
    /// The caption it was declared with: the words that stay whatever a caption that names a row comes to say,
    /// from which the form chooses its key.
    const QString& fixedCaption() const { return fixedCaption_; }
    /// Keeps the caption and the name that a screen reader says.
    void giveAccessKey(char key);

protected:
    void attached() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    QPushButton* button() const;
    void showKey();

    Handler handler_;
    ButtonOptions options_;
    QString fixedCaption_;
};

class PictureButton : public Button {
public:
    PictureButton(const QString& icon, const QString& toolTip, Handler handler)
        : Button(toolTip, std::move(handler), {.icon = icon, .pictureOnly = true})
    {}
};

/// The bold, blue button that saves a form.
class SaveButton : public Button {
public:
    SaveButton(const QString& caption, Handler handler, char key = 0)
        : Button(caption, std::move(handler), {.key = key, .primary = true})
    {}
};

/// The close picture of a form that stores on leaving: the field with the focus is left first. Esc presses it.
/// A handler takes the place of closing, and calls close() if it wants to.
class CloseButton : public Button {
public:
    explicit CloseButton(Handler handler = {}, const QString& toolTip = "Close");
};

/// The close picture of a form whose entries are thrown away: no leave handler runs. Esc presses it.
class QuitButton : public Button {
public:
    explicit QuitButton(Handler handler = {}, const QString& toolTip = "Quit");
};

} // namespace borvantis
