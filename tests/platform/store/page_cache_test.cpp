#include "platform/store/format/page_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace borvantis::store {
namespace {

/// Pages come and go at random, packed close together so that their places in the array collide, and after every
/// change the cache must find exactly the pages that an ordinary map holds, each with what was last put for it.
TEST(PageCache, FindsWhatWasPutAndNothingThatWasTakenAway)
{
    PageCache cache;
    std::map<std::uint32_t, std::uint32_t> model; // page, round
    std::mt19937 random(7);
    const auto node = std::make_shared<const Node>();
    const auto check = [&] {
        for (std::uint32_t page = 0; page < 600 * pageSize; page += pageSize) {
            const PageCache::Entry* found = cache.find(page);
            const auto expected = model.find(page);
            ASSERT_EQ(found != nullptr, expected != model.end()) << "page " << page;
            if (found) {
                ASSERT_EQ(found->used, expected->second) << "page " << page;
            }
        }
    };
    for (std::uint32_t round = 1; round <= 60; ++round) {
        for (int change = 0; change < 200; ++change) {
            const std::uint32_t page = random() % 600 * pageSize;
            if (random() % 3 == 0) {
                cache.erase(page);
                model.erase(page);
            } else {
                cache.put(page, round, node);
                model[page] = round;
            }
        }
        check();
        if (round % 10 == 0) {
            // Thinning keeps the pages used lately.
            cache.keepOnly([&](const PageCache::Entry& entry) { return entry.used + 2 >= round; });
            std::erase_if(model, [&](const auto& entry) { return entry.second + 2 < round; });
            check();
        }
    }
    cache.clear();
    model.clear();
    check();
}

} // namespace
} // namespace borvantis::store
