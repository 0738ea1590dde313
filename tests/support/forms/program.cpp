#include "support/forms/program.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace borvantis::test {

namespace {

constexpr std::size_t stackSize = 8 << 20;
/// Showing a form takes a few turns of the event loop: layout, activation, first focus.
constexpr int turnsToSettle = 3;

/// makecontext() cannot pass a pointer on.
thread_local void* starting = nullptr;

} // namespace

// The address sanitizer must be told of each change of stack, or it takes an exception thrown on the program's stack
// for an overflow of the tests' stack. Without the sanitizer these do nothing.

void Driver::Program::StackSwitch::start([[maybe_unused]] const void* bottom, [[maybe_unused]] std::size_t size,
                                         [[maybe_unused]] bool ending)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(ending ? nullptr : &saved, bottom, size);
#endif
}

void Driver::Program::StackSwitch::finish([[maybe_unused]] const void** bottom, [[maybe_unused]] std::size_t* size)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(saved, bottom, size);
#endif
}

Driver::Program::Program(std::function<void()> program)
    : program_(std::move(program)), stack_(std::make_unique_for_overwrite<char[]>(stackSize))
{
    getcontext(&own_);
    own_.uc_stack = {.ss_sp = stack_.get(), .ss_flags = 0, .ss_size = stackSize};
    own_.uc_link = &tests_;
    makecontext(&own_, enter, 0);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { ++idleTurns_; });
    qApp->installEventFilter(this);
}

bool Driver::Program::eventFilter(QObject* watched, QEvent* event)
{
    // A notice is counted as it shows: the progress that long work puts up and takes down again never meets the
    // event loop.
    const QString name = watched->objectName();
    if (event->type() == QEvent::Show && (name == "Notice" || name == "Progress") && watched->isWidgetType())
        notices << textOfMessage(*static_cast<QWidget*>(watched));
    return false;
}

void Driver::Program::perform(std::function<void()> action)
{
    action_ = std::move(action);
    starting = this;
    testsSide_.start(stack_.get(), stackSize, false);
    swapcontext(&tests_, &own_);
    testsSide_.finish();
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void Driver::Program::enter()
{
    auto& self = *static_cast<Program*>(starting);
    self.programSide_.finish(&self.testsBottom_, &self.testsSize_);
    self.lookAgainSoon();
    self.attempt(self.program_);
    self.finished_ = true;
    self.programSide_.start(self.testsBottom_, self.testsSize_, true);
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
        front->accept();
        idleTurns_ = 0;
    }
    if (idleTurns_ < turnsToSettle)
        return lookAgainSoon();

    programSide_.start(testsBottom_, testsSize_, false);
    swapcontext(&own_, &tests_);
    programSide_.finish(&testsBottom_, &testsSize_);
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
