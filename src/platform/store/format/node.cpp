/*
 * Converts index pages between their bytes on disk and a Node with whole keys. Node::unpack()
 * checks that a page adds up and, unless told that this was done before, that its entries ascend;
 * Node::pack() makes the bytes to write back. In a leaf the squeezed keys grow down from the end
 * of the page towards the entries, while interior pages hold keys at full length. Node::pageEnds()
 * says where to cut a node too large for one page, by the same sums as the packing.
 */
#include "platform/store/format/node.h"

#include "platform/store/format/bytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace borvantis::store {
namespace {

constexpr std::size_t interiorStart = 12;
constexpr std::size_t leafStart = 24;
constexpr std::size_t interiorRoom = pageSize - interiorStart;
constexpr std::size_t leafRoom = pageSize - leafStart;
constexpr unsigned rootFlag = 0x01;
constexpr unsigned leafFlag = 0x02;

// Takes fewer than 64 bits, since a longer shift is undefined; unpackLeaf() therefore tests the
// bit counts it has read before it calls this.
constexpr std::uint64_t mask(std::size_t bits)
{
    return (1ULL << bits) - 1;
}

/// A leaf leaves out the bytes that a key shares with the one before, and its trailing fill.
struct Squeezed {
    std::size_t duplicate = 0;
    std::size_t trail = 0;
    std::size_t stored = 0;
};

std::uint64_t word(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Where two words first differ, in bytes from the first, or from the last; they must differ.
std::size_t firstDifference(std::uint64_t a, std::uint64_t b, bool fromFirst)
{
    // On a little-endian machine the byte first in memory is the lowest of the word, so zero bits
    // counted from the low end lead to the first difference, and from the high end to the last.
    const bool lowFirst = (std::endian::native == std::endian::little) == fromFirst;
    return static_cast<std::size_t>(lowFirst ? std::countr_zero(a ^ b) : std::countl_zero(a ^ b)) / 8;
}

/// How many bytes the two begin with alike, up to `most`. Building an index squeezes every key twice, and the bytes
/// are compared eight at a time.
std::size_t sharedStart(const char* a, const char* b, std::size_t most)
{
    std::size_t at = 0;
    for (; at + 8 <= most; at += 8) {
        if (word(a + at) != word(b + at))
            return at + firstDifference(word(a + at), word(b + at), true);
    }
    while (at < most && a[at] == b[at])
        ++at;
    return at;
}

/// The length of the key without its trailing fill.
std::size_t unfilledLength(const char* key, std::size_t length, char fill)
{
    const std::uint64_t fills = 0x0101'0101'0101'0101ULL * static_cast<unsigned char>(fill);
    for (; length >= 8; length -= 8) {
        if (const std::uint64_t last = word(key + length - 8); last != fills)
            return length - firstDifference(last, fills, false);
    }
    while (length > 0 && key[length - 1] == fill)
        --length;
    return length;
}

/// `before` is null for the first key of a page.
Squeezed squeeze(const Node& node, std::size_t at, const Squeezed* before)
{
    const char* key = node.keys.data() + at * node.keyLength;
    const std::size_t length = unfilledLength(key, node.keyLength, node.fill);
    // Shared bytes may reach neither into this key's trailing fill nor into that of the key
    // before. With 10-byte keys filled with spaces, "AB" before "AB  C" lets 2 bytes be shared,
    // not 4, which leaves 3 to store and 5 as trail.
    const std::size_t most = before ? std::min(length, node.keyLength - before->trail) : 0;
    const std::size_t duplicate = sharedStart(key, key - node.keyLength, most);
    return {duplicate, node.keyLength - length, length - duplicate};
}

// An entry packs a row number and two counts of up to keyLength into whole bytes. With 10-byte
// keys each count takes 4 bits: row 1000 needs 10 + 8 = 18 bits, so 3 bytes, and row 70000 needs
// 17 + 8 = 25, so 4.
std::size_t entryBytes(std::size_t keyLength, RowNumber highest)
{
    return std::max<std::size_t>(3, (std::bit_width(highest) + 2 * std::bit_width(keyLength) + 7) / 8);
}

// Gives the index after the last entry of each page. All entries of a page are equally wide, so
// one high row number widens those before it too, and the sum is made anew with each entry. One
// that does not fit begins the next page, where it shares nothing.
std::vector<std::size_t> leafEnds(const Node& node, std::size_t mostEntries)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < node.size(); ends.push_back(at)) {
        Squeezed before;
        std::size_t stored = 0;
        RowNumber highest = 0;
        for (std::size_t count = 1; at < node.size() && count <= mostEntries; ++count, ++at) {
            before = squeeze(node, at, count > 1 ? &before : nullptr);
            stored += before.stored;
            highest = std::max(highest, node.rows[at]);
            if (stored + count * entryBytes(node.keyLength, highest) > leafRoom)
                break;
        }
    }
    return ends;
}

