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

/// Whether this thread keeps its steps.
bool areStepsKept();

/// Ends this thread's step, whose reads let go of all that they kept, and so does everything kept until the step
/// ends at rest. Cheap when they kept nothing. Call it only where no read is under way, as the thread is about to
/// wait for the user.
void endStep() noexcept;

/// What the program keeps beside the store for the rest of the user's step, such as another program's folder,
/// opened once for all the look-ups of the step rather than once for each. It is let go of only where the step ends
/// at rest, in endStep(), and never while a read is under way; a step that ends early, so as not to hold up another
/// workstation, leaves it be, since the store has let go of every lock under it already.
class KeptUntilRest {
public:
    KeptUntilRest(const KeptUntilRest&) = delete;
    KeptUntilRest& operator=(const KeptUntilRest&) = delete;

protected:
    KeptUntilRest() = default;
    ~KeptUntilRest() { leave(); }

    virtual void letGoAtRest() noexcept = 0;
    /// Until the step ends at rest or leave() is called.
    void enlist();
    void leave() noexcept;

private:
    friend void endStep() noexcept;

    bool enlisted_ = false;
};

} // namespace borvantis
