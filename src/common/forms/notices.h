#pragma once

namespace borvantis {

struct Context;

/// What a button shows whose feature is still to come.
void notReadyYet(Context& context);

/// Writes the settings file. If it cannot, the first failure of a run gives a warning; either way work goes on.
void saveSettings(Context& context);

} // namespace borvantis