std::vector<std::size_t> interiorEnds(const Node& node, std::size_t mostEntries)
{
    const std::size_t step = std::min(mostEntries, interiorRoom / (node.keyLength + 8));
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < node.size(); at += step)
        ends.push_back(std::min(at + step, node.size()));
    return ends;
}

/// Packs by the stricter rule, which every reader understands. False if the entries do not fit.
bool packLeaf(const Node& node, char* page)
{
    const RowNumber highest = node.rows.empty() ? 0 : *std::max_element(node.rows.begin(), node.rows.end());
    const std::size_t width = entryBytes(node.keyLength, highest);
    std::vector<Squeezed> keys(node.size());
    std::size_t stored = 0;
    for (std::size_t at = 0; at < node.size(); ++at) {
        keys[at] = squeeze(node, at, at > 0 ? &keys[at - 1] : nullptr);
        stored += keys[at].stored;
    }
    if (node.size() * width + stored > leafRoom)
        return false;

    const std::size_t countBits = std::bit_width(node.keyLength);
    // Row numbers get the bits left over: 24 - 8 = 16 with 10-byte keys and 3-byte entries. Row 5
    // with 2 shared and 7 trailing bytes then becomes 0x720005.
    const std::size_t rowBits = 8 * width - 2 * countBits;
    std::size_t end = pageSize;
    for (std::size_t at = 0; at < node.size(); ++at) {
        const Squeezed& key = keys[at];
        putLittle(page + leafStart + at * width, width,
                  node.rows[at] | (key.duplicate | key.trail << countBits) << rowBits);
        end -= key.stored;
        std::memcpy(page + end, node.keys.data() + at * node.keyLength + key.duplicate, key.stored);
    }
    putLittle(page + 12, 2, end - leafStart - node.size() * width);
    putLittle(page + 14, 4, mask(rowBits));
    page[18] = page[19] = static_cast<char>(mask(countBits));
    page[20] = static_cast<char>(rowBits);
    page[21] = page[22] = static_cast<char>(countBits);
    page[23] = static_cast<char>(width);
    return true;
}

/// Reads keys packed by either rule: other programs let a key's duplicate bytes reach into the previous key's
/// fill, which is why each key is rebuilt with its fill before the next is read.
bool unpackLeaf(Node& node, const char* page, std::size_t count)
{
    const std::size_t rowBits = little(page + 20, 1);
    const std::size_t duplicateBits = little(page + 21, 1);
    const std::size_t trailBits = little(page + 22, 1);
    const std::size_t width = little(page + 23, 1);
    // An empty leaf is accepted as the root alone, and its other fields are not looked at.
    if (count == 0)
        return node.isRoot;
    // The order counts: the bit counts are bounded before mask() shifts by them. The row mask has
    // 4 bytes on the page, so one of more than 32 bits is compared by its low 32.
    if (width == 0 || width > 8 || rowBits > 40 || duplicateBits > 8 || trailBits > 8 ||
        rowBits + duplicateBits + trailBits != 8 * width || count * width > leafRoom ||
        little32(page + 14) != static_cast<std::uint32_t>(mask(rowBits)) ||
        little(page + 18, 1) != mask(duplicateBits) || little(page + 19, 1) != mask(trailBits))
        return false;

    const std::size_t length = node.keyLength;
    const std::size_t entriesEnd = leafStart + count * width;
    node.keys.assign(count * length, node.fill);
    node.rows.resize(count);
    char* key = node.keys.data();
    std::size_t end = pageSize;
    for (std::size_t at = 0; at < count; ++at, key += length) {
        const std::uint64_t bits = little(page + leafStart + at * width, width);
        const std::size_t duplicate = bits >> rowBits & mask(duplicateBits);
        const std::size_t trail = bits >> (rowBits + duplicateBits) & mask(trailBits);
        // The first test keeps the subtraction in the third from wrapping round, and the third
        // keeps the stored bytes from reaching into the entries.
        if (duplicate + trail > length || (at == 0 && duplicate > 0) || length - duplicate - trail > end - entriesEnd)
            return false;
        const std::size_t stored = length - duplicate - trail;
        end -= stored;
        if (duplicate > 0)
            std::memcpy(key, key - length, duplicate);
        std::memcpy(key + duplicate, page + end, stored);
        node.rows[at] = static_cast<RowNumber>(bits & mask(rowBits));
    }
    // A count of free bytes that disagrees means that keys and entries overlap, or that bytes lie unaccounted for.
    return little(page + 12, 2) == end - entriesEnd;
}

bool unpackInterior(Node& node, const char* page, std::size_t count)
{
    const std::size_t length = node.keyLength;
    // Unlike a leaf, an interior page may not be empty even as the root.
    if (count == 0 || count * (length + 8) > interiorRoom)
        return false;
    for (const char* entry = page + interiorStart; node.size() < count; entry += length + 8)
        node.add({{entry, length}, big32(entry + length)}, big32(entry + length + 4));
    return true;
}

