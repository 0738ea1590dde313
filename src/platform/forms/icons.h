#pragma once

#include <QIcon>
#include <QString>

namespace borvantis {

/// A picture of resources/icons by its name without the extension: icon("red_card"). It is sharp at every size.
/// The empty name gives no picture; any other that is not there is a fault of the program.
QIcon icon(const QString& name);

} // namespace borvantis
