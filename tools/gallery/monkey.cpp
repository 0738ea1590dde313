#include "gallery/monkey.h"

#include "platform/forms/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <unistd.h>

namespace borvantis::gallery {
namespace {

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        const QString target = to + '/' + QDir(from).relativeFilePath(file.filePath());
        if (file.isDir() ? !QDir().mkpath(target) : !QFile::copy(file.filePath(), target))
            throw std::runtime_error("cannot copy the sample firm to " + target.toStdString());
    }
}

QString natureOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return QString::fromUtf8(known.what());
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

/// Prints the finding with the steps that led to it, and gives false.
bool report(const Shown& form, std::uint64_t seed, const char* what, const QString& nature, const QStringList& done)
{
    std::printf("%-24s seed %llu %s %s\n  after: %s\n", form.name, static_cast<unsigned long long>(seed), what,
                qPrintable(nature), qPrintable(done.mid(std::max<qsizetype>(0, done.size() - 40)).join(", ")));
    std::fflush(stdout);
    return false;
}

} // namespace

Monkey::Monkey(const sample::Firm& firm, const QString& root, const QString& log)
    : firm_(firm), root_(root), log_(std::fopen(qPrintable(log), "a"))
{
    copyTree(root_, pristine_.path());
}

bool Monkey::play(const Shown& form, std::uint64_t seed, int count)
{
    random_.seed(seed);
    QStringList done;
    // What the careless user deleted or renamed on the form before must not change what this one opens on, or the
    // same seed would not take the same steps again.
    QDir(root_).removeRecursively();
    copyTree(pristine_.path(), root_);
    // A fresh workstation each time: a careless user may well have quit the program on the last one.
    Sitting sitting(firm_);
    // A fault that a handler throws goes to the error handler, whose message the next random key would dismiss
    // unseen: it is caught here as a finding, and shown as the program would show it.
    QString fault;
    sitting.context.errorHook = [&](const std::exception_ptr& error) {
        fault = natureOf(error);
        warn(sitting.context, fault, "Error");
    };
    note(QString("open ") + form.name);
    try {
        test::Driver user([&] { form.open(sitting); });
        if (form.reach)
            form.reach(user);
        while (!user.finished() && done.size() < count && fault.isEmpty()) {
            const QString step = takeStep(user);
            done << step;
            ++steps;
        }
        user.abandon();
    } catch (const test::DriverError&) { // NOLINT(bugprone-empty-catch)
        // a step that could not be taken: the form had ended or its control gone
    } catch (const std::exception& error) {
        return report(form, seed, "THREW", error.what(), done);
    }
    return fault.isEmpty() || report(form, seed, "TRIPPED THE ERROR HANDLER", fault, done);
}

/// Writes the step down before taking it, so that a crash or a hang leaves it in the log.
QString Monkey::note(const QString& step)
{
    std::fprintf(log_, "%s\n", qPrintable(step));
    std::fflush(log_);
    alarm(120); // a step that takes this long is a hang: the default action ends the run
    return step;
}

