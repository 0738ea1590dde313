#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

namespace borvantis::os {

inline constexpr std::chrono::milliseconds repaintInterval{30};

/// For a wait on another program or machine. Keys and clicks stay queued, so nothing can be started twice.
inline void keepWindowsPainted()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace borvantis::os
