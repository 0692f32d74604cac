// Buffers of a mebibyte or more are mapped whole, smaller ones come from the heap: a vector's
// elements survive its growing across that size and shrinking under it again, each buffer
// going back the way it came (the sanitizers' run checks the heap's side of that).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/detail/populated_buffer.h"

namespace {

using Buffer = std::vector<uint32_t, gfx::PopulatedAllocator<uint32_t>>;
constexpr size_t kMapped = gfx::PopulatedAllocator<uint32_t>::kLeastBytes / sizeof(uint32_t);

TEST(PopulatedAllocator, AVectorKeepsItsElementsGrowingPastTheMappedSizeAndShrinkingBack) {
    Buffer v(100);
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint32_t(i * 7 + 1);
    v.resize(3 * kMapped);
    for (size_t i = 0; i < 100; ++i) ASSERT_EQ(v[i], uint32_t(i * 7 + 1)) << i;
    EXPECT_EQ(v.back(), 0u) << "a mapping's pages come zeroed";
    v.back() = 9;
    Buffer copy = v;  // a second mapping
    EXPECT_EQ(copy.back(), 9u);
    v.resize(50);
    v.shrink_to_fit();  // from the mapping back to the heap
    for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], uint32_t(i * 7 + 1)) << i;
    copy = Buffer();  // the mapping goes
    EXPECT_TRUE(copy.empty());
}

}  // namespace
