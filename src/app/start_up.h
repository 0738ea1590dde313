#pragma once

#include "app/command_line.h"
#include "common/places.h"

namespace borvantis {

struct Context;

/// The folders of the user who runs the program. Makes the temporary one; throws Failure if it cannot be made private.
Places findPlaces(const CommandLine& commandLine);

/// Reads the site's configuration and the settings, and makes sure that no other copy is running.
/// False if the program must not go on; the user has been told why.
bool startUp(Context& context);

} // namespace borvantis
