#pragma once

// The kit's own: forms do not include this.

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QMouseEvent;

namespace borvantis {

class Control;
class Form;
struct Desk;

/// A window with this property set is at work, not waiting for the user.
inline constexpr const char* busyProperty = "busy";

/// The window of a Form. It catches keys and clicks before Qt moves the focus for them, which is what lets a
/// leave handler ask its questions and say no.
class FormWindow : public QDialog {
public:
    explicit FormWindow(Form& form);

    Form& form() const { return form_; }
    /// Shows the window until it is hidden.
    void present();

    bool fillsScreen = false;
    bool hasCloseBox = false;
    QTimer timer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* key) override { key->ignore(); }
    void closeEvent(QCloseEvent* event) override;

private:
    bool takesKey(const QKeyEvent& key);
    bool turnsPages(const QKeyEvent& key);
    bool takesClick(const QMouseEvent& click);
    bool takesShortcut(QObject* watched);
    void pressEscape();
    void fitScreen();

    Form& form_;
    int timesBlocked_ = 0;
    bool offeringKey_ = false;
};

/// Runs a dialog over the window in front, which is brought up to date first and is made active again after.
int runDialog(Desk& desk, QDialog& dialog);

} // namespace borvantis
