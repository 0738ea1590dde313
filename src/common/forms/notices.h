#pragma once

class QString;

namespace borvantis {

struct Context;

/// For a caller whose copy failed: it may be in use, or the destination may not exist.
void copyErr(Context& context, const QString& source, const QString& destination);

/// For a caller whose deletion failed, most often of a read-only file.
void delErr(Context& context);

/// For a caller that meets an attempt to leave other than by the program's own Quit. Always true.
bool chkExit(Context& context);

/// Writes the settings file. If it cannot, the first failure of a run gives a warning; either way work goes on.
void saveSettings(Context& context);

} // namespace borvantis
