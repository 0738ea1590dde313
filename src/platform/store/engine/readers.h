#pragma once

// A few threads that wait for reads to make, so that on a shared drive the round trips of scattered reads overlap.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace borvantis::store {

/// Started when first asked for and kept until the folder closes, since starting threads for every batch costs more
/// than the reads that they make on a local disc. Nothing but the work's own results is shared.
class Readers {
public:
    /// With the calling thread, so many take part in each share.
    explicit Readers(std::size_t together) : together_(together) {}
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;
    ~Readers();

    /// Calls `work` once for each number below `count`, on this thread and the readers together, and returns when
    /// every call has returned. After a call throws, those not yet begun are left out, and the first failure is
    /// thrown here.
    void share(std::size_t count, const std::function<void(std::size_t)>& work);

private:
    void serve();
    /// Takes the next numbers until none are left. Under the guard, which it lets go of while working.
    void takePart(std::unique_lock<std::mutex>& held);

    const std::size_t together_;
    std::mutex sharing_; ///< one share at a time
    std::mutex guard_;   ///< what follows
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::size_t working_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace borvantis::store
