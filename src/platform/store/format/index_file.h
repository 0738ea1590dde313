#pragma once

// A CDX file: its tags, and its pages with those most lately used kept unpacked.

#include "platform/store/format/node.h"
#include "platform/store/format/page_cache.h"
#include "platform/store/format/tag.h"

#include <map>
#include <set>
#include <unordered_map>

namespace borvantis::store {

/// Everything but file() and tags() needs the index lock, taken with lock(), or exclusive use of the table.
/// Changes stay in memory until flush(); forget() takes them back.
class IndexFile {
public:
    /// Reads the list of tags under the lock. Throws TableDamaged.
    IndexFile(SharedFile file, const Layout& layout);
    /// Starts a new file with these tags, whose trees must then be built before flush().
    IndexFile(SharedFile file, std::vector<Tag> tags);

    const SharedFile& file() const { return file_; }
    /// In the order in which they were made.
    std::vector<Tag>& tags() { return tags_; }
    Tag& directory() { return directory_; }

    /// Takes the lock and forgets what anyone has changed since we last held it.
    HeldLock lock(os::LockKind kind);
    /// In place of lock(), when nobody else can have the file.
    void useAlone();

    std::uint32_t root(Tag& tag);
    void setRoot(Tag& tag, std::uint32_t page);
    /// `along` says that the page is the next of a run of leaves being walked: the pages around it are read in the
    /// same call, since leaves are mostly laid out one after another, and on a shared drive each call is a round
    /// trip.
    std::shared_ptr<const Node> node(const Tag& tag, std::uint32_t page, bool along = false);
    /// Throws WriteRefused if the entries do not fit the page.
    void put(std::uint32_t page, Node node);
    std::uint32_t allocate();
    void release(std::uint32_t page);
    /// The free pages. Throws TableDamaged for a chain that loops.
    std::set<std::uint32_t> freePages() const;

    /// Makes every page free but these, whatever state the file is in, for trees to be built afresh.
    void reuseAllBut(std::set<std::uint32_t> pages);

    void flush();
    void forget();

private:
    /// A stretch of the file read ahead, and for each of its pages the tag's key length and fill with which its
    /// bytes passed the checks, if they have: bytes that came from the disc once are checked once.
    struct Stretch {
        struct Checked {
            std::size_t keyLength = 0; ///< 0 until the page is checked
            char fill = ' ';
            bool operator==(const Checked&) const = default;
        };
        std::string bytes;
        std::vector<Checked> checked;
    };

    void readState();
    Stretch* stretchOf(std::uint32_t page, bool along);
    void forgetStretches();
    /// Nothing if the page is not in memory.
    std::shared_ptr<const Node> cached(std::uint32_t page);
    void remember(std::uint32_t page, std::shared_ptr<const Node> node);
    void thin();
    void forgetPage(std::uint32_t page);
    void forgetPages();
    /// Once the changes are written or taken back, what was read ahead may hold pages as they were before them.
    void endChanges();
    void writePages();

    SharedFile file_;
    Tag directory_ = Tag::directory();
    std::vector<Tag> tags_;

    std::string state_; ///< the first free page and the change counter, as last seen; empty if not known
    std::uint32_t firstFree_ = 0;
    std::uint64_t end_ = 0; ///< 0 until it is needed

    /// The pages read, unpacked, each with the round of thinning in which it was last used. When they fill the
    /// room, those not used since the last thinning go, so that the pages that seeks keep coming back to, the
    /// upper ones above all, stay while they are used, however many others a walk goes through.
    PageCache cache_;
    std::size_t cachedBytes_ = 0;
    std::uint32_t round_ = 0;
    /// By where they begin, as they were when the change counter was last seen.
    std::unordered_map<std::uint32_t, Stretch> stretches_;
    std::size_t stretchBytes_ = 0;

    /// Each changed page, with its bytes as they will be written.
    struct Changed {
        std::shared_ptr<const Node> node;
        std::string bytes;
    };
    std::map<std::uint32_t, Changed> changed_;
    std::set<std::uint32_t> allocated_;
    std::vector<std::uint32_t> released_;
    std::set<Tag*> movedRoots_;
    std::optional<std::set<std::uint32_t>> kept_; ///< set while the trees are being built afresh
};

} // namespace borvantis::store
