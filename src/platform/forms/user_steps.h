#pragma once

#include "platform/store/steps.h"

#include <QMetaObject>

namespace borvantis {

/// While this lives, each step of the user's, from his key or click until the program waits for him again, keeps
/// what its reads learn from the shared drive, and each ends where the event loop waits. Made once, around the
/// event loop, by whatever runs the forms.
class UserSteps {
public:
    UserSteps();
    UserSteps(const UserSteps&) = delete;
    UserSteps& operator=(const UserSteps&) = delete;
    ~UserSteps();

private:
    KeptSteps kept_;
    QMetaObject::Connection ends_;
};

/// For work that a step leaves to the event loop's next turn, as a form's start once its window is up: while one
/// lives, the step does not end where the loop next waits, so that what the work reads, it reads with the rest of
/// the step and not afresh in a step of its own. Let go of it as the work begins.
class StepCarriedOver {
public:
    StepCarriedOver();
    StepCarriedOver(const StepCarriedOver&) = delete;
    StepCarriedOver& operator=(const StepCarriedOver&) = delete;
    ~StepCarriedOver();
};

} // namespace borvantis
