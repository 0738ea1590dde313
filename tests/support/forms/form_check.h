#pragma once

#include <QStringList>

class QWidget;

namespace borvantis {
class Control;
class Form;
} // namespace borvantis

namespace borvantis::test {

/// What every form must be, looked at by the driver in each form it meets: it fits the smallest screen in use, 1366 x
/// 768, with its frame and title bar; each control that takes the focus has a name for screen readers; and each button
/// that shows only a picture says in a tooltip what it does. A form that falls short fails the test that met it, once,
/// by its name. The forms in knownShortfalls() are reported instead, until they are mended.
void checkForm(const QWidget& window);

/// What the driver looks at after every step: a key of a button that changed since the form was first met, as when
/// a caption that names the highlighted row took its letter from the row, fails the test.
void checkKeysStay(const QWidget& window);

/// What the driver looks at after every step: a key of a button that differs from the one it had when the same form
/// was opened before, as when a caption that names the tenderer it was opened for lent the key a letter of his code.
void checkKeysAcrossOpenings(const Form& form);

/// What the driver looks at after every step: Tab visits every box of a group, as the comments and quantities in a
/// row under a list, before a button from elsewhere, from the first box of each group, and from the box where the
/// form sends the focus as it opens a group for typing, so that a key typed for the next box never presses a button.
void checkTabOrder(const Form& form);

/// What checkTabOrder() finds wrong in Tab from this box, or from the first box of each group.
QStringList tabShortfallsOf(const Form& form, const Control* from);

/// What checkForm() finds wrong with the window, one line each; nothing if it is sound.
QStringList shortfallsOf(const QWidget& window);

} // namespace borvantis::test
