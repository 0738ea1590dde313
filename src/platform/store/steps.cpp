/*
 * Hands step keeping to the store and lists, per thread, the objects that endStep() tells to let
 * go once the store has ended its step.
 */
#include "platform/store/steps.h"

#include "platform/store/format/shared_file.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace borvantis {
namespace {

thread_local std::vector<KeptUntilRest*> keptUntilRest;

} // namespace

KeptSteps::KeptSteps()
{
    store::StepKeeper::keepSteps(true);
}

KeptSteps::~KeptSteps()
{
    endStep();
    store::StepKeeper::keepSteps(false);
}

bool areStepsKept()
{
    return store::StepKeeper::areStepsKept();
}

void endStep() noexcept
{
    store::StepKeeper::endStep();
    // The list is swapped out first, so an object that enlists again from letGoAtRest() waits for
    // the next endStep().
    for (KeptUntilRest* kept : std::exchange(keptUntilRest, {})) {
        kept->enlisted_ = false;
        kept->letGoAtRest();
    }
}

void KeptUntilRest::enlist()
{
    if (!std::exchange(enlisted_, true))
        keptUntilRest.push_back(this);
}

void KeptUntilRest::leave() noexcept
{
    if (std::exchange(enlisted_, false))
        std::erase(keptUntilRest, this);
}

} // namespace borvantis
