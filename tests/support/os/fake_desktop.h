#pragma once

#include "platform/os/desktop.h"

#include <QStringList>

namespace borvantis::test {

class FakeDesktop final : public os::Desktop {
public:
    QStringList opened;
    bool refuses = false; ///< as a desktop that has no program for the file

    bool open(const QString& fileOrAddress) override
    {
        if (refuses)
            return false;
        opened << fileOrAddress;
        return true;
    }
};

} // namespace borvantis::test
