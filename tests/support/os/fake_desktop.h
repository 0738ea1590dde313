#pragma once

#include "platform/os/desktop.h"

#include <QStringList>

namespace borvantis::test {

class FakeDesktop final : public os::Desktop {
public:
    QStringList opened;
    /// False: as a desktop without a program for the file.
    bool opens = true;

    bool open(const QString& fileOrAddress) override
    {
        if (!opens)
            return false;
        opened << fileOrAddress;
        return true;
    }
};

} // namespace borvantis::test
