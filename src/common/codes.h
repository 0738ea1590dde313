#pragma once

// The rules that all code tables share: cost codes, materials, and the types and causes of contracts, variations and
// orders. A code never changes once added, and may be deleted while records still name it.

#include "platform/values/checks.h"
#include "tables/database.h"

namespace borvantis {

using Code = Text<3>;

/// Descriptions are typed to this length, though some tables hold longer ones.
inline constexpr int codeDescriptionLength = 30;

/// A row with a `code`, on which its table has a tag, and a `descrip`.
template <class Row>
concept CodeRow = requires(Row row)
{
    row.code = Code();
    row.descrip = QString();
};

/// The refusal of a code that its table already holds.
class CodeExists : public Refusal {
public:
    explicit CodeExists(const QString& subject) : Refusal("Sorry - " + subject + " Already exists", "Error") {}
};

/// The number that the code begins with, plus one, right-justified; blank when that takes more than three characters.
Code codeAfter(const Code& code);

template <CodeRow Row>
Rows<Row> inCodeOrder(const Database& db, const TableOf<Row>& table)
{
    return db[table].by(&Row::code);
}

/// Throws CodeExists, which calls the code `subject`. The test and the append are one step, so two workstations
/// cannot both add a code.
template <CodeRow Row>
Stored<Row> addCode(Database& db, const TableOf<Row>& table, const Row& row, const QString& subject = "Code")
{
    Transaction transaction(db, table);
    if (inCodeOrder(db, table).contains(row.code))
        throw CodeExists(subject);
    auto added = transaction.append(table, row);
    transaction.commit();
    return added;
}

/// Writes only what was changed. False if someone has deleted the code meanwhile.
template <CodeRow Row>
[[nodiscard]] bool changeCode(Database& db, const Edit<Row>& edit)
{
    Transaction transaction(db, *edit.loaded.storedIn);
    const bool stillThere = transaction.apply(edit).has_value();
    transaction.commit();
    return stillThere;
}

/// False if someone has deleted it meanwhile.
template <CodeRow Row>
bool deleteCode(Database& db, const Stored<Row>& row)
{
    Transaction transaction(db, *row.storedIn);
    const bool removed = transaction.remove(row);
    transaction.commit();
    return removed;
}

} // namespace borvantis
