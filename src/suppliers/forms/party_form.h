#pragma once

// What the forms that add and edit suppliers and vendors share.

#include "platform/forms/choices.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// A code set as the lines of a list.
std::vector<Choice> choicesOf(const std::vector<CodeText>& codes);
/// Each user by reference, with the full name: the reviewers of a supplier or a vendor.
std::vector<Choice> userChoices(const TableFolder& db);

} // namespace borvantis::suppliers
