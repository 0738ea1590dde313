#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Gives the open database a new number, offers to rename its folder, and ends the program; or changes nothing.
/// `context.database` is closed meanwhile, so the caller must hold none of its rows.
void chanProj(Context& context);

} // namespace borvantis::database
