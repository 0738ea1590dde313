#pragma once

// Packs an index file's trees again as another program may: every leaf filled to its last byte, and each key's
// duplicate count reaching into the previous key's fill wherever the bytes allow. This packer stands apart from the
// store's own code, so that the store meets pages that it did not lay out.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace borvantis::test {

/// What the packer made of one tag.
struct PackedTag {
    std::string name;
    int levels = 0;
    /// The row numbers of each leaf, from the left.
    std::vector<std::vector<std::uint32_t>> leaves;
    /// Leaves packed to the last byte, and leaves whose keys would need more room by the stricter rule, in which
    /// the duplicate count covers neither key's fill.
    int fullLeaves = 0;
    int tighterLeaves = 0;
};

/// The fill byte of a tag's keys, from its expression; nothing leaves the tag as it is.
using FillOf = std::function<std::optional<char>(std::string_view expression)>;

/// Nothing if the file's trees make no sense to this packer, which then changes nothing. Pages of the old trees that
/// are not needed go to the chain of free pages, and the change counter goes up.
std::optional<std::vector<PackedTag>> packAsAnotherProgram(std::string& index, const FillOf& fillOf);

/// The pages of every tree, with their entries: whole keys and row numbers, and an interior page's children. For
/// telling which pages a change has left alone. Nothing for a file that makes no sense.
struct PageSeen {
    std::uint32_t page = 0;
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    std::vector<std::uint32_t> children;

    bool operator==(const PageSeen&) const = default;
};
std::optional<std::vector<PageSeen>> pagesOf(std::string_view index, const FillOf& fillOf);

/// Of the pages that hold the same entries before and after, how many kept all their bytes after the links and how
/// many did not. Every page counts as spoilt if either file makes no sense.
struct PagesKept {
    int kept = 0;
    int spoilt = 0;
};
PagesKept pagesKept(std::string_view before, std::string_view after, const FillOf& fillOf);

} // namespace borvantis::test
