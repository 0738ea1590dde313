#pragma once

namespace borvantis {

struct Context;

namespace maintenance {

/// "Location of BVZIP Program": where the zip program is, kept in the settings.
void zipLoc(Context& context);

/// The utilities menu's buttons: each first takes the built-in zip program where the one named has gone.
void locateZipProgram(Context& context);
void backUpData(Context& context);
void restoreData(Context& context);

} // namespace maintenance
} // namespace borvantis
