#pragma once

#include "platform/os/programs.h"

#include <QString>

namespace borvantis::os {

/// The desktop's open action.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Starts the program registered for a local file or a web address, and does not wait for it.
    /// False if nothing could be started.
    virtual bool open(const QString& fileOrAddress) = 0;
};

/// Hands the name to xdg-open as one argument, never through a shell.
class SystemDesktop final : public Desktop {
public:
    explicit SystemDesktop(Programs& programs = systemPrograms()) : programs_(programs) {}

    bool open(const QString& fileOrAddress) override;

private:
    Programs& programs_;
};

} // namespace borvantis::os
