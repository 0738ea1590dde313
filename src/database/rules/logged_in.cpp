#include "database/rules/logged_in.h"

#include "common/file_functions.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

namespace borvantis::database {

std::optional<os::HeldFile> markLoggedIn(const QString& databaseFolder, const QString& loginName, bool mayMakeFolder)
try {
    const QString users = os::pathIn(databaseFolder, "Users");
    if (mayMakeFolder)
        os::makeRealFolder(users);
    else if (!os::isRealFolder(users))
        return std::nullopt;
    // Shared, so that someone who is logged in at two desks stays marked until both have left.
    return os::HeldFile::tryHold(os::pathIn(users, dosFile(loginName).trimmed()), os::Hold::shared);
} catch (const Failure&) {
    return std::nullopt;
}

} // namespace borvantis::database
