#include "platform/store/steps.h"

#include "platform/store/format/shared_file.h"

namespace borvantis {

KeptSteps::KeptSteps()
{
    store::StepKeeper::keepSteps(true);
}

KeptSteps::~KeptSteps()
{
    store::StepKeeper::keepSteps(false);
}

void endStep() noexcept
{
    store::StepKeeper::endStep();
}

} // namespace borvantis
