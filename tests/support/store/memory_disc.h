#pragma once

// A disc in memory that remembers what has been synced, so that a test can cut the power, and whose workstations
// can be made to fail or die at any call.

#include "platform/os/file_system.h"

#include <QHash>

#include <map>
#include <random>

namespace borvantis::test {

class MemoryDisc {
public:
    enum class Fault {
        fail, ///< the call throws, and the following ones work
        die,  ///< the call and every later one of that workstation throw, as if it had been killed
    };

    MemoryDisc();
    /// A copy of the files, synced or not, with no workstation and no lock.
    MemoryDisc(const MemoryDisc& other);
    MemoryDisc& operator=(const MemoryDisc&) = delete;
    ~MemoryDisc();

    /// A workstation of its own, which must not outlive the disc.
    os::FileSystem& station();

    /// Calls made so far by all workstations, unlocks not counted.
    std::uint64_t calls() const;
    /// The counts of the calls that made writes safe from a power cut.
    const std::vector<std::uint64_t>& syncs() const;
    /// Makes the call with that count go wrong.
    void faultAt(std::uint64_t call, Fault fault);

    /// Every workstation is dead and every lock gone. Each sector of a write that was not synced is kept or lost
    /// at random, or lost if there is no chance. Of the names made, changed or removed since the folder was last
    /// synced, those up to a random point are kept, in order. (A sync of one folder makes every folder's names safe,
    /// which does for tests of one folder.)
    void cutPower(std::mt19937* chance = nullptr);

private:
    struct State;
    class Station;
    class OpenFile;

    std::unique_ptr<State> state_;
};

} // namespace borvantis::test
