#pragma once

#include "platform/forms/control.h"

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

    /// The access key, 0 for none; a picture shows no caption, so it takes none.
    char accessKey() const { return options_.key; }
    bool showsCaption() const { return !options_.pictureOnly && !options_.keyless; }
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
    bool keyGiven_ = false; ///< the key was chosen by the form, not by the one who wrote it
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
