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

} // namespace borvantis
