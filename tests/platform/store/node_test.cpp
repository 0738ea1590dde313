#include "platform/store/format/node.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace borvantis::store {
namespace {

/// Sorted keys that share long beginnings and end in long runs of fill, as names and padded codes do, in lengths
/// about the eight bytes that the squeezing compares at once.
Node keysOf(std::size_t keyLength, char fill, std::mt19937& random)
{
    std::vector<std::string> keys;
    for (int count = 0; count < 400; ++count) {
        std::string key(keyLength, fill);
        const std::size_t filled = random() % (keyLength + 1);
        for (std::size_t at = 0; at < filled; ++at)
            key[at] = "AAB"[random() % 3];
        // Now and then a fill byte inside the key, which is no part of its trailing fill.
        if (filled > 2 && random() % 4 == 0)
            key[filled / 2] = fill;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    Node node{keyLength, fill};
    for (std::size_t at = 0; at < keys.size(); ++at)
        node.add({keys[at], RowNumber(at + 1)});
    return node;
}

TEST(LeafPages, KeysComeBackAsTheyWerePackedAndSharedBytesAreLeftOut)
{
    const QTemporaryDir folder;
    const SharedFile file(os::localFileSystem().open(folder.filePath("KEYS.CDX"), os::OpenMode::create), "KEYS.CDX",
                          std::chrono::milliseconds(0));
    std::mt19937 random(11);
    for (const char fill : {' ', '\0'}) {
        for (const std::size_t keyLength : {1, 7, 8, 9, 16, 17, 40}) {
            const Node keys = keysOf(keyLength, fill, random);
            const auto ends = keys.pageEnds(true);
            for (std::size_t page = 0, first = 0; page < ends.size(); first = ends[page++]) {
                Node piece = keys.sibling();
                piece.add(keys, first, ends[page]);
                const auto bytes = piece.pack();
                ASSERT_TRUE(bytes) << "a page was cut too long: " << keyLength;
                const Node back = Node::unpack(file, 512, keyLength, fill, *bytes);
                ASSERT_EQ(back.keys, piece.keys) << "key length " << keyLength;
                ASSERT_EQ(back.rows, piece.rows) << "key length " << keyLength;
            }
            // Without their shared beginnings and trailing fill, forty-byte keys fit several times as many to a page.
            if (keyLength == 40) {
                EXPECT_LT(ends.size(), keys.size() * (keyLength + 3) / (pageSize - 24) / 2);
            }
        }
    }
}

} // namespace
} // namespace borvantis::store
