#pragma once

#include <exception>

namespace borvantis {

struct Desk;

/// The one handler of what should never happen: it reports the error and ends the program. It never throws.
void usual(Desk& desk, const std::exception_ptr& error);

} // namespace borvantis
