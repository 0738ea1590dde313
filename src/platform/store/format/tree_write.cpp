/*
 * Applies a batch of additions and removals to a tag's tree, builds a tree from sorted entries,
 * and gathers and sorts the keys for that. Changes run down the tree once; on the way back each
 * page's new entries are laid out and reported to a new parent, and at the end the top becomes one
 * root. It counts on node() returning what put() stored last, since a page may be relinked before
 * its own turn comes.
 */
#include "platform/store/format/bytes.h"
#include "platform/store/format/tree.h"

#include <algorithm>
#include <cstring>

namespace borvantis::store {
namespace {

using Changes = std::span<const TreeChange>;

// `copied` is the first leaf entry not yet dealt with and never goes back, so changes must come
// sorted. An entry that a change names is skipped, then put back if the change adds. Removing 20
// and adding 25 turns 10, 20, 30 into 10, 25, 30.
Node merged(const Node& leaf, Changes changes)
{
    Node result = leaf.sibling();
    std::size_t copied = 0;
    for (const TreeChange& change : changes) {
        const std::size_t at = std::max(copied, leaf.lowerBound(change.entry()));
        result.add(leaf, copied, at);
        copied = at < leaf.size() && leaf.entry(at) == change.entry() ? at + 1 : at;
        if (change.adds)
            result.add(change.entry());
    }
    result.add(leaf, copied, leaf.size());
    return result;
}

/// Splitting, removing and building are one operation here: a page's new entries are laid out over as many pages
/// as they need, which may be none, and the parent takes those in its place.
class TreeWriter {
public:
    TreeWriter(IndexFile& index, Tag& tag) : index_(index), tag_(tag) {}

    void change(Changes changes)
    {
        Node top = emptyParent();
        change(index_.root(tag_), changes, top, 0);
        crown(std::move(top));
    }

    void build(const Node& entries)
    {
        Node top = emptyParent();
        layOut(entries, noPage, top);
        crown(std::move(top));
    }

private:
    Node emptyParent() const { return {tag_.keyLength, tag_.fill, false}; }

    void change(std::uint32_t page, Changes changes, Node& parent, int depth)
    {
        if (depth == deepestTree)
            index_.file().damaged("a tag leads round in a circle");
        const auto old = index_.node(tag_, page);
        Node fresh = old->isLeaf ? merged(*old, changes) : changedChildren(*old, changes, depth);
        // A page whose entries came out the same is kept and not written. An empty result cannot
        // go this way, because last() needs an entry.
        if (fresh.size() > 0 && fresh.rows == old->rows && fresh.keys == old->keys && fresh.children == old->children)
            return parent.add(old->last(), page);
        fresh.left = old->left;
        fresh.right = old->right;
        if (!fresh.isLeaf)
            fresh.read = old->read;
        layOut(fresh, page, parent);
    }

    Node changedChildren(const Node& node, Changes changes, int depth)
    {
        Node fresh = node.sibling();
        std::size_t copied = 0;
        while (!changes.empty()) {
            // Each child takes the changes up to its own last entry, and the last child takes all
            // that remain, so `copied` is below node.size() here. With children ending at 10, 20
            // and 30, changes 12 and 18 go to the second, 35 to the third.
            const std::size_t at = std::clamp(node.lowerBound(changes.front().entry()), copied, node.size() - 1);
            std::size_t count = 1;
            while (count < changes.size() && (at + 1 == node.size() || changes[count].entry() <= node.entry(at)))
                ++count;
            fresh.add(node, copied, at);
            change(node.children[at], changes.first(count), fresh, depth + 1);
            changes = changes.subspan(count);
            copied = at + 1;
        }
        fresh.add(node, copied, node.size());
        return fresh;
    }

    /// `page` is where the entries were, or noPage.
    void layOut(const Node& entries, std::uint32_t page, Node& parent)
    {
        const auto ends = entries.pageEnds(entries.right == noPage);
        if (ends.empty()) {
            // With nothing left the page drops out: its neighbours are joined to each other and
            // the parent gets no entry for it.
            relink(entries.left, &Node::right, entries.right);
            relink(entries.right, &Node::left, entries.left);
            if (page != noPage)
                index_.release(page);
            return;
        }
        std::uint32_t left = entries.left;
        page = page == noPage ? index_.allocate() : page;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            Node piece = entries.sibling();
            piece.add(entries, i > 0 ? ends[i - 1] : 0, ends[i]);
            // An interior page that stays where it was is written over its old bytes, changing only what changed.
            if (i == 0 && !piece.isLeaf)
                piece.read = entries.read;
            piece.left = left;
            // The next page is allocated first, since this one must already name it. Page P
            // between L and R, split in two, becomes P and N: P links to L and N, N to P and R.
            const std::uint32_t right = piece.right = i + 1 < ends.size() ? index_.allocate() : entries.right;
            parent.add(piece.last(), page);
            index_.put(page, std::move(piece));
            left = std::exchange(page, right);
        }
        // The first piece kept the old page, so only the right neighbour has to learn of a new
        // one.
        if (ends.size() > 1)
            relink(entries.right, &Node::left, left);
    }

