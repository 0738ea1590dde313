#pragma once

#include "platform/store/format/expression.h"
#include "platform/store/selection.h"

namespace borvantis::store {

/// One tag of an index file: what its header says, and how a row's key is made.
struct Tag : TableTag {
    static constexpr std::size_t headerSize = 1024;
    static constexpr std::size_t nameLength = 10;

    std::uint32_t headerOffset = 0;
    std::uint32_t root = 0; ///< 0 until it has been read
    std::size_t keyLength = 0;
    char fill = ' ';

    /// Empty if the key is not understood, and then the tag cannot even be read.
    std::vector<Term> terms;
    std::function<bool(std::string_view row)> passes;
    /// Whether we can keep it in step with the rows.
    bool isMaintainable = false;

    /// Throws TableDamaged.
    static Tag read(const SharedFile& file, std::string name, std::uint32_t offset, const Layout& layout);
    /// The same from its header's bytes, read already; `file` names it in a failure.
    static Tag parse(const SharedFile& file, std::string name, std::uint32_t offset, std::string header,
                     const Layout& layout);
    /// Throws WriteRefused if the definition is not understood.
    static Tag define(const QString& file, const TableTag& definition, const Layout& layout);
    /// The tree at the start of the file that lists the others.
    static Tag directory();

    std::string header() const;

    bool lists(std::string_view row) const { return !passes || passes(row); }
    void appendKey(std::string_view row, std::string& keys) const;
    std::string keyOf(std::string_view row) const;
    /// The bytes with which the keys of these values begin. They run over keyLength if a value is too long.
    std::string prefixOf(const Key& values, bool lastIsWhole, const Charset& charset) const;
};

} // namespace borvantis::store
