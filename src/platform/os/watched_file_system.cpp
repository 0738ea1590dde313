/*
 * Reports each operation to a shared counter and an optional hook, then forwards it to the wrapped
 * file system. Files that open() hands out are wrapped too, so their reads, writes and locks reach
 * the same counter through noted(). As the report comes first, a hook that throws stops the
 * operation before the inner file system sees it.
 */
#include "platform/os/watched_file_system.h"

namespace borvantis::os {

// Holds a plain reference to the watcher, so the watcher must outlive every file it has opened.
class WatchedFileSystem::WatchedFile final : public File {
public:
    WatchedFile(WatchedFileSystem& watcher, std::unique_ptr<File> inner, QString path)
        : watcher_(watcher), inner_(std::move(inner)), path_(std::move(path))
    {}

    std::size_t read(std::uint64_t offset, std::span<char> bytes) override
    {
        return noted(FileCall::read).read(offset, bytes);
    }
    void write(std::uint64_t offset, std::string_view bytes) override { noted(FileCall::write).write(offset, bytes); }
    std::uint64_t size() override { return noted(FileCall::size).size(); }
    void truncate(std::uint64_t size) override { noted(FileCall::truncate).truncate(size); }
    void sync() override { noted(FileCall::sync).sync(); }
    bool tryLock(ByteRange range, LockKind kind) override { return noted(FileCall::lock).tryLock(range, kind); }
    // This and dropClaim() are noexcept, so an exception from the hook here would end the program
    // rather than reach the caller.
    void unlock(ByteRange range) noexcept override { noted(FileCall::unlock).unlock(range); }
    bool tryClaim(LockKind kind) override { return noted(FileCall::lock).tryClaim(kind); }
    void dropClaim() noexcept override { noted(FileCall::unlock).dropClaim(); }

private:
    File& noted(FileCall call)
    {
        watcher_.note(call, path_);
        return *inner_;
    }

    WatchedFileSystem& watcher_;
    std::unique_ptr<File> inner_;
    QString path_;
};

void WatchedFileSystem::note(FileCall call, const QString& path)
{
    // Counted before the hook runs, so a call that the hook makes fail is in the total as well.
    ++calls_;
    if (beforeCall)
        beforeCall(call, path);
}

std::unique_ptr<File> WatchedFileSystem::open(const QString& path, OpenMode mode)
{
    note(FileCall::open, path);
    auto file = inner_.open(path, mode);
    // A null from the inner file system is passed on as null, never wrapped, though the attempt
    // has been counted.
    return file ? std::make_unique<WatchedFile>(*this, std::move(file), path) : nullptr;
}

QStringList WatchedFileSystem::list(const QString& folder)
{
    note(FileCall::list, folder);
    return inner_.list(folder);
}

QStringList WatchedFileSystem::listTree(const QString& folder)
{
    note(FileCall::list, folder);
    return inner_.listTree(folder);
}

bool WatchedFileSystem::rename(const QString& from, const QString& to)
{
    // The hook is given the new path alone; the old one is not reported.
    note(FileCall::rename, to);
    return inner_.rename(from, to);
}

void WatchedFileSystem::remove(const QString& path)
{
    note(FileCall::remove, path);
    inner_.remove(path);
}

void WatchedFileSystem::syncFolder(const QString& folder)
{
    note(FileCall::syncFolder, folder);
    inner_.syncFolder(folder);
}

PathKind WatchedFileSystem::kindOf(const QString& path)
{
    note(FileCall::kindOf, path);
    return inner_.kindOf(path);
}

void WatchedFileSystem::makeFolder(const QString& path)
{
    note(FileCall::makeFolder, path);
    inner_.makeFolder(path);
}

void WatchedFileSystem::removeFolder(const QString& path)
{
    note(FileCall::remove, path);
    inner_.removeFolder(path);
}

void WatchedFileSystem::link(const QString& from, const QString& to)
{
    note(FileCall::link, to);
    inner_.link(from, to);
}

bool WatchedFileSystem::exchange(const QString& first, const QString& second)
{
    note(FileCall::rename, second);
    return inner_.exchange(first, second);
}

void WatchedFileSystem::removeTree(const QString& path)
{
    // The whole tree counts as one call, however many entries it holds, and the hook cannot tell
    // it from the removal of one file.
    note(FileCall::remove, path);
    inner_.removeTree(path);
}

} // namespace borvantis::os
