#pragma once

#include "common/codes.h"
#include "platform/forms/choices.h"

namespace borvantis {

/// The codes of a table as a drop-down offers them, in code order, each with its description. A numbered code keeps
/// its leading blanks: it is stored right-justified, and every lookup by code compares the whole of it.
template <CodeRow Row>
std::vector<Choice> codeChoices(const TableFolder& db, const TableOf<Row>& table)
{
    std::vector<Choice> choices;
    for (const auto& row : db[table].by(&Row::code))
        choices.push_back({row.code.str(), row.descrip.trimmed()});
    return choices;
}

} // namespace borvantis
