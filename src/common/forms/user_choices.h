#pragma once

#include "platform/forms/choices.h"
#include "platform/store/table_folder.h"
#include "tables/users.h"

#include <functional>

namespace borvantis {

/// The users of a drop-down, in order of reference: the reference, which is what is stored, and the full name
/// beside it. Every user, or those that `wanted` keeps, such as the signatories who may be a contract's director.
std::vector<Choice> userChoices(const TableFolder& db, const std::function<bool(const UserRecord&)>& wanted = {});

} // namespace borvantis
