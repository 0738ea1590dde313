/*
 * Reads the trees of an index file into keys and row numbers, and writes the tags' trees out again
 * in a tighter layout. treesOf starts from the directory at offset 0 and goes on to the tags it
 * lists, checking pages on the way; leavesFor decides what goes on a leaf, and repack places the
 * leaves and the levels above them. packAsAnotherProgram works on a copy and hands it over at the
 * end, so a refusal leaves the caller's file as it was. pagesOf and pagesKept use the same reading
 * to compare two files page by page.
 */
#include "support/store/foreign_packing.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace borvantis::test {
namespace {

constexpr std::uint32_t pageSize = 512;
// Both kinds of page begin with 12 bytes of flags, count and neighbour links; a leaf has 12 more
// for its free room and the layout of its entries.
constexpr std::size_t leafStart = 24;
constexpr std::size_t leafRoom = pageSize - leafStart;
constexpr std::size_t interiorRoom = pageSize - 12;
// The neighbour link of a page at either end of its level.
constexpr std::uint32_t none = 0xFFFF'FFFF;
constexpr int deepest = 48;

// Goes from the highest byte down, so the bytes 34 12 (hex) give 0x1234. The caller must have
// checked that the range lies inside the bytes.
std::uint64_t little(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    while (width > 0)
        value = value << 8 | static_cast<unsigned char>(bytes[at + --width]);
    return value;
}

std::uint32_t big32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Bits of the value above the width are dropped without notice.
void putLittle(std::string& bytes, std::size_t at, std::size_t width, std::uint64_t value)
{
    for (std::size_t i = 0; i < width; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value);
}

void putBig32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 4; i > 0; --i, value >>= 8)
        bytes[at + i - 1] = static_cast<char>(value);
}

using Entry = std::pair<std::string, std::uint32_t>;

// In an interior page, entries and children run in parallel: entry i is the last entry below child
// i. A leaf has no children.
struct Page {
    bool isLeaf = false;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> children;
};

/// Reads a page as any reader would, refusing what does not add up.
std::optional<Page> readPage(std::string_view file, std::uint32_t at, std::size_t keyLength, char fill)
{
    // Offset 0 is the file's header and so no page. The sum is made in 64 bits, as an offset near
    // the top of 32 bits would wrap round and pass.
    if (at == 0 || at % pageSize != 0 || at + std::uint64_t(pageSize) > file.size())
        return std::nullopt;
    const std::string_view page = file.substr(at, pageSize);
    Page read;
    read.isLeaf = (little(page, 0, 2) & 2) != 0;
    const std::size_t count = little(page, 2, 2);
    if (!read.isLeaf) {
        // An entry is the key, then its row number and its child, four bytes each with the high
        // byte first. Keys of 10 bytes take 18 bytes an entry, so at most 27 fit in the 500 bytes.
        if (count == 0 || count * (keyLength + 8) > interiorRoom)
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + i * (keyLength + 8);
            read.entries.emplace_back(std::string(page.substr(entry, keyLength)), big32(page, entry + keyLength));
            read.children.push_back(big32(page, entry + keyLength + 4));
        }
        return read;
    }
    // The leaf tells how its entries are packed: the row number in the lowest bits, then the
    // duplicate count, then the trail count. The widths come from the file, so they are checked
    // before they are used to shift.
    const std::size_t rowBits = little(page, 20, 1), duplicateBits = little(page, 21, 1);
    const std::size_t trailBits = little(page, 22, 1), width = little(page, 23, 1);
    if (width == 0 || width > 8 || rowBits > 40 || duplicateBits > 8 || trailBits > 8 ||
        rowBits + duplicateBits + trailBits > 8 * width || count * width > leafRoom)
        return std::nullopt;
    std::size_t end = pageSize;
    const std::size_t entriesEnd = leafStart + count * width;
    std::string previous;
    // Entries grow up from the start of the leaf while key bytes grow down from its end. The room
    // between them is checked for each key, so that the two never overlap.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t bits = little(page, leafStart + i * width, width);
        // The first key has an empty previous one, so a duplicate count other than 0 is refused
        // there.
        const std::size_t duplicate = bits >> rowBits & ((1U << duplicateBits) - 1);
        const std::size_t trail = bits >> (rowBits + duplicateBits) & ((1U << trailBits) - 1);
        if (duplicate + trail > keyLength || duplicate > previous.size() ||
            keyLength - duplicate - trail > end - entriesEnd)
            return std::nullopt;
        const std::size_t stored = keyLength - duplicate - trail;
        end -= stored;
        // With keys of 10 bytes and a blank fill, "SMYTHE" after "SMITH" has duplicate 2, trail 4
        // and 4 stored bytes: "SM" from the previous key, "YTHE" from the page, then four blanks.
        std::string key = previous.substr(0, duplicate);
        key.append(page.substr(end, stored)).append(trail, fill);
        read.entries.emplace_back(key, static_cast<std::uint32_t>(bits & ((1ULL << rowBits) - 1)));
        previous = std::move(key);
    }
    return read;
}

