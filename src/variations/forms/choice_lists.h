#pragma once

// The drop-down lists that the variation and payment forms share.

#include "platform/forms/choices.h"
#include "variations/rules/ledger.h"

namespace borvantis::variations {

/// Every user, by reference, with the full name beside it.
std::vector<Choice> userChoices(const Database& db);
std::vector<Choice> causeChoices(const Database& db);
std::vector<Choice> statusChoices(const std::vector<Status>& statuses);

} // namespace borvantis::variations
