#pragma once

#include <cstdint>

namespace borvantis {

class TableDefinition;

/// A row's place in its table, from 1. It is the row's identity, since keys need not be unique; only packing changes
/// it.
using RowNumber = std::uint32_t;

/// A row as it was read, which remembers where from. It can be used wherever the plain row can.
template <class Row>
struct Stored : Row {
    RowNumber rowNumber = 0;
    const TableDefinition* storedIn = nullptr; ///< null for a Record, which knows its table

    Row& row() { return *this; }
    const Row& row() const { return *this; }
};

/// What a form hands over. Only the fields in which the two differ are written, so that what someone else has
/// changed meanwhile in other fields is kept.
template <class Row>
struct Edit {
    Stored<Row> loaded;
    Row edited;
};

template <class Row, class Edited>
Edit(Stored<Row>, Edited) -> Edit<Row>;

} // namespace borvantis
