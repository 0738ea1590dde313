/*
 * Joins a relative name to a folder fixed at compile time, or to the running program's own folder.
 */
#include "support/values/checkout.h"

#include <QCoreApplication>

namespace borvantis::test {

QString checkoutPath(const QString& relative)
{
    return QStringLiteral(BORVANTIS_CHECKOUT "/") + relative;
}

QString builtProgram(const QString& name)
{
    // Qt knows this folder only once an application object exists.
    return QCoreApplication::applicationDirPath() + '/' + name;
}

} // namespace borvantis::test
