#pragma once

#include "platform/forms/user_steps.h"
#include "support/forms/driver.h"

#include <QObject>

#include <ucontext.h>

namespace borvantis::test {

/// The program under test, on a stack of its own in the same thread. It runs only inside perform(), and hands back
/// when it has ended or its innermost event loop has nothing left to do.
class Driver::Program : public QObject {
public:
    explicit Program(std::function<void()> program);

    /// Throws what the program or the action threw.
    void perform(std::function<void()> action);
    bool finished() const { return finished_; }

    /// The waiting messages that have come and gone.
    QStringList notices;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One side's part in a change of stack, for the address sanitizer.
    struct StackSwitch {
        void* saved = nullptr;

        void start(const void* bottom, std::size_t size, bool ending);
        void finish(const void** bottom = nullptr, std::size_t* size = nullptr);
    };

    static void enter();
    void lookAgainSoon();
    void look();
    void attempt(const std::function<void()>& work);

    std::function<void()> program_;
    std::function<void()> action_;
    std::unique_ptr<char[]> stack_;
    ucontext_t own_{};
    ucontext_t tests_{};
    std::exception_ptr thrown_;
    StackSwitch testsSide_;
    StackSwitch programSide_;
    const void* testsBottom_ = nullptr; ///< where the tests' stack lies, learnt at each switch from it
    std::size_t testsSize_ = 0;
    int idleTurns_ = 0;
    bool finished_ = false;
    /// As the program's own event loop keeps them.
    UserSteps steps_;
};

/// The dialog that has the user's attention, or null.
QWidget* frontDialog();
/// The text of a message or a notice.
QString textOfMessage(const QWidget& dialog);

} // namespace borvantis::test
