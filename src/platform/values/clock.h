#pragma once

#include "platform/values/date.h"

#include <QDateTime>

#include <chrono>

namespace borvantis {

/// Where "today" comes from, so that tests and the sample firm can choose it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Local time.
    virtual QDateTime now() const = 0;
    /// Time since some fixed moment. For measuring intervals: it does not jump at midnight or when the clocks change.
    virtual std::chrono::milliseconds elapsed() const = 0;

    Date today() const { return Date(now().date()); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::chrono::milliseconds elapsed() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    }
};

/// A clock that moves only when it is told to.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date today, QTime time = QTime(9, 0)) { set(today, time); }

    QDateTime now() const override { return now_; }
    std::chrono::milliseconds elapsed() const override { return elapsed_; }

    void set(Date today, QTime time = QTime(9, 0)) { now_ = QDateTime(today.toQDate(), time); }
    void advance(std::chrono::milliseconds interval)
    {
        now_ = now_.addMSecs(interval.count());
        elapsed_ += interval;
    }

private:
    QDateTime now_;
    std::chrono::milliseconds elapsed_{};
};

} // namespace borvantis