    /// Changes nothing of the page but the link: its entries stay as they were packed, by whichever program.
    void relink(std::uint32_t page, std::uint32_t Node::*side, std::uint32_t neighbour)
    {
        if (page == noPage)
            return;
        Node node = *index_.node(tag_, page);
        node.*side = neighbour;
        index_.put(page, std::move(node));
    }

    /// Adds levels above the pages of the top one, or takes needless ones away, until there is one root.
    void crown(Node top)
    {
        while (top.size() > 1) {
            Node above = emptyParent();
            layOut(top, noPage, above);
            top = std::move(above);
        }
        // No entry means that nothing is left in the tree; the tag then gets an empty leaf as its
        // root.
        std::uint32_t page = top.size() == 0 ? index_.allocate() : top.children.front();
        Node root = top.size() == 0 ? Node{tag_.keyLength, tag_.fill} : *index_.node(tag_, page);
        // If removals left the root a single child, the child takes over and the old root page is
        // released, level after level.
        for (int depth = 0; !root.isLeaf && root.size() == 1 && depth < deepestTree; ++depth) {
            index_.release(std::exchange(page, root.children.front()));
            root = *index_.node(tag_, page);
        }
        if (!std::exchange(root.isRoot, true))
            index_.put(page, std::move(root));
        index_.setRoot(tag_, page);
    }

    IndexFile& index_;
    Tag& tag_;
};

} // namespace

void changeTree(IndexFile& index, Tag& tag, std::span<TreeChange> changes)
{
    if (changes.empty())
        return;
    // This reorders the caller's own span; merged() and changedChildren() only go forwards through
    // it.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    TreeWriter(index, tag).change(changes);
}

void buildTree(IndexFile& index, Tag& tag, const Node& entries)
{
    TreeWriter(index, tag).build(entries);
}

void KeyCollector::add(std::string_view row, RowNumber number)
{
    if (!tag_->lists(row))
        return;
    // Key i starts at i * keyLength in one run of bytes and belongs to row number i, so both lists
    // must grow together.
    tag_->appendKey(row, entries_.keys);
    entries_.rows.push_back(number);
}

void KeyCollector::reserve(std::size_t rows)
{
    entries_.keys.reserve(rows * tag_->keyLength);
    entries_.rows.reserve(rows);
}

Node KeyCollector::takeSorted()
{
    const Node entries = std::exchange(entries_, entries_.sibling());
    const std::size_t length = entries.keyLength;

    // Most keys differ in their first sixteen bytes, which are compared as numbers without reaching for the key.
    constexpr std::size_t headLength = 16;
    struct Item {
        std::uint64_t high, low;
        std::size_t at;
    };
    std::vector<Item> items(entries.size());
    const char* keys = entries.keys.data();
    for (std::size_t at = 0; at < items.size(); ++at) {
        char head[headLength] = {};
        std::memcpy(head, keys + at * length, std::min(length, headLength));
        items[at] = {big(head, 8), big(head + 8, 8), at};
    }
    const auto before = [=](const Item& a, const Item& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        // Only longer keys with equal heads need the whole key. Equal keys keep the order they
        // were gathered in, which is row order; std::sort alone would not promise that, and rows 4
        // and 9 might come out as 9, 4.
        const int order = length > headLength ? std::memcmp(keys + a.at * length, keys + b.at * length, length) : 0;
        return order != 0 ? order < 0 : a.at < b.at;
    };
    if (!std::is_sorted(items.begin(), items.end(), before))
        std::sort(items.data(), items.data() + items.size(), before);

    Node sorted = entries.sibling();
    sorted.keys.reserve(entries.keys.size());
    sorted.rows.reserve(entries.size());
    for (const Item& item : items)
        sorted.add(entries.entry(item.at));
    return sorted;
}

} // namespace borvantis::store