// A tree as read from the file. The pages are leaves and interior pages together, which is what
// repack may write over.
struct Tree {
    std::string name;
    std::uint32_t header = 0;
    std::size_t keyLength = 0;
    char fill = ' ';
    std::set<std::uint32_t> pages;
    std::vector<std::pair<std::uint32_t, Page>> leaves; ///< in order
    std::vector<std::pair<std::uint32_t, Page>> interiors;
};

// Goes down depth first with the children in order, which is what puts the leaves in key order. A
// page met twice is refused, so a loop or a shared child cannot be taken for a tree.
bool gather(std::string_view file, Tree& tree, std::uint32_t at, int depth)
{
    if (depth > deepest || !tree.pages.insert(at).second)
        return false;
    auto page = readPage(file, at, tree.keyLength, tree.fill);
    if (!page)
        return false;
    if (page->isLeaf) {
        tree.leaves.emplace_back(at, std::move(*page));
        return true;
    }
    tree.interiors.emplace_back(at, *page);
    return std::all_of(page->children.begin(), page->children.end(),
                       [&](std::uint32_t child) { return gather(file, tree, child, depth + 1); });
}

std::optional<Tree> treeAt(std::string_view file, std::uint32_t header, std::size_t keyLength, char fill)
{
    // A header takes two blocks of 512 bytes: the numbers in the first, the expression in the
    // second.
    if (header + std::uint64_t(1024) > file.size())
        return std::nullopt;
    Tree tree{{}, header, keyLength, fill};
    if (!gather(file, tree, static_cast<std::uint32_t>(little(file, header, 4)), 0))
        return std::nullopt;
    return tree;
}

/// The directory first, then every tag that it lists and whose fill is known.
std::optional<std::vector<Tree>> treesOf(std::string_view file, const FillOf& fillOf)
{
    auto directory = treeAt(file, 0, 10, ' ');
    if (!directory)
        return std::nullopt;
    std::vector<Tree> trees;
    for (const auto& [at, leaf] : directory->leaves) {
        // In the directory the key is a tag's name and the row number is the offset of the tag's
        // header.
        for (const auto& [name, header] : leaf.entries) {
            if (header % pageSize != 0 || header + std::uint64_t(1024) > file.size())
                return std::nullopt;
            const std::size_t keyLength = little(file, header + 12, 2);
            const std::string_view rest = file.substr(header + 512, 512);
            // The expression ends at the first zero byte, or fills its whole block if there is
            // none.
            const auto fill = fillOf(rest.substr(0, rest.find('\0')));
            if (!fill)
                continue;
            // This bound also keeps repack going: with 240 bytes of key, two entries of 248 fit in
            // an interior page, so each level has fewer pages than the one below. With one entry a
            // page, the levels would never come down to a root.
            if (keyLength == 0 || keyLength > 240)
                return std::nullopt;
            auto tree = treeAt(file, header, keyLength, *fill);
            if (!tree)
                return std::nullopt;
            // The length is given because the zero byte belongs to the set of characters to strip.
            // A name of nothing else becomes empty.
            tree->name = name.substr(0, name.find_last_not_of(std::string(" \0", 2)) + 1);
            trees.push_back(std::move(*tree));
        }
    }
    // The directory goes in last because the loop above still reads its leaves, and in front
    // because packAsAnotherProgram skips the first tree.
    trees.insert(trees.begin(), std::move(*directory));
    return trees;
}

// How a key is split on a leaf. The three add up to the key length, and the stored bytes are the
// run that starts after the duplicate ones.
struct Squeezed {
    std::size_t duplicate = 0;
    std::size_t trail = 0;
    std::size_t stored = 0;
};

/// The other program's rule: the duplicate count covers whatever bytes the keys share, the previous key's fill too.
Squeezed squeezed(const std::string* previous, const std::string& key, char fill)
{
    Squeezed squeeze;
    while (squeeze.trail < key.size() && key[key.size() - 1 - squeeze.trail] == fill)
        ++squeeze.trail;
    // Without a previous key, as at the start of a leaf, nothing can be shared. Otherwise the
    // count stops where the key's own trail starts, so no byte is counted twice.
    const std::size_t most = previous ? key.size() - squeeze.trail : 0;
    while (squeeze.duplicate < most && (*previous)[squeeze.duplicate] == key[squeeze.duplicate])
        ++squeeze.duplicate;
    squeeze.stored = key.size() - squeeze.duplicate - squeeze.trail;
    return squeeze;
}

