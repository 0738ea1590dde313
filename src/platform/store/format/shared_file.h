#pragma once

#include "platform/os/file_system.h"

#include <chrono>
#include <string>
#include <utility>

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
