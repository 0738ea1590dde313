/*
 * Reads stretches of a file and locks ranges of it, and tracks for each thread the step during
 * which keepers may hold on to what they learnt. A keeper enlists once per step; endStep() raises
 * the step's number and calls every enlisted keeper back. lock() ends the step itself as soon as
 * its first attempt fails, so a caller may find its kept pages gone afterwards.
 */
#include "platform/store/format/shared_file.h"

#include "platform/store/errors.h"

#include <QRandomGenerator>

#include <algorithm>
#include <thread>
#include <vector>

namespace borvantis::store {
namespace {

struct Steps {
    int keptBy = 0;
    std::uint64_t number = 1;
    std::vector<StepKeeper*> keepers;
};

thread_local Steps steps;

} // namespace

bool StepKeeper::areStepsKept()
{
    return steps.keptBy > 0;
}

void StepKeeper::keepSteps(bool kept)
{
    // Ending the step on every change, nested calls included, means that nothing kept under the
    // old setting lasts into the new one.
    endStep();
    steps.keptBy += kept ? 1 : -1;
}

void StepKeeper::endStep() noexcept
{
    ++steps.number;
    // The list is emptied and the mark cleared before the call, so a keeper that enlists again
    // from letGoOfStep() joins the next step.
    for (StepKeeper* keeper : std::exchange(steps.keepers, {})) {
        keeper->enlisted_ = false;
        keeper->letGoOfStep();
    }
}

std::uint64_t StepKeeper::step()
{
    return steps.number;
}

void StepKeeper::enlist()
{
    if (!std::exchange(enlisted_, true))
        steps.keepers.push_back(this);
}

void StepKeeper::leave() noexcept
{
    if (std::exchange(enlisted_, false))
        std::erase(steps.keepers, this);
}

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

std::vector<std::string>
SharedFile::readEachUpTo(std::span<const std::pair<std::uint64_t, std::size_t>> stretches) const
{
    std::vector<std::string> read(stretches.size());
    std::vector<os::Piece> pieces(stretches.size());
    for (std::size_t at = 0; at < stretches.size(); ++at) {
        // Each buffer gets its full length before its piece refers to it, and is cut to the bytes
        // really read only after readEach().
        read[at].resize(stretches[at].second);
        pieces[at] = {stretches[at].first, read[at]};
    }
    file_->readEach(pieces);
    for (std::size_t at = 0; at < stretches.size(); ++at)
        read[at].resize(pieces[at].read);
    return read;
}

HeldLock SharedFile::lock(os::ByteRange range, os::LockKind kind) const
{
    using namespace std::chrono;
    if (auto held = tryLock(range, kind))
        return held;
    // What this thread's step keeps may be what the holder of this lock is waiting for.
    StepKeeper::endStep();
    if (auto held = tryLock(range, kind))
        return held;
    // Patience counts from here, so even with none left two attempts have been made. The upper
    // limit of the pause doubles from 100 to 1600 microseconds and then stays at 2000; the pause
    // itself is random below it.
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
