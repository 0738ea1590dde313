#pragma once

#include <QString>

namespace borvantis::test {

/// The path of a file of the project, such as "tests/data/samples/ITEMS.DBF".
QString checkoutPath(const QString& relative);

/// The path of a program built beside the running tests, such as "borvantis".
QString builtProgram(const QString& name);

} // namespace borvantis::test
