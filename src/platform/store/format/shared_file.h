#pragma once

#include "platform/os/file_system.h"

#include <chrono>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace borvantis::store {

/// Other programs' limit for each of a table's files.
constexpr std::uint64_t largestFile = 0x7FFF'FFFF;

/// A lock, held until the object goes. It must not outlive its file.
class HeldLock {
public:
    HeldLock() = default;
    HeldLock(os::File& file, os::ByteRange range) : file_(&file), range_(range) {}
    HeldLock(HeldLock&& other) noexcept : file_(std::exchange(other.file_, nullptr)), range_(other.range_) {}
    HeldLock& operator=(HeldLock other) noexcept
    {
        std::swap(file_, other.file_);
        std::swap(range_, other.range_);
        return *this;
    }
    ~HeldLock()
    {
        if (file_)
            file_->unlock(range_);
    }

    explicit operator bool() const { return file_ != nullptr; }

private:
    os::File* file_ = nullptr;
    os::ByteRange range_;
};

/// A step of the user's runs from his key or click until the program waits for him again. While steps are kept in
/// a thread, what its reads learn from the server may be kept until the step ends: on a shared drive each call is a
/// round trip, and one step may look up hundreds of rows. Whatever keeps anything enlists here, and lets go of it
/// when the step ends, and also before this thread waits for any lock, so that a workstation never holds up another,
/// in this program or beyond it, while it waits itself.
class StepKeeper {
public:
    StepKeeper() = default;
    StepKeeper(const StepKeeper&) = delete;
    StepKeeper& operator=(const StepKeeper&) = delete;

    /// Whether the reads of this thread keep what they learn until the step ends.
    static bool areStepsKept();
    /// Counted, so that steps are kept until as many calls have stopped keeping them as started.
    static void keepSteps(bool kept);
    /// Ends this thread's step: every keeper lets go.
    static void endStep() noexcept;
    /// Goes up whenever a step ends, so that what was learnt in an earlier one can be known as such.
    static std::uint64_t step();

protected:
    ~StepKeeper() { leave(); }

    virtual void letGoOfStep() noexcept = 0;
    /// Until the step ends or leave() is called.
    void enlist();
    void leave() noexcept;

private:
    bool enlisted_ = false;
};

/// An open file that others use too, with its path for the texts of failures.
class SharedFile {
public:
    SharedFile(std::unique_ptr<os::File> file, QString path, std::chrono::milliseconds patience, bool writable = true)
        : file_(std::move(file)), path_(std::move(path)), patience_(patience), writable_(writable)
    {}

    os::File* operator->() const { return file_.get(); }
    const QString& path() const { return path_; }
    bool isWritable() const { return writable_; }

    /// Throws TableDamaged if the file ends too soon.
    std::string read(std::uint64_t offset, std::size_t length) const;
    std::string readUpTo(std::uint64_t offset, std::size_t length) const;
    /// As readUpTo() for each stretch, where each is where it begins and how long it is.
    std::vector<std::string> readEachUpTo(std::span<const std::pair<std::uint64_t, std::size_t>> stretches) const;

    /// Keeps trying, and throws TableInUse when patience runs out. The locks know of no deadlock, so none waits for
    /// ever.
    HeldLock lock(os::ByteRange range, os::LockKind kind = os::LockKind::exclusive) const;
    HeldLock tryLock(os::ByteRange range, os::LockKind kind = os::LockKind::exclusive) const;

    [[noreturn]] void damaged(const QString& fault) const;
    /// Throws WriteRefused if other programs could not read a file of this size.
    void requireRoom(std::uint64_t size) const;

private:
    std::unique_ptr<os::File> file_;
    QString path_;
    std::chrono::milliseconds patience_;
    bool writable_;
};

} // namespace borvantis::store
