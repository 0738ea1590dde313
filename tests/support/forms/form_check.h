#pragma once

#include <QStringList>

class QWidget;

namespace borvantis::test {

/// What every form must be, looked at by the driver in each form it meets: it fits the smallest screen in use, 1366 x
/// 768, with its frame and title bar; each control that takes the focus has a name for screen readers; and each button
/// that shows only a picture says in a tooltip what it does. A form that falls short fails the test that met it, once,
/// by its name. The forms in knownShortfalls() are reported instead, until they are mended.
void checkForm(const QWidget& window);

/// What checkForm() finds wrong with the window, one line each; nothing if it is sound.
QStringList shortfallsOf(const QWidget& window);

} // namespace borvantis::test
