#pragma once

// The unpacked pages of one index file that stay in memory, found by where they begin.

#include "platform/store/format/node.h"

#include <bit>
#include <memory>
#include <vector>

namespace borvantis::store {

/// Every seek looks up a page at each level of its tree, and the leaves are many: the pages lie in one array, so
/// that finding one costs one visit to memory, not a walk along a chain of separately kept entries.
class PageCache {
public:
    struct Entry {
        std::uint32_t page = 0;
        std::uint32_t used = 0; ///< the round of thinning in which it was last used
        std::shared_ptr<const Node> node;
    };

    /// Null if the page is not here.
    Entry* find(std::uint32_t page)
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t at = home(page);; at = next(at)) {
            Entry& slot = slots_[at];
            if (!slot.node)
                return nullptr;
            if (slot.page == page)
                return &slot;
        }
    }

    void put(std::uint32_t page, std::uint32_t used, std::shared_ptr<const Node> node)
    {
        if (Entry* known = find(page)) {
            *known = {page, used, std::move(node)};
            return;
        }
        if (2 * (size_ + 1) > slots_.size())
            grow();
        place({page, used, std::move(node)});
        ++size_;
    }

    void erase(std::uint32_t page)
    {
        Entry* found = find(page);
        if (!found)
            return;
        // Entries further along the run move back, so that no search stops short of them at the gap.
        std::size_t gap = static_cast<std::size_t>(found - slots_.data());
        for (std::size_t at = next(gap); slots_[at].node; at = next(at)) {
            const std::size_t wanted = home(slots_[at].page);
            if (((at - wanted) & mask()) >= ((at - gap) & mask())) {
                slots_[gap] = std::move(slots_[at]);
                gap = at;
            }
        }
        slots_[gap] = {};
        --size_;
    }

    /// Keeps the entries for which `keep` is true, in whatever order it asks about them.
    template <class Keep>
    void keepOnly(Keep keep)
    {
        std::vector<Entry> old = std::exchange(slots_, std::vector<Entry>(slots_.size()));
        size_ = 0;
        for (Entry& entry : old) {
            if (entry.node && keep(entry)) {
                place(std::move(entry));
                ++size_;
            }
        }
    }

    void clear()
    {
        slots_.clear();
        size_ = 0;
    }

private:
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t next(std::size_t at) const { return (at + 1) & mask(); }
    /// Pages begin at multiples of their size; the multiplier spreads neighbouring pages over the array.
    std::size_t home(std::uint32_t page) const
    {
        return static_cast<std::size_t>(((page / pageSize) * 0x9E37'79B9'7F4A'7C15ULL) >> (64 - bits_)) & mask();
    }

    void place(Entry entry)
    {
        std::size_t at = home(entry.page);
        while (slots_[at].node)
            at = next(at);
        slots_[at] = std::move(entry);
    }

    void grow()
    {
        const std::size_t capacity = std::max<std::size_t>(64, 2 * slots_.size());
        bits_ = std::countr_zero(capacity);
        std::vector<Entry> old = std::exchange(slots_, std::vector<Entry>(capacity));
        for (Entry& entry : old) {
            if (entry.node)
                place(std::move(entry));
        }
    }

    std::vector<Entry> slots_;
    std::size_t size_ = 0;
    int bits_ = 0;
};

} // namespace borvantis::store
