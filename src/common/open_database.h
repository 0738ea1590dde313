#pragma once

#include "platform/store/table_folder.h"

namespace borvantis {

struct Context;

/// Closes any open database and opens the one in this folder as `context.database`. Throws Failure, and then none is
/// open.
void openDatabase(Context& context, const QString& folder, Access access = Access::shared);

} // namespace borvantis
