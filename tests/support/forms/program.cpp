#include "support/forms/program.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace borvantis::test {

namespace {

constexpr std::size_t stackSize = 8 << 20;
/// Showing a form takes a few turns of the event loop: layout, activation, first focus.
constexpr int turnsToSettle = 3;

/// makecontext() cannot pass a pointer on.
thread_local void* starting = nullptr;

} // namespace

Driver::Program::Program(std::function<void()> program)
    : program_(std::move(program)), stack_(std::make_unique_for_overwrite<char[]>(stackSize))
{
    getcontext(&own_);
    own_.uc_stack = {.ss_sp = stack_.get(), .ss_flags = 0, .ss_size = stackSize};
    own_.uc_link = &tests_;
    makecontext(&own_, enter, 0);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { ++idleTurns_; });
}

void Driver::Program::perform(std::function<void()> action)
{
    action_ = std::move(action);
    starting = this;
    swapcontext(&tests_, &own_);
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void Driver::Program::enter()
{
    auto& self = *static_cast<Program*>(starting);
    self.lookAgainSoon();
    self.attempt(self.program_);
    self.finished_ = true;
}

void Driver::Program::lookAgainSoon()
{
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { look(); });
}

void Driver::Program::look()
{
    if (finished_)
        return;
    auto* front = qobject_cast<QDialog*>(frontDialog());
    if (front && front->objectName() == "Notice") {
        notices << textOfMessage(*front);
        front->accept();
        idleTurns_ = 0;
    }
    if (idleTurns_ < turnsToSettle)
        return lookAgainSoon();

    swapcontext(&own_, &tests_);
    idleTurns_ = 0;
    lookAgainSoon(); // first, since the action may not return until a window that it opens has closed
    attempt(std::exchange(action_, nullptr));
}

void Driver::Program::attempt(const std::function<void()>& work)
{
    try {
        if (work)
            work();
    } catch (...) {
        thrown_ = std::current_exception();
    }
}

QWidget* frontDialog()
{
    return QApplication::activeModalWidget();
}

QString textOfMessage(const QWidget& dialog)
{
    const auto* label = dialog.findChild<QLabel*>("text");
    return label ? label->text() : QString();
}

} // namespace borvantis::test
