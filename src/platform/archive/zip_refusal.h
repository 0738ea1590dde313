#pragma once

#include <QString>

#include <zip.h>

namespace borvantis::archive {

/// Why an entry may not be unpacked: a name that is absolute, climbs out with "..", or names a drive, a link, a
/// device or an encryption. Empty if it may.
QString refusalOf(zip_t* archive, zip_uint64_t index, const QString& name);

} // namespace borvantis::archive
