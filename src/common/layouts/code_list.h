#pragma once

#include "common/codes.h"
#include "platform/print/layout.h"

namespace borvantis {

/// A code table's codes with their descriptions, in code order.
template <CodeRow Row>
print::Document codeList(const print::Letterhead& from, const QString& title, const Database& db,
                         const TableOf<Row>& table)
{
    print::Table list({{"Code", 18}, {"Description"}});
    for (const Row& row : inCodeOrder(db, table))
        list.row({row.code.trimmed(), row.descrip.str()});
    return print::report({.from = from, .title = title}, {list});
}

} // namespace borvantis
