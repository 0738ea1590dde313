#pragma once

// The journal that each workstation of the crowd keeps, line by line, for the check to read back afterwards.

#include <QStringList>

namespace borvantis::crowd {

/// One line a step, fields apart by tabs. A line is written whole by one call, so a kill never leaves half of one;
/// an acknowledgement is on the disc before the workstation goes on.
class Journal {
public:
    explicit Journal(const QString& path);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void write(const QStringList& fields, bool synced);

private:
    int file_;
};

} // namespace borvantis::crowd
