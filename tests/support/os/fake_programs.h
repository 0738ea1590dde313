#pragma once

#include "platform/os/programs.h"

#include <map>
#include <vector>

namespace borvantis::test {

/// Runs nothing: it notes each command and gives the outcome set for its program, or a clean exit.
class FakePrograms final : public os::Programs {
public:
    std::vector<os::Command> ran;
    std::vector<QStringList> started;      ///< each program with its arguments
    std::map<QString, os::Ran> outcomeFor; ///< by program

    os::Ran run(const os::Command& command) override
    {
        ran.push_back(command);
        const auto set = outcomeFor.find(command.program);
        return set != outcomeFor.end() ? set->second : os::Ran{.end = os::Ran::End::exited, .exitCode = 0};
    }

    bool start(const QString& program, const QStringList& arguments) override
    {
        started.push_back(QStringList{program} + arguments);
        return true;
    }
};

} // namespace borvantis::test
