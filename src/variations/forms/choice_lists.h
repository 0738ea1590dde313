#pragma once

// The drop-down lists that the variation and payment forms share.

#include "platform/forms/choices.h"
#include "tables/users.h"
#include "variations/rules/ledger.h"

#include <functional>

namespace borvantis::variations {

/// Every user, or those that are wanted, by reference, with the full name beside it.
std::vector<Choice> userChoices(const Database& db, const std::function<bool(const UserRecord&)>& wanted = {});
std::vector<Choice> causeChoices(const Database& db);
std::vector<Choice> statusChoices(const std::vector<Status>& statuses);

} // namespace borvantis::variations
