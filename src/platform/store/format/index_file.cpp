#include "platform/store/format/index_file.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"
#include "platform/store/format/tree.h"

#include <algorithm>

namespace borvantis::store {
namespace {

constexpr os::ByteRange indexLock{0x7FFF'FFFE};
constexpr std::size_t stateOffset = 4;
constexpr std::size_t stateSize = 8;
constexpr std::size_t mostTags = 1024;
constexpr std::size_t cacheLimit = 8 << 20;
constexpr std::size_t longestWrite = 1 << 20;
/// A walk along the leaves reads this much of the file at a time, in stretches that begin at a multiple of it, so
/// that a walk either way finds its next leaves already read.
constexpr std::uint32_t stretchSize = 64 << 10;
constexpr std::size_t stretchLimit = 16 << 20;
/// Tags' headers that lie within so many bytes of one another are read together as the file is opened.
constexpr std::uint32_t headersTogether = 64 << 10;

/// What a page takes in memory, about: the node, its bytes as read, and each entry's key, row and child.
std::size_t weightOf(const Node& node)
{
    return sizeof(Node) + 2 * pageSize + node.size() * (node.keyLength + (node.isLeaf ? 4 : 8));
}

} // namespace

IndexFile::IndexFile(SharedFile file, const Layout& layout) : file_(std::move(file))
{
    const HeldLock held = lock(os::LockKind::shared);
    std::vector<std::pair<std::string, std::uint32_t>> listed;
    for (TreeWalk walk(*this, directory_, {}, true); walk; walk.step()) {
        if (listed.size() == mostTags || walk.entry().row % pageSize != 0 || walk.entry().row < Tag::headerSize)
            file_.damaged("its list of tags makes no sense");
        const std::string key(walk.entry().key);
        std::string name = upperName(unpadded(key.c_str()));
        // A nameless tag could never be chosen, and would pass for the order in which rows were added.
        if (name.empty())
            file_.damaged("a tag has no name");
        listed.emplace_back(std::move(name), walk.entry().row);
    }
    // The tags' headers mostly lie together, where the tags were made: on a shared drive, where a table is opened
    // afresh at each step of the user's that needs it, they come in one call rather than one for each tag.
    std::string together;
    std::uint32_t low = 0;
    if (!listed.empty()) {
        low = std::ranges::min(listed, {}, &std::pair<std::string, std::uint32_t>::second).second;
        const std::uint32_t high = std::ranges::max(listed, {}, &std::pair<std::string, std::uint32_t>::second).second;
        if (high - low < headersTogether)
            together = file_.readUpTo(low, high - low + Tag::headerSize);
    }
    for (auto& [name, offset] : listed) {
        const std::size_t at = offset - low;
        tags_.push_back(at + Tag::headerSize <= together.size()
                            ? Tag::parse(file_, std::move(name), offset, together.substr(at, Tag::headerSize), layout)
                            : Tag::read(file_, std::move(name), offset, layout));
    }
    std::sort(tags_.begin(), tags_.end(), [](const Tag& a, const Tag& b) { return a.headerOffset < b.headerOffset; });
}

IndexFile::IndexFile(SharedFile file, std::vector<Tag> tags)
    : file_(std::move(file)), tags_(std::move(tags)), state_(stateSize, '\0')
{
    std::string headers = directory_.header();
    std::map<std::string, std::uint32_t> byName;
    for (Tag& tag : tags_) {
        tag.headerOffset = static_cast<std::uint32_t>(headers.size());
        headers += tag.header();
        byName[(tag.name + std::string(Tag::nameLength, ' ')).substr(0, Tag::nameLength)] = tag.headerOffset;
    }
    file_->write(0, headers);
    end_ = headers.size();

    Node names{Tag::nameLength};
    for (const auto& [name, offset] : byName)
        names.add({name, offset});
    buildTree(*this, directory_, names);
}

HeldLock IndexFile::lock(os::LockKind kind)
{
    HeldLock held = file_.lock(indexLock, kind);
    readState();
    return held;
}

void IndexFile::useAlone()
{
    if (state_.empty())
        readState();
}

void IndexFile::readState()
{
    std::string state = file_.read(stateOffset, stateSize);
    if (state == state_)
        return;
    forget();
    state_ = std::move(state);
    firstFree_ = little32(state_.data());
}

void IndexFile::forget()
{
    state_.clear();
    end_ = 0;
    forgetPages();
    endChanges();
    directory_.root = 0;
    for (Tag& tag : tags_)
        tag.root = 0;
}

void IndexFile::endChanges()
{
    forgetStretches();
    changed_.clear();
    allocated_.clear();
    released_.clear();
    movedRoots_.clear();
    kept_.reset();
}

std::uint32_t IndexFile::root(Tag& tag)
{
    if (tag.root == 0)
        tag.root = little32(file_.read(tag.headerOffset, 4).data());
    return tag.root;
}

void IndexFile::setRoot(Tag& tag, std::uint32_t page)
{
    if (std::exchange(tag.root, page) != page)
        movedRoots_.insert(&tag);
}

std::shared_ptr<const Node> IndexFile::node(const Tag& tag, std::uint32_t page, bool along)
{
    const auto changed = changed_.find(page);
    if (auto node = changed != changed_.end() ? changed->second.node : cached(page)) {
        if (node->keyLength != tag.keyLength)
            file_.damaged("two tags share a page");
        return node;
    }

    std::string_view bytes;
    Stretch::Checked* checked = nullptr;
    if (Stretch* stretch = stretchOf(page, along)) {
        const std::size_t at = page % stretchSize;
        if (at + pageSize <= stretch->bytes.size()) {
            bytes = std::string_view(stretch->bytes).substr(at, pageSize);
            checked = &stretch->checked[at / pageSize];
        }
    }
    const Stretch::Checked as{tag.keyLength, tag.fill};
    auto node = std::make_shared<const Node>(
        Node::unpack(file_, page, tag.keyLength, tag.fill, bytes, checked && *checked == as));
    if (checked)
        *checked = as;
    remember(page, node);
    return node;
}

std::shared_ptr<const Node> IndexFile::cached(std::uint32_t page)
{
    PageCache::Entry* cached = cache_.find(page);
    if (!cached)
        return nullptr;
    cached->used = round_;
    return cached->node;
}

void IndexFile::remember(std::uint32_t page, std::shared_ptr<const Node> node)
{
    cachedBytes_ += weightOf(*node);
    if (cachedBytes_ > cacheLimit)
        thin();
    cache_.put(page, round_, std::move(node));
}

void IndexFile::thin()
{
    const auto dropUnless = [this](bool keep, const PageCache::Entry& entry) {
        if (!keep)
            cachedBytes_ -= weightOf(*entry.node);
        return keep;
    };
    cache_.keepOnly([&](const PageCache::Entry& entry) { return dropUnless(entry.used == round_, entry); });
    // Pages that were all used lately make room by chance.
    if (cachedBytes_ > cacheLimit / 2)
        cache_.keepOnly(
            [&](const PageCache::Entry& entry) { return dropUnless(cachedBytes_ <= cacheLimit / 2, entry); });
    ++round_;
}

void IndexFile::forgetPage(std::uint32_t page)
{
    if (const PageCache::Entry* cached = cache_.find(page)) {
        cachedBytes_ -= weightOf(*cached->node);
        cache_.erase(page);
    }
    stretches_.erase(page / stretchSize * stretchSize);
}

void IndexFile::forgetPages()
{
    cache_.clear();
    cachedBytes_ = 0;
    forgetStretches();
}

/// The stretch read ahead that holds the page, read now if the page is the next of a walk; otherwise null, for the
/// page to be read alone.
IndexFile::Stretch* IndexFile::stretchOf(std::uint32_t page, bool along)
{
    if (page == 0 || page % pageSize != 0)
        return nullptr;
    const std::uint32_t start = page / stretchSize * stretchSize;
    if (const auto stretch = stretches_.find(start); stretch != stretches_.end())
        return &stretch->second;
    if (!along)
        return nullptr;
    if (stretchBytes_ + stretchSize > stretchLimit)
        forgetStretches();
    stretchBytes_ += stretchSize;
    Stretch read{file_.readUpTo(start, stretchSize), std::vector<Stretch::Checked>(stretchSize / pageSize)};
    return &stretches_.emplace(start, std::move(read)).first->second;
}

void IndexFile::forgetStretches()
{
    stretches_.clear();
    stretchBytes_ = 0;
}

void IndexFile::put(std::uint32_t page, Node node)
{
    // Packed now, so that a page that would not hold its entries stops the change before anything is written.
    std::optional<std::string> bytes = node.pack();
    if (!bytes)
        throw WriteRefused(file_.path(), QString("the page at %1 would not hold its keys").arg(page));
    forgetPage(page);
    changed_[page] = {std::make_shared<const Node>(std::move(node)), std::move(*bytes)};
}

std::uint32_t IndexFile::allocate()
{
    if (!released_.empty()) {
        const std::uint32_t page = released_.back();
        released_.pop_back();
        return page;
    }
    if (const std::uint32_t page = firstFree_; page != 0 && page != noPage) {
        if (page % pageSize != 0 || page < Tag::headerSize || !allocated_.insert(page).second)
            file_.damaged("its chain of free pages makes no sense");
        firstFree_ = little32(file_.read(page, 4).data());
        return page;
    }
    if (end_ == 0)
        end_ = (file_->size() + pageSize - 1) / pageSize * pageSize;
    while (kept_ && kept_->contains(static_cast<std::uint32_t>(end_)))
        end_ += pageSize;
    file_.requireRoom(end_ + pageSize);
    return static_cast<std::uint32_t>(std::exchange(end_, end_ + pageSize));
}

void IndexFile::release(std::uint32_t page)
{
    forgetPage(page);
    changed_.erase(page);
    released_.push_back(page);
}

std::set<std::uint32_t> IndexFile::freePages() const
{
    std::set<std::uint32_t> pages;
    for (std::uint32_t page = firstFree_; page != 0 && page != noPage; page = little32(file_.read(page, 4).data())) {
        if (page % pageSize != 0 || !pages.insert(page).second)
            file_.damaged("its chain of free pages makes no sense");
    }
    return pages;
}

void IndexFile::reuseAllBut(std::set<std::uint32_t> pages)
{
    forgetPages();
    kept_ = std::move(pages);
    firstFree_ = 0;
    end_ = Tag::headerSize;
}

void IndexFile::flush()
{
    for (; kept_ && end_ <= *kept_->rbegin(); end_ += pageSize) {
        if (!kept_->contains(static_cast<std::uint32_t>(end_)))
            released_.push_back(static_cast<std::uint32_t>(end_));
    }
    // The counter goes first: if we are cut short, nobody goes on trusting the pages that they remember.
    state_ = littleBytes(4, released_.empty() ? firstFree_ : released_.back()) + bigBytes(4, big32(&state_[4]) + 1ULL);
    file_->write(stateOffset, state_);
    for (const std::uint32_t page : released_)
        file_->write(page, littleBytes(4, std::exchange(firstFree_, page)).append(pageSize - 4, '\0'));
    writePages();
    for (const Tag* tag : movedRoots_)
        file_->write(tag->headerOffset, littleBytes(4, tag->root));
    if (kept_)
        file_->truncate(end_);
    endChanges();
}

/// Neighbouring pages go out in one call.
void IndexFile::writePages()
{
    std::string run;
    std::uint64_t start = 0;
    for (const auto& [page, changed] : changed_) {
        if (!run.empty() && (page != start + run.size() || run.size() >= longestWrite))
            file_->write(start, std::exchange(run, {}));
        if (run.empty())
            start = page;
        run += changed.bytes;
    }
    file_->write(start, run);
}

} // namespace borvantis::store
