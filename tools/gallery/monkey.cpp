#include "gallery/monkey.h"

#include <QWidget>

#include <unistd.h>

namespace borvantis::gallery {

bool Monkey::play(const Shown& form, std::uint64_t seed, int count)
{
    random_.seed(seed);
    QStringList done;
    // A fresh workstation each time: a careless user may well have quit the program on the last one.
    Sitting sitting(firm_);
    note(QString("open ") + form.name);
    try {
        test::Driver user([&] { form.open(sitting); });
        if (form.reach)
            form.reach(user);
        while (!user.finished() && done.size() < count) {
            const QString step = takeStep(user);
            done << step;
            ++steps;
        }
        user.abandon();
        return true;
    } catch (const test::DriverError&) {
        return true; // a step that could not be taken: the form had ended or its control gone
    } catch (const std::exception& error) {
        std::printf("%-24s seed %llu THREW %s\n  after: %s\n", form.name, static_cast<unsigned long long>(seed),
                    error.what(), qPrintable(done.mid(std::max<qsizetype>(0, done.size() - 40)).join(", ")));
        std::fflush(stdout);
        return false;
    }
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
    static const std::pair<Qt::Key, const char*> keys[] = {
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
    };
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 55) {
        const auto& [key, name] = keys[random_() % std::size(keys)];
        user.press(QKeyCombination(key));
        return note(name);
    }
    if (roll < 65) {
        const auto letter = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(random_() % 26));
        const QString step = note(QString("Alt+") + QChar('A' + (letter - Qt::Key_A)));
        user.press(QKeyCombination(Qt::AltModifier, letter));
        return step;
    }
    if (roll < 85) {
        static const char* const texts[] = {
            "0",   "12",         "-5",         "99999999999", "1.5", "%",  "50%", "A",
            "x y", "31/02/2026", "01/01/1900", "*",           "'",   "\"", "  ",  "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"};
        const QString text = texts[random_() % std::size(texts)];
        note("type \"" + text + "\"");
        user.typeText(text);
        return "type \"" + text + "\"";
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
    const QString step = note("click " + name);
    const QPoint place(static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->width()))),
                       static_cast<int>(random_() % static_cast<unsigned>(std::max(1, target->height()))));
    if (random_() % 5 == 0)
        user.doubleClickAt(*target, place);
    else
        user.clickAt(*target, place);
    return step;
}

} // namespace borvantis::gallery
