#pragma once

#include <functional>

namespace borvantis {

struct Context;

/// The forms on the way from the list of databases to the main menu. Each gives false if the user goes no further.
struct Entrance {
    using Step = std::function<bool(Context&)>;

    Step pickData;     ///< puts the chosen folder in `settings.dataLocation`
    Step makeDatabase; ///< asks, and makes a database in that folder
    Step openForLogin; ///< opens it as `context.database`, for reading only if it is newer than the program
    Step security;     ///< sets `context.user`
    Step updateStru;
    Step menuProj; ///< loads `context.project`; the program ends without one
};

/// Offers the list of databases again and again, until the user leaves it or the program is ended.
void mainLoop(Context& context, const Entrance& entrance);

} // namespace borvantis