/// How many bytes the stricter rule needs for the same keys.
std::size_t strictBytes(const std::vector<Entry>& entries, std::size_t width, char fill)
{
    std::size_t bytes = entries.size() * width;
    std::size_t previousTrail = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = entries[i].first;
        std::size_t length = key.size();
        while (length > 0 && key[length - 1] == fill)
            --length;
        // Sharing ends where either key's fill starts. With keys of 5 bytes, "AB  C" after "AB"
        // shares 2 bytes here and stores 3, while squeezed shares 4 and stores 1.
        const std::size_t most = i > 0 ? std::min(length, key.size() - previousTrail) : 0;
        std::size_t duplicate = 0;
        while (duplicate < most && key[duplicate] == entries[i - 1].first[duplicate])
            ++duplicate;
        bytes += length - duplicate;
        previousTrail = key.size() - length;
    }
    return bytes;
}

// Enough bits for any count from 0 to the key length: 4 bits for a length of 10.
std::size_t countBits(std::size_t keyLength)
{
    return std::bit_width(keyLength);
}

// The bytes of one entry, rounded up and at least 3. With keys of 10 bytes, row 60000 needs 16 + 2
// * 4 = 24 bits and so 3 bytes; row 70000 needs 25 bits and so 4.
std::size_t widthFor(std::size_t keyLength, std::uint32_t highest)
{
    return std::max<std::size_t>(3, (std::bit_width(highest) + 2 * countBits(keyLength) + 7) / 8);
}

// The keys run in parallel with the entries. The width holds for the whole leaf and follows its
// highest row number.
struct Leaf {
    std::vector<Entry> entries;
    std::vector<Squeezed> keys;
    std::size_t width = 3;
};

/// Fills each leaf while the next entry fits, then spends what is left by storing fill and shared bytes that could
/// have been left out, so that each leaf ends on its last byte if its keys allow.
std::vector<Leaf> leavesFor(const std::vector<Entry>& entries, std::size_t keyLength, char fill)
{
    std::vector<Leaf> leaves;
    Leaf leaf;
    std::size_t stored = 0;
    std::uint32_t highest = 0;
    const auto spend = [](Leaf& full, std::size_t stored) {
        // Cannot go below zero, because an entry is added only once the fit has been checked.
        std::size_t free = leafRoom - full.entries.size() * full.width - stored;
        // Begins at the last key. Lowering the trail lengthens the stored run at its end, lowering
        // the duplicate count lengthens it at its start, so it stays one run. Readers rebuild
        // whole keys, so the next key's counts still hold.
        for (std::size_t i = full.keys.size(); i-- > 0 && free > 0;) {
            for (std::size_t* count : {&full.keys[i].trail, &full.keys[i].duplicate}) {
                const std::size_t spent = std::min(free, *count);
                *count -= spent;
                full.keys[i].stored += spent;
                free -= spent;
            }
        }
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Squeezed key = squeezed(leaf.entries.empty() ? nullptr : &entries[i - 1].first, entries[i].first, fill);
        const std::uint32_t top = std::max(highest, entries[i].second);
        const std::size_t width = widthFor(keyLength, top);
        // A higher row number may widen every entry already on the leaf, so the new width is
        // counted for all of them. An empty leaf takes its entry unchecked: at most 240 bytes of
        // key and 6 of entry, well under 488.
        if (!leaf.entries.empty() && (leaf.entries.size() + 1) * width + stored + key.stored > leafRoom) {
            spend(leaf, stored);
            leaves.push_back(std::exchange(leaf, {}));
            stored = 0;
            highest = 0;
            // The same entry is taken again as the first of the new leaf, where it has no previous
            // key to share with and must be squeezed afresh.
            --i;
            continue;
        }
        leaf.entries.push_back(entries[i]);
        leaf.keys.push_back(key);
        leaf.width = width;
        stored += key.stored;
        highest = top;
    }
    spend(leaf, stored);
    // A tree without entries still gets one empty leaf, which becomes its root.
    if (!leaf.entries.empty() || leaves.empty())
        leaves.push_back(std::move(leaf));
    return leaves;
}

