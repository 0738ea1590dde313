#pragma once

#include "platform/os/file_system.h"

#include <atomic>
#include <functional>

namespace borvantis::os {

enum class FileCall {
    open,
    list,
    rename,
    remove,
    syncFolder,
    read,
    write,
    size,
    truncate,
    sync,
    lock,
    unlock,
    kindOf,
    makeFolder,
    link,
};

/// Passes every call on to another file system and counts it. On a shared drive each call is a trip over the
/// network, so the count says more about speed there than a time measured on a local disc.
class WatchedFileSystem : public FileSystem {
public:
    explicit WatchedFileSystem(FileSystem& inner = localFileSystem()) : inner_(inner) {}

    std::uint64_t calls() const { return calls_; }

    /// Told of each call before it is made. It may throw to make any call but an unlock fail.
    std::function<void(FileCall, const QString& path)> beforeCall;

    std::unique_ptr<File> open(const QString& path, OpenMode mode) override;
    QStringList list(const QString& folder) override;
    QStringList listTree(const QString& folder) override;
    bool rename(const QString& from, const QString& to) override;
    void remove(const QString& path) override;
    void syncFolder(const QString& folder) override;
    PathKind kindOf(const QString& path) override;
    void makeFolder(const QString& path) override;
    void removeFolder(const QString& path) override;
    void link(const QString& from, const QString& to) override;
    bool exchange(const QString& first, const QString& second) override;
    void removeTree(const QString& path) override;

private:
    class WatchedFile;
    void note(FileCall call, const QString& path);

    FileSystem& inner_;
    std::atomic<std::uint64_t> calls_ = 0; // a restore unpacks on several threads
};

} // namespace borvantis::os
