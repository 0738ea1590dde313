#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Edits the open database's title, address, logo and parameters. Call reloadProject() afterwards.
void editProj(Context& context);

} // namespace borvantis::database
