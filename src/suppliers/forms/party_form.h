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

/// Adds the record as a new party, or writes it over the one loaded: the party's code, or nothing when the loaded
/// one has been deleted meanwhile.
template <class Party, class Add, class Change>
std::optional<Text<10>> saveParty(const std::optional<Stored<Party>>& loaded, const Party& record, Add add,
                                  Change change)
{
    if (!loaded)
        return add(record).code;
    if (!change(Edit<Party>{*loaded, record}))
        return std::nullopt;
    return loaded->code;
}

} // namespace borvantis::suppliers
