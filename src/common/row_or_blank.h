#pragma once

#include "platform/store/table_folder.h"

namespace borvantis {

/// The row with this whole key, or a row of blanks, zeros and falses if there is none.
template <class Row, class... Parts>
Row rowOrBlank(const Rows<Row>& rows, const Parts&... key)
{
    auto found = rows.find(key...);
    return found ? std::move(found->row()) : Row{};
}

} // namespace borvantis
