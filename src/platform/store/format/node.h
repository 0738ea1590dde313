#pragma once

// One page of a tag's tree, unpacked.

#include "platform/store/format/shared_file.h"
#include "platform/store/stored.h"

#include <compare>
#include <memory>
#include <optional>
#include <vector>

namespace borvantis::store {

constexpr std::uint32_t pageSize = 512;
constexpr std::uint32_t noPage = 0xFFFF'FFFF;

struct Entry {
    std::string_view key;
    RowNumber row = 0;

    auto operator<=>(const Entry&) const = default;
};

/// While a tree is being changed a node may hold more entries than fit a page.
struct Node {
    std::size_t keyLength = 0;
    char fill = ' ';
    bool isLeaf = true;
    bool isRoot = false;
    std::uint32_t left = noPage;
    std::uint32_t right = noPage;
    std::string keys = {};
    std::vector<RowNumber> rows = {};
    std::vector<std::uint32_t> children = {}; ///< each entry of an interior node repeats the last below its child
    /// The page as it was read, so that a change of its links, its root mark or a parent's key changes only those
    /// bytes: other programs pack leaves more tightly than we do, and such a page is kept as they packed it. A leaf
    /// keeps these bytes only while its entries are the ones read; an interior page's entries are written over them.
    std::shared_ptr<const std::string> read = {};

    /// Throws TableDamaged for a page whose counts, widths, free bytes, keys or order disagree with each other.
    /// From the page's bytes, already read; read from the file if they are empty. `checked` says that these very
    /// bytes passed for this key length and fill before, so that the order of their keys, which costs a comparison
    /// for each, need not be checked again; the bounds of every key are always kept.
    static Node unpack(const SharedFile& file, std::uint32_t offset, std::size_t keyLength, char fill,
                       std::string_view bytes = {}, bool checked = false);
    static bool isLeafAt(const SharedFile& file, std::uint32_t offset);
    /// Nothing if the entries do not fit one page.
    std::optional<std::string> pack() const;

    std::size_t size() const { return rows.size(); }
    Entry entry(std::size_t at) const { return {{keys.data() + at * keyLength, keyLength}, rows[at]}; }
    Entry last() const { return entry(size() - 1); }
    /// The first entry that is not less.
    std::size_t lowerBound(const Entry& sought) const;

    void add(const Entry& entry);
    void add(const Entry& entry, std::uint32_t child);
    void add(const Node& other, std::size_t from, std::size_t to);
    /// An empty node of the same tree and level.
    Node sibling() const { return {keyLength, fill, isLeaf}; }

    /// Where to cut the entries into pages: the end of each. `full` fills every page but the last, which suits the
    /// right edge of a tree, where ascending keys arrive; otherwise the room is shared out.
    std::vector<std::size_t> pageEnds(bool full) const;
};

} // namespace borvantis::store
