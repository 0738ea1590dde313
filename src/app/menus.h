#pragma once

namespace borvantis {

struct Context;

/// The home screen of an open database whose project is loaded. Leaving it ends the program.
void menuMain(Context& context);

void othUtils(Context& context);

} // namespace borvantis
