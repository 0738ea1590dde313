#pragma once

// The drop-down lists that the variation and payment forms share.

#include "platform/forms/choices.h"
#include "tables/users.h"
#include "variations/rules/ledger.h"

#include <functional>

namespace borvantis::variations {

std::vector<Choice> causeChoices(const Database& db);
std::vector<Choice> statusChoices(const std::vector<Status>& statuses);

} // namespace borvantis::variations
