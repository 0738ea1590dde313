#include "platform/forms/user_steps.h"

#include <QAbstractEventDispatcher>

namespace borvantis {

UserSteps::UserSteps()
    : ends_(QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             [] { endStep(); }))
{}

UserSteps::~UserSteps()
{
    QObject::disconnect(ends_);
}

} // namespace borvantis
