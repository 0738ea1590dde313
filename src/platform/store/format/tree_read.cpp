/*
 * Finds entries in a tag's tree, estimates how far through it they stand, and checks its pages.
 * Walks, ranks and positions go down from the root through one helper that is told at each
 * interior node which child to take; after that a walk follows only the links between leaves.
 * Damaged pages cannot keep it looping, because of a depth limit, strictly moving order, or a set
 * of pages already met.
 */
#include "platform/store/format/tree.h"

#include <algorithm>
#include <numeric>

namespace borvantis::store {
namespace {

/// Goes down from the root to a leaf, asking at each interior node which child to take.
template <class Choose>
std::shared_ptr<const Node> descend(IndexFile& index, Tag& tag, Choose choose)
{
    auto node = index.node(tag, index.root(tag));
    for (int depth = 0; !node->isLeaf; ++depth) {
        if (depth == deepestTree)
            index.file().damaged("a tag leads round in a circle");
        // A parent's entry equals its child's last, so lowerBound() picks the first child that
        // reaches far enough. With children ending at 10, 20 and 30, 25 gives 2; 35 gives 3, which
        // is cut to 2, the last child.
        node = index.node(tag, node->children[std::min(choose(*node), node->size() - 1)]);
    }
    return node;
}

/// Each entry's share of the rows below a node. Only under the root do they differ enough to be worth weighing.
std::vector<double> sharesOf(IndexFile& index, const Tag& tag, const Node& node)
{
    std::vector<double> shares(node.size(), 1);
    for (std::size_t at = 0; node.isRoot && at < node.children.size(); ++at)
        shares[at] = double(std::max<std::size_t>(1, index.node(tag, node.children[at])->size()));
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares)
        share /= total;
    return shares;
}

} // namespace

TreeWalk::TreeWalk(IndexFile& index, Tag& tag, const Entry& from, bool forwards)
    : index_(index),
      tag_(tag),
      forwards_(forwards),
      leaf_(descend(index, tag, [&](const Node& node) { return node.lowerBound(from); })),
      at_(leaf_->lowerBound(from))
{
    // lowerBound() stops at the first entry not before `from`. In a leaf of 10, 20 and 30, 25
    // finds 30, which is right forwards; backwards, one step leads to 20. Past the leaf's end,
    // forwards crosses over and backwards steps onto the last entry.
    if (leaf_->size() == 0)
        leaf_.reset();
    else if (forwards ? at_ == leaf_->size() : at_ == leaf_->size() || entry() != from)
        forwards ? cross() : step();
    if (leaf_ && (forwards ? entry() < from : from < entry()))
        index.file().damaged("a tag is out of order");
}

void TreeWalk::step()
{
    if (forwards_ ? ++at_ == leaf_->size() : at_-- == 0)
        cross();
}

void TreeWalk::cross()
{
    // Moving the leaf out leaves leaf_ null, which is how the walk ends when there is no
    // neighbour.
    const auto behind = std::move(leaf_);
    const std::uint32_t page = forwards_ ? behind->right : behind->left;
    if (page == noPage)
        return;
    leaf_ = index_.node(tag_, page, true);
    // Entries only ever move one way, so links that form a circle are found out.
    if (!leaf_->isLeaf || leaf_->size() == 0 ||
        !(forwards_ ? behind->last() < leaf_->entry(0) : leaf_->last() < behind->entry(0)))
        index_.file().damaged("a tag is out of order");
    at_ = forwards_ ? 0 : leaf_->size() - 1;
}

double rankOf(IndexFile& index, Tag& tag, const Entry& entry)
{
    double rank = 0;
    double width = 1;
    // Captures by reference, so the copy that descend() takes updates the same rank and width.
    // With root shares of 0.75 and 0.25, entry 4 of 8 in the second leaf gives 0.75 + 0.25 * 0.5 =
    // 0.875.
    const auto narrow = [&](const Node& node) {
        const std::size_t at = node.lowerBound(entry);
        const auto shares = sharesOf(index, tag, node);
        rank += width * std::accumulate(shares.data(), shares.data() + at, 0.0);
        width *= at < shares.size() ? shares[at] : 0;
        return at;
    };
    narrow(*descend(index, tag, narrow));
    return rank;
}

Position positionAt(IndexFile& index, Tag& tag, double rank)
{
    const auto choose = [&](const Node& node) {
        const auto shares = sharesOf(index, tag, node);
        std::size_t at = 0;
        // The last share is never subtracted, so a rank of 1 ends at the last entry. In rankOf()'s
        // example 0.875 loses 0.75, and 0.125 / 0.25 hands 0.5 down to the leaf.
        for (; at + 1 < shares.size() && rank >= shares[at]; ++at)
            rank -= shares[at];
        rank /= shares[at];
        return at;
    };
    const auto leaf = descend(index, tag, choose);
    if (leaf->size() == 0)
        return {};
    const Entry entry = leaf->entry(choose(*leaf));
    return {std::string(entry.key), entry.row};
}

std::set<std::uint32_t> pagesOf(IndexFile& index, Tag& tag)
{
    std::set<std::uint32_t> pages{tag.headerOffset, tag.headerOffset + pageSize};
    for (std::vector<std::uint32_t> waiting{index.root(tag)}; !waiting.empty();) {
        const std::uint32_t page = waiting.back();
        waiting.pop_back();
        // A page gets in only once, so a circle cannot keep the loop going; the header's two pages
        // are in from the start.
        if (!pages.insert(page).second)
            index.file().damaged("a tag uses a page twice");
        if (Node::isLeafAt(index.file(), page))
            continue;
        const auto node = index.node(tag, page);
        waiting.insert(waiting.end(), node->children.begin(), node->children.end());
    }
    return pages;
}

Node checkTree(IndexFile& index, Tag& tag)
{
    const auto require = [&](bool sound, const char* fault) {
        if (!sound)
            index.file().damaged(QString::fromStdString("tag " + tag.name + " has " + fault));
    };
    // Called only to prove that no page occurs twice, without which the loop over the levels might
    // not end.
    pagesOf(index, tag);
    Node parents{tag.keyLength, tag.fill, false};
    // A made-up parent that has the root as its child but no entry, which is why `top` is asked
    // before parents.entry().
    parents.children = {index.root(tag)};
    for (bool top = true;; top = false) {
        const auto& pages = parents.children;
        Node level = parents.sibling();
        for (std::size_t at = 0; at < pages.size(); ++at) {
            const Node node = Node::unpack(index.file(), pages[at], tag.keyLength, tag.fill);
            if (at == 0)
                level.isLeaf = node.isLeaf;
            require(node.isLeaf == level.isLeaf, "leaves of unequal depth");
            require(node.isRoot == top, "a wrong root mark");
            require(node.left == (at > 0 ? pages[at - 1] : noPage) &&
                        node.right == (at + 1 < pages.size() ? pages[at + 1] : noPage),
                    "a wrong neighbour link");
            require(top || node.last() == parents.entry(at), "a wrong parent key");
            require(at == 0 || level.last() < node.entry(0), "keys out of order");
            level.add(node, 0, node.size());
        }
        if (level.isLeaf)
            return level;
        parents = std::move(level);
    }
}

} // namespace borvantis::store
