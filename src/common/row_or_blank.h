#pragma once

#include "platform/store/table_folder.h"

#include <set>

namespace borvantis {

/// The row with this whole key, or a row of blanks, zeros and falses if there is none.
template <class Row, class... Parts>
Row rowOrBlank(const Rows<Row>& rows, const Parts&... key)
{
    auto found = rows.find(key...);
    return found ? std::move(found->row()) : Row{};
}

/// The rows whose key begins with one of these values, in one walk along the tag from the lowest to the highest, each
/// of them expecting so many rows: what a page of a register looks up for all its rows at once, so that rows lying
/// near one another come in one call. Nothing when no value is given.
template <class Row, std::size_t Width>
std::optional<Cursor<Row>> rowsBeginningWith(const Rows<Row>& rows, const std::set<Text<Width>>& values,
                                             std::size_t rowsEach)
{
    if (values.empty())
        return std::nullopt;
    std::set<std::string> keys;
    for (const Text<Width>& value : values)
        keys.insert(std::string(value.bytes()));
    auto cursor = rows.from(*values.begin())
                      .upTo(*values.rbegin())
                      .whereKey([keys = std::move(keys)](std::string_view key) {
                          return keys.contains(std::string(key.substr(0, Width)));
                      })
                      .cursor();
    cursor.expect(rowsEach * values.size());
    return cursor;
}

} // namespace borvantis
