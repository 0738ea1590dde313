#pragma once

// Many reads of one file handed to the system in one call. A call into the system costs more than a short read from
// its cache: an ordered walk through a table reads its rows from all over the file, one call each, and on the
// machine's own disc the calls cost more than the reading.

#include <cstddef>
#include <cstdint>
#include <span>

namespace borvantis::os {

/// A stretch of a file to read, and how many of its bytes were read.
struct Piece {
    std::uint64_t offset = 0;
    std::span<char> bytes;
    std::size_t read = 0;
};

/// The system's queue of reads, one for each thread that asks for it.
class ReadRing {
public:
    /// Null where the system offers none, as where a sandbox forbids it.
    static ReadRing* ofThisThread();

    ReadRing(const ReadRing&) = delete;
    ReadRing& operator=(const ReadRing&) = delete;
    ~ReadRing();

    /// Reads as many bytes of each piece as one read would. A piece whose read failed, or came back short, or was
    /// not made, has fewer than it asked for, and the caller reads the rest as it would read any file: the ring never
    /// explains a failure.
    void read(int descriptor, std::span<Piece> pieces);

private:
    ReadRing() = default;
    bool open();
    /// Hands the system the pieces, no more than the ring holds, and waits for all of them.
    bool readBatch(int descriptor, std::span<Piece> pieces);

    int ring_ = -1;
    void* queues_ = nullptr;
    std::size_t queuesLength_ = 0;
    void* requests_ = nullptr;
    std::size_t requestsLength_ = 0;
    unsigned entries_ = 0;
    // Where the system keeps each queue's ends, inside the mapped queues.
    unsigned* submitHead_ = nullptr;
    unsigned* submitTail_ = nullptr;
    unsigned* submitMask_ = nullptr;
    unsigned* submitOrder_ = nullptr;
    unsigned* doneHead_ = nullptr;
    unsigned* doneTail_ = nullptr;
    unsigned* doneMask_ = nullptr;
    void* done_ = nullptr;
    bool broken_ = false;
};

} // namespace borvantis::os
