#pragma once

// The user's steps. A step runs from his key or click until the program waits for him again. On a shared drive each
// call to the disc is a round trip, and one step may look up hundreds of rows, so while steps are kept the reads of
// a step take each table's index lock once and keep it until the step ends, read its change counter once, look at
// each folder's journal once and read each row once. What another workstation commits shows at the next step.
//
// A step lets go of everything that it keeps before it waits for any lock, and a table's latch after it has kept it
// a fifth of a second, so that no workstation, in this program or beyond it, is held up for long by another's
// reading. A write of our own lets go of the latch first. A transaction rereads its rows afresh.

namespace borvantis {

/// Keeps this thread's steps while it lives; such objects may nest.
class KeptSteps {
public:
    KeptSteps();
    KeptSteps(const KeptSteps&) = delete;
    KeptSteps& operator=(const KeptSteps&) = delete;
    ~KeptSteps();
};

/// Ends this thread's step, whose reads let go of all that they kept. Cheap when they kept nothing.
void endStep() noexcept;

} // namespace borvantis
