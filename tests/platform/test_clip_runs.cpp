// Runs of triangles cut where they reach outside what is drawn on: the ranges must cover the
// run in order, each wholly inside or holding a triangle outside, and only stretches inside of
// at least the given length go alone.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/detail/clip_runs.h"

namespace {

using gfx::Vertex;
using gfx::VertexRange;

constexpr float kW = 100, kH = 80;

// A run from a pattern: 'i' a quad inside, 'o' a quad with a corner outside.
std::vector<Vertex> quads(const std::string& pattern) {
    std::vector<Vertex> v;
    for (char c : pattern) {
        const float x = c == 'o' ? 95.0f : 10.0f;
        gfx::appendQuad(v, x, 10, x + 10, 20, 0, 0, 1, 1, 0xFFFFFFFFu);
    }
    return v;
}

// The ranges as a pattern of quad counts, "2i 1o", for reading failures.
std::string shape(const std::vector<VertexRange>& ranges, const std::vector<Vertex>& v) {
    std::string s;
    for (const VertexRange& r : ranges) {
        bool out = false;
        for (size_t k = r.first; k < r.first + r.count; ++k)
            out = out || v[k].x < 0 || v[k].y < 0 || v[k].x > kW || v[k].y > kH;
        s += (s.empty() ? "" : " ") + std::to_string(r.count / 6) + (out ? "o" : "i");
    }
    return s;
}

TEST(ClipRunsTest, CutsOnlyAroundLongStretchesInside) {
    // fewest is counted in triangles: 4 is two quads.
    const struct {
        std::string pattern, expected;
    } cases[] = {
        {"iiiiii", "6i"},
        {"oooo", "4o"},
        {"iiiiio", "5i 1o"},
        {"oiiiii", "1o 5i"},
        {"iiioiiioiii", "3i 1o 3i 1o 3i"},
        {"oioioio", "7o"},       // one quad inside between: not worth a draw
        {"ioiioo", "2o 2i 2o"},  // a short stretch inside leading goes with the first out
        {"iiooiiiooi", "2i 2o 3i 3o"},
    };
    for (const auto& c : cases) {
        const std::vector<Vertex> v = quads(c.pattern);
        std::vector<VertexRange> ranges;
        gfx::splitAtOutside(v, kW, kH, 4, ranges);
        EXPECT_EQ(shape(ranges, v), c.expected) << c.pattern;
    }
}

TEST(ClipRunsTest, CornersOnTheEdgeAreInside) {
    std::vector<Vertex> v;
    gfx::appendQuad(v, 0, 0, kW, kH, 0, 0, 1, 1, 0xFFFFFFFFu);
    gfx::appendQuad(v, -0.5f, 0, 10, 10, 0, 0, 1, 1, 0xFFFFFFFFu);
    std::vector<VertexRange> ranges;
    gfx::splitAtOutside(v, kW, kH, 2, ranges);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].count, 6u);
}

TEST(ClipRunsTest, RangesCoverEveryRunInOrder) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<Vertex> v;
        const int n = int(rng() % 60);
        for (int t = 0; t < n * 3; ++t) {
            const bool out = rng() % 9 == 0;
            v.push_back(Vertex{out ? -1.0f : float(rng() % 100), float(rng() % 80), 0, 0, 0});
        }
        if (round % 50 == 0) v.push_back(Vertex{1, 1, 0, 0, 0});  // not whole triangles
        const size_t fewest = 1 + rng() % 6;
        std::vector<VertexRange> ranges;
        gfx::splitAtOutside(v, kW, kH, fewest, ranges);
        size_t at = 0;
        for (size_t i = 0; i < ranges.size(); ++i) {
            const VertexRange& r = ranges[i];
            ASSERT_EQ(r.first, at);
            ASSERT_GT(r.count, 0u);
            if (v.size() % 3 == 0) {
                ASSERT_EQ(r.count % 3, 0u);
            }
            bool out = false;
            for (size_t k = r.first; k < r.first + r.count; ++k) out = out || v[k].x < 0;
            // A range inside alone is long enough, unless it is the whole run.
            if (!out && ranges.size() > 1) {
                EXPECT_GE(r.count / 3, fewest);
            }
            // Ranges alternate: two inside in a row would be one.
            if (i > 0 && !out) {
                bool before = false;
                for (size_t k = ranges[i - 1].first; k < r.first; ++k) before = before || v[k].x < 0;
                EXPECT_TRUE(before);
            }
            at += r.count;
        }
        EXPECT_EQ(at, v.size());
    }
}

}  // namespace
