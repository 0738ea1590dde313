#pragma once

#include <functional>
#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace borvantis::test {

/// Another program, as on another workstation, that holds what `hold` gives it until it dies.
class OtherProcess {
public:
    /// Returns once the other program holds it.
    explicit OtherProcess(const std::function<std::shared_ptr<void>()>& hold)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release_[1]);
            char byte = 0;
            try {
                const std::shared_ptr<void> held = hold();
                byte = 1;
                (void)!write(ready[1], &byte, 1);
                (void)!read(release_[0], &byte, 1); // until it is killed
            } catch (...) {
                (void)!write(ready[1], &byte, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char byte = 0;
        const bool holds = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        if (!holds) {
            dies();
            throw std::runtime_error("the other program could not take hold");
        }
    }
    OtherProcess(const OtherProcess&) = delete;
    ~OtherProcess() { dies(); }

    /// As a power cut would end it: whatever it had made stays behind.
    void dies()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(release_[1]);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int release_[2] = {};
};

} // namespace borvantis::test
