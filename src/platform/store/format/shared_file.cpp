#include "platform/store/format/shared_file.h"

#include "platform/store/errors.h"

#include <QRandomGenerator>

#include <thread>

namespace borvantis::store {

std::string SharedFile::read(std::uint64_t offset, std::size_t length) const
{
    std::string bytes = readUpTo(offset, length);
    if (bytes.size() < length)
        damaged("it ends too soon");
    return bytes;
}

std::string SharedFile::readUpTo(std::uint64_t offset, std::size_t length) const
{
    std::string bytes(length, '\0');
    bytes.resize(file_->read(offset, bytes));
    return bytes;
}

HeldLock SharedFile::lock(os::ByteRange range, os::LockKind kind) const
{
    using namespace std::chrono;
    if (auto held = tryLock(range, kind))
        return held;
    const auto deadline = steady_clock::now() + patience_;
    // Pauses stay short, so that one who has waited long has as good a chance as a newcomer.
    for (int pause = 100; steady_clock::now() < deadline; pause = std::min(2 * pause, 2000)) {
        std::this_thread::sleep_for(microseconds(QRandomGenerator::system()->bounded(pause)));
        if (auto held = tryLock(range, kind))
            return held;
    }
    throw TableInUse(path_);
}

HeldLock SharedFile::tryLock(os::ByteRange range, os::LockKind kind) const
{
    return file_->tryLock(range, kind) ? HeldLock(*file_, range) : HeldLock();
}

void SharedFile::damaged(const QString& fault) const
{
    throw TableDamaged(path_, fault);
}

void SharedFile::requireRoom(std::uint64_t size) const
{
    if (size > largestFile)
        throw WriteRefused(path_, "it would grow beyond 2 GB");
}

} // namespace borvantis::store
