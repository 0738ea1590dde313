#include "platform/forms/user_steps.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace borvantis {

namespace {

thread_local int stepsCarriedOver = 0;

} // namespace

StepCarriedOver::StepCarriedOver()
{
    ++stepsCarriedOver;
}

StepCarriedOver::~StepCarriedOver()
{
    --stepsCarriedOver;
}

UserSteps::UserSteps()
    : ends_(QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
          // The loop may say it is about to wait while the layouts that the step changed, by a caption made bold or
          // a box shown, are still to be settled. A grid that grows by a line as they settle reads its page
          // afresh, and all that its cells look up, which in a step of its own is a round trip or more for each
          // table on a shared drive: so the step settles them before it ends.
          QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
          if (stepsCarriedOver == 0)
              endStep();
      }))
{}

UserSteps::~UserSteps()
{
    QObject::disconnect(ends_);
}

} // namespace borvantis
