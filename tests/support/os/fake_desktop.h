#pragma once

#include "platform/os/desktop.h"

#include <QStringList>

namespace borvantis::test {

class FakeDesktop final : public os::Desktop {
public:
    QStringList opened;

    bool open(const QString& fileOrAddress) override
    {
        opened << fileOrAddress;
        return true;
    }
};

} // namespace borvantis::test
