#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace borvantis {

/// The letters are those of the file format. The last five occur only in other programs' tables and the container.
enum class ColumnType : char {
    text = 'C',
    number = 'N',
    date = 'D',
    logical = 'L',
    memo = 'M',
    picture = 'G',
    floating = 'F',
    integer = 'I',
    currency = 'Y',
    binaryDouble = 'B',
    dateTime = 'T',
};

struct TableColumn {
    std::string name;
    ColumnType type = ColumnType::text;
    int width = 0; ///< needed only for texts and numbers
    int places = 0;
    bool binary = false;

    bool operator==(const TableColumn&) const = default;
};

struct TableTag {
    std::string name;
    std::string expression; ///< such as "PROJECTNO+DTOS(DATE)"
    bool descending = false;
    std::string filter = {};
    bool isUnique = false; ///< only other programs make such tags

    bool operator==(const TableTag&) const = default;
};

/// The columns and tags of a table, as they are or as they should become. Names are upper case.
struct Structure {
    std::vector<TableColumn> columns;
    std::vector<TableTag> tags = {};

    /// Null if there is none.
    const TableColumn* column(std::string_view name) const;
    const TableTag* tag(std::string_view name) const;

    /// Replaces the column of that name in its place, which is how one is widened, or adds it at the end.
    Structure& set(const TableColumn& column);
    /// Replaces the tag of that name or adds it.
    Structure& set(const TableTag& tag);
    Structure& dropColumn(std::string_view name);

    bool operator==(const Structure&) const = default;
};

} // namespace borvantis
