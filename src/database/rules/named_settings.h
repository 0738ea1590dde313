#pragma once

// Values kept by name in SETTINGS.DBF in the program folder. The table is made on first use.

#include "platform/os/file_system.h"
#include "platform/values/text.h"

namespace borvantis::database {

void saveSetting(os::FileSystem& files, const QString& programFolder, const Text<30>& name, const Text<30>& value);
Text<30> readSetting(os::FileSystem& files, const QString& programFolder, const Text<30>& name,
                     const Text<30>& otherwise);

} // namespace borvantis::database