std::string leafBytes(const Leaf& leaf, std::size_t keyLength, bool isRoot, std::uint32_t left, std::uint32_t right)
{
    std::string page(pageSize, '\0');
    putLittle(page, 0, 2, 2 | (isRoot ? 1 : 0));
    putLittle(page, 2, 2, leaf.entries.size());
    putLittle(page, 4, 4, left);
    putLittle(page, 8, 4, right);
    const std::size_t bits = countBits(keyLength);
    // Bits left over by the rounding go to the row number: a width of 3 with keys of 10 bytes
    // leaves 24 - 8 = 16.
    const std::size_t rowBits = 8 * leaf.width - 2 * bits;
    std::size_t end = pageSize;
    for (std::size_t i = 0; i < leaf.entries.size(); ++i) {
        const Squeezed& key = leaf.keys[i];
        // Row 5 with duplicate 2 and trail 4, in 16 row bits and 4 bits a count, makes 5 | (2 | 4
        // << 4) << 16 = 0x420005.
        putLittle(page, leafStart + i * leaf.width, leaf.width,
                  leaf.entries[i].second | (key.duplicate | key.trail << bits) << rowBits);
        end -= key.stored;
        std::memcpy(page.data() + end, leaf.entries[i].first.data() + key.duplicate, key.stored);
    }
    // The free bytes between the entries and the keys, 0 on a full leaf.
    putLittle(page, 12, 2, end - leafStart - leaf.entries.size() * leaf.width);
    putLittle(page, 14, 4, (1ULL << rowBits) - 1);
    page[18] = page[19] = static_cast<char>((1U << bits) - 1);
    page[20] = static_cast<char>(rowBits);
    page[21] = page[22] = static_cast<char>(bits);
    page[23] = static_cast<char>(leaf.width);
    return page;
}

std::string interiorBytes(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& children,
                          std::size_t keyLength, bool isRoot, std::uint32_t left, std::uint32_t right)
{
    std::string page(pageSize, '\0');
    putLittle(page, 0, 2, isRoot ? 1 : 0);
    putLittle(page, 2, 2, entries.size());
    putLittle(page, 4, 4, left);
    putLittle(page, 8, 4, right);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 12 + i * (keyLength + 8);
        std::memcpy(page.data() + at, entries[i].first.data(), keyLength);
        // Unlike a leaf's, these numbers have their high byte first, as readPage expects.
        putBig32(page, at + keyLength, entries[i].second);
        putBig32(page, at + keyLength + 4, children[i]);
    }
    return page;
}

/// Lays the tree out again over its own pages, and more from the end of the file if need be.
PackedTag repack(std::string& file, Tree& tree)
{
    std::vector<Entry> entries;
    for (const auto& [at, leaf] : tree.leaves)
        entries.insert(entries.end(), leaf.entries.begin(), leaf.entries.end());
    std::vector<std::uint32_t> spare(tree.pages.begin(), tree.pages.end());
    // Reversed so that taking from the back gives the lowest page first.
    std::reverse(spare.begin(), spare.end());
    const auto take = [&] {
        if (!spare.empty()) {
            const std::uint32_t page = spare.back();
            spare.pop_back();
            return page;
        }
        // Rounds the size up to whole pages and adds one: a file of 1300 bytes grows to 2048, and
        // the new page is at 1536.
        file.resize((file.size() + pageSize - 1) / pageSize * pageSize + pageSize, '\0');
        return static_cast<std::uint32_t>(file.size() - pageSize);
    };

    PackedTag packed{tree.name, 1};
    const std::vector<Leaf> leaves = leavesFor(entries, tree.keyLength, tree.fill);
    std::vector<std::uint32_t> pages(leaves.size());
    // All the pages are taken before any is written, since a leaf also names its right neighbour.
    std::generate(pages.begin(), pages.end(), take);
    std::vector<Entry> above;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const Leaf& leaf = leaves[i];
        file.replace(pages[i], pageSize,
                     leafBytes(leaf, tree.keyLength, leaves.size() == 1, i > 0 ? pages[i - 1] : none,
                               i + 1 < leaves.size() ? pages[i + 1] : none));
        std::vector<std::uint32_t> rows;
        for (const auto& entry : leaf.entries)
            rows.push_back(entry.second);
        packed.leaves.push_back(std::move(rows));
        const std::size_t used = leaf.entries.size() * leaf.width + [&] {
            std::size_t stored = 0;
            for (const Squeezed& key : leaf.keys)
                stored += key.stored;
            return stored;
        }();
        packed.fullLeaves += used == leafRoom ? 1 : 0;
        packed.tighterLeaves += strictBytes(leaf.entries, leaf.width, tree.fill) > leafRoom ? 1 : 0;
        // The level above finds a child by the child's last entry. Only the single leaf of an
        // empty tree has none, and the loop below does not run for it.
        if (!leaf.entries.empty())
            above.push_back(leaf.entries.back());
    }

    const std::size_t most = interiorRoom / (tree.keyLength + 8);
    // Builds a level over the last one until a single page is left. With keys of 10 bytes, 27
    // children fit a page, so 60 leaves need 3 pages and then a root: 3 levels.
    while (pages.size() > 1) {
        ++packed.levels;
        std::vector<Entry> level;
        std::vector<std::uint32_t> levelPages((pages.size() + most - 1) / most);
        std::generate(levelPages.begin(), levelPages.end(), take);
        for (std::size_t i = 0; i < levelPages.size(); ++i) {
            const std::size_t from = i * most, to = std::min(pages.size(), from + most);
            const std::vector<Entry> part(above.begin() + long(from), above.begin() + long(to));
            const std::vector<std::uint32_t> children(pages.begin() + long(from), pages.begin() + long(to));
            file.replace(levelPages[i], pageSize,
                         interiorBytes(part, children, tree.keyLength, levelPages.size() == 1,
                                       i > 0 ? levelPages[i - 1] : none,
                                       i + 1 < levelPages.size() ? levelPages[i + 1] : none));
            level.push_back(part.back());
        }
        above = std::move(level);
        pages = std::move(levelPages);
    }
    putLittle(file, tree.header, 4, pages.front());
    // Pages left over go to the front of the free chain: each one holds the old head in its first
    // four bytes, and the head at offset 4 of the file then names the page.
    for (const std::uint32_t page : spare) {
        std::string freed(pageSize, '\0');
        putLittle(freed, 0, 4, little(file, 4, 4));
        file.replace(page, pageSize, freed);
        putLittle(file, 4, 4, page);
    }
    return packed;
}

} // namespace