QString Monkey::takeStep(test::Driver& user)
{
    // Besides the keys of every form, those that only some controls take: the insert mode, the spelling and the
    // memo's own keys, page turning, the edit keys of a field and the main window, and a preview's zoom.
    static const std::pair<QKeyCombination, const char*> keys[] = {
        {Qt::Key_Tab, "Tab"},
        {Qt::Key_Backtab, "Shift+Tab"},
        {Qt::Key_Return, "Enter"},
        {Qt::Key_Space, "Space"},
        {Qt::Key_Escape, "Esc"},
        {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},
        {Qt::Key_Left, "Left"},
        {Qt::Key_Right, "Right"},
        {Qt::Key_PageDown, "PgDn"},
        {Qt::Key_PageUp, "PgUp"},
        {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},
        {Qt::Key_Delete, "Del"},
        {Qt::Key_Backspace, "Backspace"},
        {Qt::Key_F2, "F2"},
        {Qt::Key_F4, "F4"},
        {Qt::Key_Insert, "Ins"},
        {Qt::Key_F7, "F7"},
        {Qt::Key_F8, "F8"},
        {Qt::Key_Plus, "+"},
        {Qt::KeypadModifier | Qt::Key_Enter, "Keypad Enter"},
        {Qt::ControlModifier | Qt::Key_Tab, "Ctrl+Tab"},
        {Qt::ControlModifier | Qt::Key_PageDown, "Ctrl+PgDn"},
        {Qt::ControlModifier | Qt::Key_PageUp, "Ctrl+PgUp"},
        {Qt::ControlModifier | Qt::Key_Home, "Ctrl+Home"},
        {Qt::ControlModifier | Qt::Key_End, "Ctrl+End"},
        {Qt::ControlModifier | Qt::Key_A, "Ctrl+A"},
        {Qt::ControlModifier | Qt::Key_C, "Ctrl+C"},
        {Qt::ControlModifier | Qt::Key_X, "Ctrl+X"},
        {Qt::ControlModifier | Qt::Key_Z, "Ctrl+Z"},
        {Qt::ShiftModifier | Qt::Key_Home, "Shift+Home"},
        {Qt::ShiftModifier | Qt::Key_End, "Shift+End"},
        {Qt::AltModifier | Qt::Key_Down, "Alt+Down"},
    };
    // A message in front may be a fault that a handler turned into words: it goes into the log to be read.
    if (const QString shown = user.message(); !shown.isEmpty())
        std::fprintf(log_, "  message \"%s\"\n", qPrintable(QString(shown).replace('\n', ' ')));
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 55) {
        const auto& [key, name] = keys[random_() % std::size(keys)];
        note(name);
        user.press(key);
        return name;
    }
    if (roll < 63) {
        const auto letter = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(random_() % 26));
        const QString step = note(QString("Alt+") + QChar('A' + (letter - Qt::Key_A)));
        user.press(QKeyCombination(Qt::AltModifier, letter));
        return step;
    }
    static const QString texts[] = {
        "0",
        "12",
        "-5",
        "99999999999",
        "1.5",
        "%",
        "50%",
        "A",
        "x y",
        "31/02/2026",
        "01/01/1900",
        "*",
        "'",
        "\"",
        "  ",
        "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
        "-0",
        "0.005",
        "1e9",
        "12,345.67",
        "29/02/2027",
        "00/00/0000",
        "12/31/2026",
        "31/12/9999",
        QString::fromUtf8("\u00a312 caf\u00e9"),
        "a\nb",
        QString(300, 'W'),
    };
    if (roll < 80) {
        const QString& text = texts[random_() % std::size(texts)];
        note("type \"" + text + "\"");
        user.typeText(text);
        return "type \"" + text + "\"";
    }
    if (roll < 84) {
        // What a user pastes from elsewhere may be longer than the field, or hold line ends and tabs.
        const QString& text = random_() % 2 == 0 ? texts[random_() % std::size(texts)] : "one\ttwo\nthree\n";
        QGuiApplication::clipboard()->setText(text);
        note("paste \"" + text + "\"");
        user.press(QKeyCombination(Qt::ControlModifier, Qt::Key_V));
        return "paste \"" + text + "\"";
    }
    std::vector<QWidget*> targets;
    for (QWidget* widget : user.window()->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
            targets.push_back(widget);
    }
    if (targets.empty())
        return note("nothing to click");
    QWidget* target = targets[random_() % targets.size()];
    const QString name =
        target->accessibleName().isEmpty() ? target->metaObject()->className() : target->accessibleName();
    const QPoint place(static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->width()))),
                       static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->height()))));
    const auto how = random_() % 10;
    if (how == 0) {
        const QString step = note("right-click " + name);
        user.clickAt(*target, place, Qt::RightButton);
        return step;
    }
    if (how == 1) {
        const QString step = note("wheel " + name);
        const QPointer<QWidget> over = target;
        const int notches = random_() % 2 == 0 ? 1 : -3;
        user.perform([over, place, notches] {
            if (!over)
                return;
            QWheelEvent wheel(QPointF(place), QPointF(over->mapToGlobal(place)), {}, QPoint(0, notches * 120),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &wheel);
        });
        return step;
    }
    const QString step = note((how < 4 ? "double-click " : "click ") + name);
    if (how < 4)
        user.doubleClickAt(*target, place);
    else
        user.clickAt(*target, place);
    return step;
}

} // namespace borvantis::gallery
