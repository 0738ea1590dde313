/*
 * Replaces the context's open database with a new one that uses the context's file access and
 * translates stored paths to local ones.
 */
#include "common/open_database.h"

#include "common/context.h"
#include "platform/os/paths.h"
#include "tables/database.h"

namespace borvantis {

void openDatabase(Context& context, const QString& folder, Access access)
{
    context.database.reset();
    context.database = std::make_shared<Database>(folder, FolderOptions{.access = access, .files = &context.files});
    // The lambda keeps its own copy of the mounts as they were at opening.
    context.database->pathMapping = [mounts = context.installation.mounts](const QString& stored) {
        return os::localPath(stored, mounts);
    };
}

} // namespace borvantis
