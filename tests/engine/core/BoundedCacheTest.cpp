// The bounded cache behind the font's pictures and the software renderer's turned frames: it never holds
// more than its count or its bytes, lets the least recently used go first, and always keeps the newest.
#include "engine/core/BoundedCache.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(BoundedCacheTest, KeepsWithinCountAndBytesDroppingTheLeastRecentlyUsed) {
    BoundedCache<std::string, int> cache(3, 100);
    cache.Add("a", 1, 10);
    cache.Add("b", 2, 10);
    cache.Add("c", 3, 10);
    ASSERT_NE(cache.Find("a"), nullptr); // "a" is now the most recently used
    cache.Add("d", 4, 10);               // over the count: "b" goes
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.size(), 3u);

    cache.Add("big", 5, 85); // over the bytes: the oldest go until it fits
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Find("d"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("big"), 5);

    cache.Add("huge", 6, 1000); // larger than the whole budget: kept alone
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.Find("huge"), 6);

    cache.Add("huge", 7, 1); // a key added again replaces its value and its bytes
    cache.Add("small", 8, 1);
    EXPECT_EQ(*cache.Find("huge"), 7);
    EXPECT_EQ(cache.size(), 2u);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.Find("small"), nullptr);
}

} // namespace
} // namespace engine
