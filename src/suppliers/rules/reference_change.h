#pragma once

// A party's change of reference: it takes a code that is free, or merges into the party that holds it. Either way
// every row that names the old code names the new one, all in one transaction, so nothing is left half moved.

#include "platform/values/checks.h"
#include "tables/database.h"

#include <functional>

namespace borvantis::suppliers {

/// A column of another table that names a party, with the rows that hold one party's code in it.
struct PartyColumn {
    std::string table;
    std::function<void(Database& db, Transaction& transaction, const Text<10>& from, const Text<10>& to)> move;
};

/// `rowsOf` gives the rows that name a code, through a tag. A row that `isDuplicate` once moved (a link the new party
/// has already) is deleted instead.
template <class Row>
PartyColumn partyColumn(const TableOf<Row>& table, Text<10> Row::*member,
                        std::function<Rows<Row>(const TableFolder&, const Text<10>&)> rowsOf,
                        std::function<bool(const TableFolder&, const Row&)> isDuplicate = {})
{
    return {table.name(), [=](Database& db, Transaction& transaction, const Text<10>& from, const Text<10>& to) {
                auto rows = rowsOf(db, from).toVector();
                for (Stored<Row>& row : rows) {
                    row.*member = to;
                    if (isDuplicate && isDuplicate(db, row))
                        transaction.remove(row);
                    else
                        transaction.update(row);
                }
            }};
}

/// A column of a table that has no tag on it, whose rows are found by a pass over the whole table.
template <class Row>
PartyColumn scannedPartyColumn(const TableOf<Row>& table, Text<10> Row::*member)
{
    return {table.name(),
            [&table, member](Database& db, Transaction& transaction, const Text<10>& from, const Text<10>& to) {
                std::vector<Stored<Row>> named;
                for (const auto& row : db[table]) {
                    if (row.*member == from)
                        named.push_back(row);
                }
                for (Stored<Row>& row : named) {
                    row.*member = to;
                    transaction.update(row);
                }
            }};
}

/// What tells one kind of party's change from another's.
template <class Party>
struct PartyBook {
    const TableOf<Party>& parties;
    QString subject; ///< "Supplier" or "Vendor", in the refusals
    std::vector<PartyColumn> columns;
    bool mayMerge = false;
    /// Why two parties may not be merged, if they may not.
    std::function<std::optional<QString>(const TableFolder&, const Text<10>& from, const Text<10>& to)> whyNotMerge;
};

enum class ReferenceChanged { renamed, merged };

/// Throws Refusal when the old party is gone, when the new code is taken and merging is not agreed or not allowed,
/// and for the book's own reasons. Then nothing has changed.
template <class Party>
ReferenceChanged changeReference(Database& db, const PartyBook<Party>& book, const Text<10>& from, const Text<10>& to,
                                 bool mergeAgreed)
{
    std::vector<TableName> tables{book.parties};
    for (const auto& column : book.columns)
        tables.emplace_back(column.table);
    Transaction transaction(db, tables);
    const auto parties = db[book.parties].by(&Party::code);
    const auto old = parties.find(from);
    if (!old)
        throw Refusal("The " + book.subject + " " + from.trimmed() + " has been deleted by another user.", "Error");
    const bool merging = parties.contains(to);
    if (merging && !book.mayMerge)
        throw Refusal("New " + book.subject + " Ref. Already Exists", "Error");
    if (merging && !mergeAgreed)
        throw Refusal("The New " + book.subject + " Ref. has just been added by another user.", "Error");
    if (merging && book.whyNotMerge) {
        if (const auto why = book.whyNotMerge(db, from, to))
            throw Refusal(*why, "Merge " + book.subject + "s");
    }
    for (const auto& column : book.columns)
        column.move(db, transaction, from, to);
    if (merging) {
        transaction.remove(*old);
    } else {
        auto renamed = *old;
        renamed.code = to;
        transaction.update(renamed);
    }
    transaction.commit();
    return merging ? ReferenceChanged::merged : ReferenceChanged::renamed;
}

} // namespace borvantis::suppliers
