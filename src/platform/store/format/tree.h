#pragma once

// The B+ tree of one tag. Whatever a file holds, these end, with TableDamaged if need be.

#include "platform/store/format/index_file.h"

namespace borvantis::store {

/// No sound tree is this deep.
constexpr int deepestTree = 48;

/// Steps through a tag's entries in stored order or against it, while the index lock is held.
class TreeWalk {
public:
    /// Starts at `from` or the nearest entry beyond it.
    TreeWalk(IndexFile& index, Tag& tag, const Entry& from, bool forwards);

    explicit operator bool() const { return leaf_ != nullptr; }
    Entry entry() const { return leaf_->entry(at_); }
    void step();

private:
    void cross();

    IndexFile& index_;
    const Tag& tag_;
    bool forwards_;
    std::shared_ptr<const Node> leaf_;
    std::size_t at_ = 0;
};

/// About how far through the tag an entry stands, from 0 to 1, and the other way round.
double rankOf(IndexFile& index, Tag& tag, const Entry& entry);
Position positionAt(IndexFile& index, Tag& tag, double rank);

struct TreeChange {
    Position position;
    bool adds = true;

    Entry entry() const { return {position.key, position.row}; }
};

/// Adds and removes entries, visiting each page once. An entry that is already there, or already gone, is no fault:
/// other programs leave a new row without its keys for a moment.
void changeTree(IndexFile& index, Tag& tag, std::span<TreeChange> changes);

/// Gives the tag a new tree of full pages. `entries` is one sorted leaf of any size.
void buildTree(IndexFile& index, Tag& tag, const Node& entries);

/// The pages of a tree, even of one whose keys we do not understand.
std::set<std::uint32_t> pagesOf(IndexFile& index, Tag& tag);

/// Checks depth, order, neighbour links, parents' keys and free bytes. Returns the entries as one leaf.
Node checkTree(IndexFile& index, Tag& tag);

/// Gathers the keys of a table's rows, to build its tags from.
class KeyCollector {
public:
    explicit KeyCollector(const Tag& tag) : tag_(&tag), entries_{tag.keyLength, tag.fill} {}

    /// Rows must come in the order of their numbers.
    void add(std::string_view row, RowNumber number);
    /// Makes room for so many keys at once, so that gathering them never holds two copies while it grows.
    void reserve(std::size_t rows);
    Node takeSorted();

private:
    const Tag* tag_;
    Node entries_;
};

} // namespace borvantis::store
