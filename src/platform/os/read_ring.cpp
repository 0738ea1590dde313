#include "platform/os/read_ring.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

/// Enough to cover most of a batch of rows in one call, and little memory for each thread.
constexpr unsigned ringEntries = 64;
/// A call that the system turns away for want of resources is tried again so many times before the ring is given up.
constexpr int mostRefusals = 100;

unsigned* at(void* base, std::uint32_t offset)
{
    return reinterpret_cast<unsigned*>(static_cast<char*>(base) + offset);
}

unsigned loadShared(unsigned* place)
{
    return std::atomic_ref(*place).load(std::memory_order_acquire);
}

void storeShared(unsigned* place, unsigned value)
{
    std::atomic_ref(*place).store(value, std::memory_order_release);
}

int enter(int ring, unsigned submit, unsigned wait)
{
    return static_cast<int>(::syscall(__NR_io_uring_enter, ring, submit, wait, IORING_ENTER_GETEVENTS, nullptr, 0));
}

bool isPassing(int error)
{
    return error == EINTR || error == EAGAIN || error == EBUSY;
}

struct ThisThread {
    bool tried = false;
    std::unique_ptr<ReadRing> ring;
};

thread_local ThisThread thisThread;

} // namespace

ReadRing* ReadRing::ofThisThread()
{
    if (!thisThread.tried) {
        thisThread.tried = true;
        std::unique_ptr<ReadRing> ring(new ReadRing);
        if (ring->open())
            thisThread.ring = std::move(ring);
    }
    if (thisThread.ring && thisThread.ring->broken_)
        thisThread.ring.reset();
    return thisThread.ring.get();
}

ReadRing::~ReadRing()
{
    if (requests_)
        ::munmap(requests_, requestsLength_);
    if (queues_)
        ::munmap(queues_, queuesLength_);
    if (ring_ >= 0)
        ::close(ring_);
}

bool ReadRing::open()
{
    io_uring_params parameters{};
    ring_ = static_cast<int>(::syscall(__NR_io_uring_setup, ringEntries, &parameters));
    if (ring_ < 0)
        return false;
    // Older systems map the two queues apart; they are not worth a second way.
    if (!(parameters.features & IORING_FEAT_SINGLE_MMAP))
        return false;
    entries_ = parameters.sq_entries;
    queuesLength_ = std::max<std::size_t>(parameters.sq_off.array + parameters.sq_entries * sizeof(unsigned),
                                          parameters.cq_off.cqes + parameters.cq_entries * sizeof(io_uring_cqe));
    void* queues =
        ::mmap(nullptr, queuesLength_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring_, IORING_OFF_SQ_RING);
    if (queues == MAP_FAILED)
        return false;
    queues_ = queues;
    requestsLength_ = parameters.sq_entries * sizeof(io_uring_sqe);
    void* requests =
        ::mmap(nullptr, requestsLength_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring_, IORING_OFF_SQES);
    if (requests == MAP_FAILED)
        return false;
    requests_ = requests;
    submitHead_ = at(queues_, parameters.sq_off.head);
    submitTail_ = at(queues_, parameters.sq_off.tail);
    submitMask_ = at(queues_, parameters.sq_off.ring_mask);
    submitOrder_ = at(queues_, parameters.sq_off.array);
    doneHead_ = at(queues_, parameters.cq_off.head);
    doneTail_ = at(queues_, parameters.cq_off.tail);
    doneMask_ = at(queues_, parameters.cq_off.ring_mask);
    done_ = static_cast<char*>(queues_) + parameters.cq_off.cqes;
    return true;
}

void ReadRing::read(int descriptor, std::span<Piece> pieces)
{
    for (Piece& piece : pieces)
        piece.read = 0;
    for (std::size_t first = 0; first < pieces.size() && !broken_; first += entries_) {
        if (!readBatch(descriptor, pieces.subspan(first, std::min<std::size_t>(entries_, pieces.size() - first))))
            broken_ = true;
    }
}

bool ReadRing::readBatch(int descriptor, std::span<Piece> pieces)
{
    const auto count = static_cast<unsigned>(pieces.size());
    auto* requests = static_cast<io_uring_sqe*>(requests_);
    const unsigned tail = *submitTail_; // only this thread moves it
    for (unsigned number = 0; number < count; ++number) {
        const Piece& piece = pieces[number];
        const unsigned place = (tail + number) & *submitMask_;
        io_uring_sqe& request = requests[place];
        std::memset(&request, 0, sizeof request);
        request.opcode = IORING_OP_READ;
        request.fd = descriptor;
        request.addr = reinterpret_cast<std::uintptr_t>(piece.bytes.data());
        request.len = static_cast<std::uint32_t>(std::min<std::size_t>(piece.bytes.size(), 1U << 30));
        request.off = piece.offset;
        request.user_data = number;
        submitOrder_[place] = place;
    }
    storeShared(submitTail_, tail + count);

    unsigned submitted = 0;
    for (int refusals = 0; submitted < count;) {
        const int result = enter(ring_, count - submitted, count - submitted);
        if (result > 0) {
            submitted += static_cast<unsigned>(result);
        } else if (result == 0 || !isPassing(errno) || ++refusals == mostRefusals) {
            // What was not taken stays in the queue: the ring is given up, so that it is never sent.
            break;
        }
    }

    // The system writes into the pieces until it says it is done with each, so every read that it took is waited
    // for, whatever else goes wrong.
    const auto* done = static_cast<const io_uring_cqe*>(done_);
    bool sound = submitted == count;
    for (unsigned finished = 0; finished < submitted;) {
        unsigned head = *doneHead_;
        const unsigned ready = loadShared(doneTail_);
        for (; head != ready; ++head) {
            const io_uring_cqe& answer = done[head & *doneMask_];
            if (answer.user_data < count && answer.res > 0)
                pieces[answer.user_data].read = static_cast<std::size_t>(answer.res);
            // A system that knows no such read refuses each one: it is read the ordinary way from now on.
            if (answer.res == -EINVAL || answer.res == -EOPNOTSUPP)
                sound = false;
            ++finished;
        }
        storeShared(doneHead_, head);
        if (finished < submitted && enter(ring_, 0, submitted - finished) < 0 && !isPassing(errno))
            std::terminate(); // returning would leave the system free to write into memory given back
    }
    return sound && loadShared(submitHead_) == tail + count;
}

} // namespace borvantis::os
