/*
 * Spreads numbered calls over the calling thread and a few kept threads. share() posts the work
 * under the guard, and everyone draws numbers in takePart() until none are left.
 */
#include "platform/store/engine/readers.h"

namespace borvantis::store {

Readers::~Readers()
{
    {
        // Set under the guard, so that no thread can miss it between testing its condition and
        // falling asleep.
        const std::lock_guard held(guard_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void Readers::share(std::size_t count, const std::function<void(std::size_t)>& work)
{
    const std::lock_guard one(sharing_);
    std::unique_lock held(guard_);
    // The caller is one of the number: 4 together means 3 threads. The work must not call share()
    // itself, as sharing_ stays locked throughout.
    while (threads_.size() + 1 < together_)
        threads_.emplace_back([this] { serve(); });
    work_ = &work;
    count_ = count;
    next_ = 0;
    failure_ = nullptr;
    wake_.notify_all();
    takePart(held);
    // A reader still working holds a number that it took; none can take another, since none is left.
    done_.wait(held, [this] { return working_ == 0; });
    work_ = nullptr;
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void Readers::serve()
{
    std::unique_lock held(guard_);
    while (true) {
        wake_.wait(held, [this] { return stopping_ || (work_ && next_ < count_); });
        if (stopping_)
            return;
        takePart(held);
    }
}

void Readers::takePart(std::unique_lock<std::mutex>& held)
{
    ++working_;
    while (next_ < count_) {
        const std::size_t at = next_++;
        const auto* work = work_;
        held.unlock();
        std::exception_ptr failure;
        try {
            (*work)(at);
        } catch (...) {
            failure = std::current_exception();
        }
        held.lock();
        if (failure) {
            if (!failure_)
                failure_ = failure;
            // Leaves no numbers to draw, so calls not yet begun are dropped.
            next_ = count_;
        }
    }
    if (--working_ == 0)
        done_.notify_all();
}

} // namespace borvantis::store