// Equal keys must have rising row numbers, so the same entry twice is refused as well.
// lowerBound() relies on this order.
bool ascends(const Node& node)
{
    const char* key = node.keys.data();
    for (std::size_t at = 1; at < node.size(); ++at, key += node.keyLength) {
        const int order = std::memcmp(key, key + node.keyLength, node.keyLength);
        if (order > 0 || (order == 0 && node.rows[at - 1] >= node.rows[at]))
            return false;
    }
    return true;
}

} // namespace

Node Node::unpack(const SharedFile& file, std::uint32_t offset, std::size_t keyLength, char fill,
                  std::string_view bytes, bool checked)
{
    if (offset == 0 || offset % pageSize != 0)
        file.damaged("a tag points at no page");
    auto read = std::make_shared<const std::string>(bytes.empty() ? file.read(offset, pageSize) : std::string(bytes));
    const char* page = read->data();
    const auto flags = little(page, 2);
    const std::size_t count = little(page + 2, 2);
    Node node{keyLength,         fill, (flags & leafFlag) != 0, (flags & rootFlag) != 0, little32(page + 4),
              little32(page + 8)};
    if (!(node.isLeaf ? unpackLeaf(node, page, count) : unpackInterior(node, page, count)) ||
        (!checked && !ascends(node)))
        file.damaged(QString("the page at %1 makes no sense").arg(offset));
    node.read = std::move(read);
    return node;
}

bool Node::isLeafAt(const SharedFile& file, std::uint32_t offset)
{
    return (little(file.read(offset, 2).data(), 2) & leafFlag) != 0;
}

std::optional<std::string> Node::pack() const
{
    const std::size_t entryLength = keyLength + 8;
    if (!isLeaf && size() * entryLength > interiorRoom)
        return std::nullopt;
    std::string bytes = read ? *read : std::string(pageSize, '\0');
    char* page = bytes.data();
    // Taken before the count is overwritten. If 5 entries with 10-byte keys were read and 3
    // remain, the 2 * 18 = 36 bytes from offset 66 are cleared below.
    const std::size_t countRead = little(page + 2, 2);
    // Bits above the two marks are other programs' own.
    putLittle(page, 2, (little(page, 2) & ~(rootFlag | leafFlag)) | (isRoot ? rootFlag : 0) | (isLeaf ? leafFlag : 0));
    putLittle(page + 2, 2, size());
    putLittle(page + 4, 4, left);
    putLittle(page + 8, 4, right);
    // A leaf that still has the bytes it was read from goes out with the entries in them, however
    // they were packed; its flags, count and neighbours are all that is renewed. Its keys and rows
    // must therefore be as they were read.
    if (isLeaf)
        return read || packLeaf(*this, page) ? std::optional(std::move(bytes)) : std::nullopt;
    for (std::size_t at = 0; at < size(); ++at) {
        char* entry = page + interiorStart + at * entryLength;
        std::memcpy(entry, keys.data() + at * keyLength, keyLength);
        putBig(entry + keyLength, 4, rows[at]);
        putBig(entry + keyLength + 4, 4, children[at]);
    }
    // Entries that the page no longer holds are cleared.
    if (countRead > size())
        std::memset(page + interiorStart + size() * entryLength, 0,
                    std::min(countRead * entryLength, interiorRoom) - size() * entryLength);
    return bytes;
}

// Gives the first entry not below the one sought, or size() if there is none. Entries before `low`
// are below it and those from `high` on are not.
std::size_t Node::lowerBound(const Entry& sought) const
{
    std::size_t low = 0;
    for (std::size_t high = size(); low < high;) {
        const std::size_t middle = (low + high) / 2;
        if (entry(middle) < sought)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void Node::add(const Entry& entry)
{
    keys += entry.key;
    rows.push_back(entry.row);
}

void Node::add(const Entry& entry, std::uint32_t child)
{
    add(entry);
    children.push_back(child);
}

// Takes the entries from `from` up to but not including `to`. Both nodes need the same key length,
// and if this one is interior, the other must have children too.
void Node::add(const Node& other, std::size_t from, std::size_t to)
{
    keys.append(other.keys, from * keyLength, (to - from) * keyLength);
    rows.insert(rows.end(), other.rows.data() + from, other.rows.data() + to);
    if (!isLeaf)
        children.insert(children.end(), other.children.data() + from, other.children.data() + to);
}

std::vector<std::size_t> Node::pageEnds(bool full) const
{
    const auto cut = isLeaf ? leafEnds : interiorEnds;
    const auto ends = cut(*this, pageSize);
    // The first cut can leave the last page nearly empty, so unless full pages are wanted the
    // entries are shared out evenly: 9 that fell into 8 and 1 become 5 and 4, from (9 + 2 - 1) / 2
    // = 5. An empty node has no ends and must not reach the division.
    return full || ends.size() <= 1 ? ends : cut(*this, (size() + ends.size() - 1) / ends.size());
}

} // namespace borvantis::store
