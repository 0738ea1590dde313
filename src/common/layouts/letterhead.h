#pragma once

#include "platform/print/stationery.h"

namespace borvantis {

class TableFolder;

/// The firm's name, address and logo from the project record, with the database's order of day and month.
/// A logo that is no picture is left out: it must not stop a certificate.
print::Letterhead letterheadOf(const TableFolder& db, Date today);

} // namespace borvantis
