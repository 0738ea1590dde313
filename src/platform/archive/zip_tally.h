#pragma once

#include "platform/archive/zip_archive.h"
#include "platform/os/waiting.h"

namespace borvantis::archive {

/// Counts the bytes done for the progress, and keeps the windows painted. Used on the thread that owns the windows.
class Tally {
public:
    Tally(const ZipProgress& progress, qint64 total) : progress_(progress), total_(total) { advance(0); }

    void advance(qint64 bytes)
    {
        done_ += bytes;
        if (progress_)
            progress_(done_, total_);
        os::keepWindowsPainted();
    }

private:
    const ZipProgress& progress_;
    qint64 total_;
    qint64 done_ = 0;
};

} // namespace borvantis::archive