std::optional<std::vector<PackedTag>> packAsAnotherProgram(std::string& index, const FillOf& fillOf)
{
    auto trees = treesOf(index, fillOf);
    if (!trees)
        return std::nullopt;
    for (const Tree& tree : *trees) {
        std::vector<Entry> entries;
        for (const auto& [at, leaf] : tree.leaves)
            entries.insert(entries.end(), leaf.entries.begin(), leaf.entries.end());
        // Entries must rise strictly by key and then by row number. This is checked for all the
        // trees, the directory too, before anything is packed.
        if (!std::is_sorted(entries.begin(), entries.end()) ||
            std::adjacent_find(entries.begin(), entries.end()) != entries.end())
            return std::nullopt;
    }
    std::string file = index;
    std::vector<PackedTag> packed;
    // The directory stays as it is: the headers keep their places, so its entries still hold.
    for (auto tree = trees->begin() + 1; tree != trees->end(); ++tree)
        packed.push_back(repack(file, *tree));
    std::string counter = file.substr(8, 4);
    std::uint32_t value = big32(counter, 0) + 1;
    putBig32(file, 8, value);
    index = std::move(file);
    return packed;
}

std::optional<std::vector<PageSeen>> pagesOf(std::string_view index, const FillOf& fillOf)
{
    const auto trees = treesOf(index, fillOf);
    if (!trees)
        return std::nullopt;
    std::vector<PageSeen> seen;
    for (const Tree& tree : *trees) {
        for (const auto* pages : {&tree.leaves, &tree.interiors}) {
            for (const auto& [at, page] : *pages)
                seen.push_back({at, page.entries, page.children});
        }
    }
    return seen;
}

PagesKept pagesKept(std::string_view before, std::string_view after, const FillOf& fillOf)
{
    const auto old = pagesOf(before, fillOf);
    const auto now = pagesOf(after, fillOf);
    // One spoilt page stands for the whole file here, so a test that expects none spoilt fails.
    if (!old || !now)
        return {0, 1};
    std::map<std::uint32_t, const PageSeen*> oldByPage;
    for (const PageSeen& page : *old)
        oldByPage[page.page] = &page;
    PagesKept counts;
    for (const PageSeen& page : *now) {
        const auto found = oldByPage.find(page.page);
        if (found == oldByPage.end() || *found->second != page)
            continue;
        // The first 12 bytes are left out, so a page whose neighbour alone has changed still
        // counts as kept.
        ++(before.substr(page.page + 12, pageSize - 12) == after.substr(page.page + 12, pageSize - 12) ? counts.kept
                                                                                                       : counts.spoilt);
    }
    return counts;
}

} // namespace borvantis::test
