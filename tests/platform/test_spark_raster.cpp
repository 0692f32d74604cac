// Sparks added on the CPU: the eight- and sixteen-lane ways must give the very bytes of the
// pixel-at-a-time way (random rows of sparks of every kind, over the region's edges too); quads sharing an
// edge must cover each pixel once; sums saturate and leave the layer's opacity alone; nothing
// spills past the region; and a spark whose picture shows only in a corner, drawn turned and
// enlarged, adds what a plain sampler of its picture adds. Pictures blended into a layer of
// premultiplied texels come out the same bytes every way, and the layer laid over a frame
// gives what blending each picture over the frame in turn gives; so does a row mixing added
// sparks and blended smoke, with its bounds. Rows kept to where a picture shows give the same
// bytes as rows kept to the quad alone, and work fewer pixels. Pictures blended into a finer
// layer (16 bits a channel) come out the same words every way, and many faint ones deep keep
// to what blending them unrounded gives, where a layer of bytes drifts; such a layer enlarged
// twice over a frame gives the same bytes every way, within a level of filtering it exactly,
// and leaves the frame's bytes where it holds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/detail/spark_raster.h"

namespace {

using gfx::Rect;
using gfx::SparkLanes;
using gfx::SparkTexels;
using gfx::Vertex;

// A picture and its levels of detail (each half the last, 2 x 2 averaged).
SparkTexels levelsOf(std::vector<uint32_t> texels, int w, int h) {
    SparkTexels t;
    while (true) {
        t.level.push_back(gfx::makeSparkLevel(texels, w, h));
        if (w == 1 && h == 1) return t;
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint32_t> next(size_t(nw) * size_t(nh));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const uint32_t p = texels[size_t(std::min(h - 1, 2 * y + k / 2)) * size_t(w) +
                                              size_t(std::min(w - 1, 2 * x + k % 2))];
                    for (int c = 0; c < 4; ++c) sum[c] += p >> (8 * c) & 0xFFu;
                }
                next[size_t(y) * size_t(nw) + size_t(x)] =
                    (sum[0] + 2) / 4 | (sum[1] + 2) / 4 << 8 | (sum[2] + 2) / 4 << 16 | (sum[3] + 2) / 4 << 24;
            }
        texels = std::move(next);
        w = nw;
        h = nh;
    }
}

// A soft round spark, each texel's colour a little different so that filtering counts.
SparkTexels roundSpark(int side) {
    std::vector<uint32_t> t(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = float(x) + 0.5f - float(side) / 2, dy = float(y) + 0.5f - float(side) / 2;
            const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / (float(side) / 2));
            t[size_t(y) * size_t(side) + size_t(x)] = uint32_t(std::lround(255 * a)) << 24 |
                                                      uint32_t(255 - x * 3) << 16 | uint32_t(100 + 150 * a) << 8 |
                                                      uint32_t((x * 7 + y * 5) % 200);
        }
    return levelsOf(std::move(t), side, side);
}

// An upright or turned quad about (cx, cy), half-side s, turned th radians, as six vertices.
std::vector<Vertex> quad(float cx, float cy, float s, float th, uint32_t rgba) {
    const float ex = std::cos(th) * s, ey = std::sin(th) * s;
    const Vertex a{cx - ex + ey, cy - ey - ex, 0, 0, rgba}, b{cx + ex + ey, cy + ey - ex, 1, 0, rgba},
        c{cx + ex - ey, cy + ey + ex, 1, 1, rgba}, d{cx - ex - ey, cy - ey + ex, 0, 1, rgba};
    return {a, b, c, a, c, d};
}
std::vector<Vertex> box(float x0, float y0, float x1, float y1, uint32_t rgba) {
    const Vertex a{x0, y0, 0, 0, rgba}, b{x1, y0, 1, 0, rgba}, c{x1, y1, 1, 1, rgba}, d{x0, y1, 0, 1, rgba};
    return {a, b, c, a, c, d};
}

// The ways this processor takes, the pixel at a time first.
std::vector<SparkLanes> lanesHere() {
    std::vector<SparkLanes> ways;
    for (const SparkLanes l : {SparkLanes::one, SparkLanes::eight, SparkLanes::sixteen})
        if (l <= gfx::sparkLanesAvailable()) ways.push_back(l);
    return ways;
}
const char* named(SparkLanes l) { return l == SparkLanes::one ? "one lane" : l == SparkLanes::eight ? "eight lanes" : "sixteen lanes"; }

std::vector<uint32_t> layerFor(const Rect& r) { return std::vector<uint32_t>(size_t(r.w) * size_t(r.h) + gfx::kSparkLayerSpare, 0); }

uint32_t texel(const std::vector<uint32_t>& layer, const Rect& r, int x, int y) {
    return layer[size_t(y - r.y) * size_t(r.w) + size_t(x - r.x)];
}

TEST(SparkRaster, WiderWaysAddTheSameBytesAsOnePixelAtATime) {
    if (gfx::sparkLanesAvailable() == SparkLanes::one) GTEST_SKIP() << "no wider instructions on this processor";
    const SparkTexels spark = roundSpark(24);
    struct Case {
        const char* what;
        float smallest, largest, scale;  // half-sides in texels of the picture, device pixels a unit
        bool linear, levels, upright;
        Rect region;
    };
    const Case cases[] = {
        {"shrunk and turned, two levels", 0.1f, 0.9f, 1, true, true, false, {0, 0, 400, 300}},
        {"enlarged and turned", 1.0f, 2.6f, 1, true, true, false, {0, 0, 400, 300}},
        {"upright, one level", 0.3f, 1.0f, 1, true, false, true, {0, 0, 400, 300}},
        {"scaled display", 0.1f, 1.5f, 1.40625f, true, true, false, {0, 0, 563, 422}},
        {"over a smaller region's edges", 0.2f, 1.8f, 1, true, true, false, {37, 61, 203, 117}},
        {"nearest sampling", 0.2f, 1.8f, 1.25f, false, false, false, {0, 0, 500, 375}},
        // Taller than the sixteen lanes take a spark: the eight lanes' way then.
        {"large, turned", 5.5f, 6.5f, 1, true, true, false, {0, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint32_t>> layers;
        for (const SparkLanes lanes : lanesHere()) {
            std::mt19937 rng(7);
            auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
            std::vector<uint32_t> layer = layerFor(c.region);
            for (int i = 0; i < 1500; ++i) {
                const float s = rnd(c.smallest, c.largest) * 12;
                const uint32_t rgba = i % 3 == 0 ? 0xFFFFFFFFu : uint32_t(rng());
                const std::vector<Vertex> q =
                    quad(rnd(-20, 420), rnd(-20, 320), s, c.upright ? 0 : rnd(0, 6.3f), rgba);
                gfx::addSparkQuad(q.data(), spark, c.linear, c.levels, c.scale, c.scale, c.region, layer.data(), lanes);
            }
            layers.push_back(std::move(layer));
        }
        const std::vector<uint32_t>& narrow = layers[0];
        for (size_t w = 1; w < layers.size(); ++w) {
            size_t differ = 0;
            for (size_t i = 0; i < narrow.size(); ++i) differ += narrow[i] != layers[w][i];
            EXPECT_EQ(differ, 0u) << c.what << ", " << named(lanesHere()[w]);
        }
        size_t lit = 0;
        for (const uint32_t t : narrow) lit += t != 0;
        EXPECT_GT(lit, narrow.size() / 10) << c.what << ": the sparks must show";
    }
}

TEST(SparkRaster, EveryShareOfTwoLevelsAddsTheSameBytesBothWays) {
    // Sizes swept finely through three levels of detail, so that the second level's share
    // takes every weight, a whole one (the second level alone) among them; turned a little
    // and off the pixel grid, so that rows enter and leave the quads everywhere.
    if (gfx::sparkLanesAvailable() == SparkLanes::one) GTEST_SKIP() << "no wider instructions on this processor";
    const SparkTexels spark = roundSpark(24);
    const Rect r{0, 0, 320, 240};
    std::vector<uint32_t> narrow = layerFor(r), wide = layerFor(r);
    for (int i = 0; i < 6000; ++i) {
        const float half = 1.5f + 10.5f * float(i) / 6000;
        const float cx = 12.3f + float(i % 23) * 13.1f, cy = 11.7f + float(i / 23 % 17) * 13.3f;
        const std::vector<Vertex> q = quad(cx, cy, half, 0.05f * float(i % 7), i % 2 ? 0xFFFFFFFFu : 0x9080FFE0u);
        std::fill(narrow.begin(), narrow.end(), 0u);
        gfx::addSparkQuad(q.data(), spark, true, true, 1, 1, r, narrow.data(), SparkLanes::one);
        for (const SparkLanes lanes : lanesHere()) {
            if (lanes == SparkLanes::one) continue;
            std::fill(wide.begin(), wide.end(), 0u);
            gfx::addSparkQuad(q.data(), spark, true, true, 1, 1, r, wide.data(), lanes);
            ASSERT_EQ(narrow, wide) << "half-side " << half << ", " << named(lanes);
        }
    }
}

TEST(SparkRaster, QuadsSharingAnEdgeCoverEachPixelOnce) {
    // An opaque white picture: each covered pixel gets the colour's share, 0x40 a channel.
    const SparkTexels white = levelsOf(std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4);
    const uint32_t quarter = 0x40FFFFFFu;
    for (const SparkLanes lanes : lanesHere()) {
        const Rect r{0, 0, 40, 30};
        std::vector<uint32_t> layer = layerFor(r);
        // Edges through pixel centres: a pixel on a shared edge belongs to one side only.
        for (const auto& q : {box(2.5f, 1.5f, 4.5f, 3.5f, quarter), box(4.5f, 1.5f, 6.5f, 3.5f, quarter),
                              box(2.5f, 3.5f, 6.5f, 5.5f, quarter)})
            gfx::addSparkQuad(q.data(), white, true, false, 1, 1, r, layer.data(), lanes);
        // A fan of turned quads around one point, sharing their sides.
        const float cx = 25.3f, cy = 15.6f;
        for (int k = 0; k < 8; ++k) {
            const float a0 = float(k) * 0.785398f, a1 = float(k + 1) * 0.785398f;
            const Vertex o{cx, cy, 0.5f, 0.5f, quarter}, p{cx + 9 * std::cos(a0), cy + 9 * std::sin(a0), 1, 0.5f, quarter},
                m{cx + 9 * std::cos(a0 * 0.5f + a1 * 0.5f) * 0.99f, cy + 9 * std::sin(a0 * 0.5f + a1 * 0.5f) * 0.99f, 1, 1,
                  quarter},
                n{cx + 9 * std::cos(a1), cy + 9 * std::sin(a1), 0.5f, 1, quarter};
            const Vertex q[6] = {o, p, m, o, m, n};
            gfx::addSparkQuad(q, white, true, false, 1, 1, r, layer.data(), lanes);
        }
        int boxes = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const uint32_t t = texel(layer, r, x, y);
                EXPECT_TRUE(t == 0 || t == 0x404040u) << "pixel " << x << "," << y << " holds " << std::hex << t
                                                      << " (" << named(lanes) << ")";
                if (x < 12 && t != 0) {
                    ++boxes;
                    EXPECT_TRUE(x >= 2 && x <= 6 && y >= 1 && y <= 5) << "pixel " << x << "," << y;
                }
            }
        EXPECT_EQ(boxes, 16) << "three boxes of 2 x 2, 2 x 2 and 4 x 2 pixel centres";
        EXPECT_EQ(texel(layer, r, 25, 15), 0x404040u) << "the fan's centre is covered once";
    }
}

TEST(SparkRaster, SumsSaturateAndNothingSpillsPastTheRegion) {
    const SparkTexels white = levelsOf(std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4);
    for (const SparkLanes lanes : lanesHere()) {
        const Rect r{100, 50, 13, 6};
        std::vector<uint32_t> layer = layerFor(r);
        // Many bright sparks on one corner; one spark across the region's right side, which a
        // row's eight lanes would carry into the next row's first pixels.
        for (int i = 0; i < 12; ++i) {
            const auto q = box(100, 50, 104, 52, 0x60FFC080u);
            gfx::addSparkQuad(q.data(), white, true, false, 1, 1, r, layer.data(), lanes);
        }
        const auto across = box(108, 53, 130, 54, 0xFFFFFFFFu);
        gfx::addSparkQuad(across.data(), white, true, false, 1, 1, r, layer.data(), lanes);
        EXPECT_EQ(texel(layer, r, 101, 51), 0xFFFFFFu) << "each channel held at 255, opacity left 0";
        for (int x = 108; x < 113; ++x) EXPECT_EQ(texel(layer, r, x, 53), 0xFFFFFFu);
        for (int x = 100; x < 108; ++x) EXPECT_EQ(texel(layer, r, x, 53), 0u) << "left of the spark";
        for (int x = 100; x < 113; ++x) EXPECT_EQ(texel(layer, r, x, 54), 0u) << "the next row stays dark";
        for (size_t i = size_t(r.w) * size_t(r.h); i < layer.size(); ++i) EXPECT_EQ(layer[i], 0u) << "the spare";
    }
}

TEST(SparkRaster, AFaintSparkAddsWhatRoundsToSomethingAndNoMore) {
    const SparkTexels white = levelsOf(std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4);
    struct Case {
        uint32_t rgba, want;  // the colour, bytes R G B A; the texel it leaves, 0x00RRGGBB
    } const cases[] = {
        {0x01FFFFFFu, 0x010101u},  // the faintest opacity still adds a level on white
        {0x0000FF7Fu, 0x000000u},  // 127 x 1/255 rounds to nothing
        {0x00FFFFFFu, 0x000000u},  // fully transparent
        {0x02000080u, 0x010000u},  // 128 x 2/255 rounds up to 1, red only
        {0xFF000000u, 0x000000u},  // opaque black adds nothing
    };
    for (const Case& c : cases)
        for (const SparkLanes lanes : lanesHere()) {
            const Rect r{0, 0, 16, 4};
            std::vector<uint32_t> layer = layerFor(r);
            const auto q = box(0, 0, 16, 4, c.rgba);
            gfx::addSparkQuad(q.data(), white, true, false, 1, 1, r, layer.data(), lanes);
            for (int x = 0; x < r.w; ++x)
                EXPECT_EQ(texel(layer, r, x, 2), c.want) << std::hex << "colour " << c.rgba << " pixel " << x;
        }
}

TEST(SparkRaster, APictureShowingOnlyInACornerAddsWhatAPlainSamplerAdds) {
    // 16 x 16, opaque only in a 3 x 3 corner near the far side: the quad is cut down to where
    // the picture shows, and must lose nothing of it.
    const int side = 16;
    std::vector<uint32_t> t(size_t(side) * size_t(side), 0x00FF8040u);
    for (int y = 11; y < 14; ++y)
        for (int x = 12; x < 15; ++x) t[size_t(y) * side + size_t(x)] = 0xFF000000u | uint32_t(40 * x) << 16 | uint32_t(60 + 10 * y) << 8 | 200u;
    const SparkTexels spark = levelsOf(t, side, side);
    const SparkTexels& s = spark;
    for (const SparkLanes lanes : lanesHere()) {
        const Rect r{0, 0, 160, 160};
        std::vector<uint32_t> layer = layerFor(r);
        const float cx = 80.3f, cy = 79.6f, half = 60, th = 0.6f;
        const auto q = quad(cx, cy, half, th, 0xFFFFFFFFu);
        gfx::addSparkQuad(q.data(), spark, true, true, 1, 1, r, layer.data(), lanes);
        // The plain sampler: each pixel centre inside the quad, its u and v from the corners,
        // linear sampling of the largest level (the picture is enlarged), clamped at the edges.
        const float ex = std::cos(th) * half, ey = std::sin(th) * half;
        const float ax = cx - ex + ey, ay = cy - ey - ex;  // corner u = 0, v = 0
        const float uxv = 2 * ex, uyv = 2 * ey, vxv = -2 * ey, vyv = 2 * ex;  // the u and v sides
        int worst = 0, lit = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const float px = float(x) + 0.5f - ax, py = float(y) + 0.5f - ay;
                const float u = (px * uxv + py * uyv) / (uxv * uxv + uyv * uyv);
                const float v = (px * vxv + py * vyv) / (vxv * vxv + vyv * vyv);
                uint32_t want = 0;
                if (u > 0.001f && u < 0.999f && v > 0.001f && v < 0.999f) {
                    const float fx = u * side - 0.5f, fy = v * side - 0.5f;
                    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                    const float wx = fx - float(ix), wy = fy - float(iy);
                    auto at = [&](int xx, int yy) {
                        return s.level[0].texels[size_t(std::clamp(yy, 0, side - 1) + 1) * (side + 2) +
                                                 size_t(std::clamp(xx, 0, side - 1) + 1)];
                    };
                    float ch[4];
                    for (int c = 0; c < 4; ++c) {
                        auto f = [&](uint32_t p) { return float(p >> (8 * c) & 0xFFu); };
                        ch[c] = (f(at(ix, iy)) * (1 - wx) + f(at(ix + 1, iy)) * wx) * (1 - wy) +
                                (f(at(ix, iy + 1)) * (1 - wx) + f(at(ix + 1, iy + 1)) * wx) * wy;
                    }
                    for (int c = 0; c < 3; ++c)
                        want |= uint32_t(std::lround(std::min(255.0f, ch[c] * ch[3] / 255))) << (8 * c);
                }
                const uint32_t got = texel(layer, r, x, y);
                lit += got != 0;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(got >> (8 * c) & 0xFFu) - int(want >> (8 * c) & 0xFFu)));
            }
        EXPECT_LE(worst, 6) << named(lanes);
        EXPECT_GT(lit, 300) << "the corner shows, enlarged";
    }
}

// A translucent grid with a transparent border, as the film's game fields are, each texel's
// colour a little different.
SparkTexels fieldPicture(int side) {
    std::vector<uint32_t> t(size_t(side) * size_t(side), 0u);
    for (int y = 3; y < side - 3; ++y)
        for (int x = 3; x < side - 3; ++x) {
            const bool line = x % 8 < 2 || y % 8 < 2;
            t[size_t(y) * size_t(side) + size_t(x)] = uint32_t(line ? 0xF0 : 0x80 + (x * 5 + y) % 60) << 24 |
                                                      uint32_t(200 - x) << 16 | uint32_t(60 + 3 * y) << 8 | uint32_t(x * y % 256);
        }
    SparkTexels p;
    p.level.push_back(gfx::makeSparkLevel(t, side, side));
    return p;
}

// A layer already holding premultiplied texels (what pictures before left), so that what a
// blend keeps of it counts.
std::vector<uint32_t> filledLayer(const Rect& r, uint32_t seed) {
    std::vector<uint32_t> layer = layerFor(r);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < size_t(r.w) * size_t(r.h); ++i) {
        const uint32_t a = rng() % 256, c = uint32_t(rng());
        auto part = [&](int shift) { return (c >> shift & 0xFFu) * a / 255; };
        layer[i] = a << 24 | part(16) << 16 | part(8) << 8 | part(0);
    }
    return layer;
}

TEST(SparkRaster, PicturesBlendIntoALayerTheSameBytesEveryWay) {
    if (gfx::sparkLanesAvailable() == SparkLanes::one) GTEST_SKIP() << "no wider instructions on this processor";
    const SparkTexels field = fieldPicture(40);
    struct Case {
        const char* what;
        float smallest, largest, scale;  // half-sides in device pixels, device pixels a unit
        Rect region;
    } const cases[] = {
        {"shrunk", 6, 18, 1, {0, 0, 400, 300}},
        {"enlarged several times", 60, 140, 1, {0, 0, 400, 300}},
        {"scaled display", 20, 90, 0.8f, {0, 0, 320, 240}},
        {"over a smaller region's edges", 30, 120, 1, {37, 61, 203, 117}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint32_t>> layers;
        for (const SparkLanes lanes : lanesHere()) {
            std::mt19937 rng(11);
            auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
            std::vector<uint32_t> layer = filledLayer(c.region, 3);
            for (int i = 0; i < 60; ++i) {
                const uint32_t rgba = i % 3 == 0 ? 0xFFFFFFFFu : (uint32_t(rng()) | 0x01000000u);
                const std::vector<Vertex> q = quad(rnd(-20, 420), rnd(-20, 320), rnd(c.smallest, c.largest), rnd(0, 6.3f), rgba);
                gfx::blendPictureQuad(q.data(), field, true, c.scale, c.scale, c.region, layer.data(), lanes);
            }
            layers.push_back(std::move(layer));
        }
        for (size_t w = 1; w < layers.size(); ++w) {
            size_t differ = 0;
            for (size_t i = 0; i < layers[0].size(); ++i) differ += layers[0][i] != layers[w][i];
            EXPECT_EQ(differ, 0u) << c.what << ", " << named(lanesHere()[w]);
        }
        EXPECT_NE(layers[0], filledLayer(c.region, 3)) << c.what << ": the pictures must show";
    }
}

TEST(SparkRaster, ALayerOverAFrameIsEachPictureBlendedOverItInTurn) {
    // Overlapping turned pictures at several opacities: blended in turn into one layer, then
    // the layer over an opaque frame (one, one minus its opacity), against each picture alone
    // in a layer of its own laid over the frame in turn. Outside every picture the frame stays.
    const SparkTexels field = fieldPicture(40);
    const Rect r{0, 0, 160, 120};
    struct Placed {
        float cx, cy, half, th;
        uint32_t rgba;
    } const pictures[] = {
        {60, 50, 45, 0.4f, 0xC0FFFFFFu}, {90, 60, 50, 2.1f, 0xFFFFFFFFu}, {75, 70, 35, 5.0f, 0x60FFFFFFu},
        {62, 48, 44, 0.45f, 0xE0FFFFFFu}};
    std::vector<uint32_t> frame(size_t(r.w) * size_t(r.h));
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | uint32_t(i * 37 % 256) << 16 | uint32_t(i % 200) << 8 | 90u;
    // dst times one minus the source's opacity, plus the source (premultiplied), a channel at a time.
    auto over = [](uint32_t src, uint32_t dst) {
        const uint32_t keep = 255 - (src >> 24);
        uint32_t out = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            out |= std::min(255u, (src >> (8 * c) & 0xFFu) + ((dst >> (8 * c) & 0xFFu) * keep + 127) / 255) << (8 * c);
        return out;
    };
    for (const SparkLanes lanes : lanesHere()) {
        std::vector<uint32_t> layer = layerFor(r), inTurn = frame;
        for (const Placed& p : pictures) {
            const auto q = quad(p.cx, p.cy, p.half, p.th, p.rgba);
            gfx::blendPictureQuad(q.data(), field, true, 1, 1, r, layer.data(), lanes);
            std::vector<uint32_t> alone = layerFor(r);
            gfx::blendPictureQuad(q.data(), field, true, 1, 1, r, alone.data(), lanes);
            for (size_t i = 0; i < inTurn.size(); ++i) inTurn[i] = over(alone[i], inTurn[i]);
        }
        int worst = 0, changed = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            const uint32_t got = over(layer[i], frame[i]);
            changed += got != frame[i];
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(got >> (8 * c) & 0xFFu) - int(inTurn[i] >> (8 * c) & 0xFFu)));
            if (layer[i] == 0) {
                EXPECT_EQ(got, frame[i]) << "pixel " << i << " outside every picture";
            }
        }
        EXPECT_LE(worst, 2) << named(lanes);
        EXPECT_GT(changed, 4000) << "the pictures cover much of the frame";
    }
}

TEST(SparkRaster, AMixedRowOverAFrameIsEachSparkOverItInTurn) {
    // Sparks added and smoke blended, overlapping, in a mixed order over a bright frame, so
    // that sums are held at a byte's most and then darkened: the row drawn into one layer and
    // its bounds, laid over the frame (the layer as a premultiplied copy, then each channel
    // held to its bound where one was marked), against each spark alone laid over the frame
    // in turn. The bounds matter: without them such pixels come out far brighter.
    const SparkTexels spark = roundSpark(24);
    const Rect r{0, 0, 120, 100};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(30, 90), turn(0, 6.3f), half(8, 22);
    std::uniform_int_distribution<int> byte(0, 255);
    struct Placed {
        std::vector<Vertex> q;
        bool adds;
    };
    std::vector<Placed> row;
    for (int i = 0; i < 40; ++i) {
        const bool adds = i % 3 != 2;
        const uint32_t alpha = uint32_t(byte(rng)) << 24;
        const uint32_t colour = adds ? (0x00FFFFFFu & uint32_t(byte(rng) | 0xC0) * 0x010101u) : 0u;
        row.push_back({quad(at(rng), at(rng), half(rng), turn(rng), alpha | colour), adds});
    }
    std::vector<uint32_t> frame(size_t(r.w) * size_t(r.h));
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | uint32_t(150 + i % 100) << 16 | uint32_t(200 + i % 50) << 8 | 170u;
    auto lay = [](uint32_t layer, uint32_t bound, uint32_t dst, bool bounded) {
        uint32_t out = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            int v = std::min(255, int(layer >> (8 * c) & 0xFFu) + (int(dst >> (8 * c) & 0xFFu) * int(255 - (layer >> 24)) + 127) / 255);
            if (bounded && (bound >> 24) == 2) v = std::min(v, int(bound >> (8 * c) & 0xFFu));
            out |= uint32_t(v) << (8 * c);
        }
        return out;
    };
    std::vector<uint32_t> layer = layerFor(r), bound(layer.size(), 0x00FFFFFFu), inTurn = frame;
    for (const Placed& p : row) {
        gfx::mixSparkQuad(p.q.data(), spark, true, true, p.adds, 1, 1, r, layer.data(), bound.data());
        std::vector<uint32_t> alone = layerFor(r), aloneBound(alone.size(), 0x00FFFFFFu);
        gfx::mixSparkQuad(p.q.data(), spark, true, true, p.adds, 1, 1, r, alone.data(), aloneBound.data());
        for (size_t i = 0; i < inTurn.size(); ++i) inTurn[i] = lay(alone[i], aloneBound[i], inTurn[i], true);
    }
    int worst = 0, worstUnbounded = 0, marked = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        const uint32_t got = lay(layer[i], bound[i], frame[i], true), loose = lay(layer[i], bound[i], frame[i], false);
        marked += (bound[i] >> 24) == 2;
        for (int c = 0; c < 3; ++c) {
            const int want = int(inTurn[i] >> (8 * c) & 0xFFu);
            worst = std::max(worst, std::abs(int(got >> (8 * c) & 0xFFu) - want));
            worstUnbounded = std::max(worstUnbounded, std::abs(int(loose >> (8 * c) & 0xFFu) - want));
        }
    }
    EXPECT_LE(worst, 3);
    EXPECT_GT(marked, 200) << "sums held at the most and darkened after";
    EXPECT_GT(worstUnbounded, 20) << "the bounds must tell";
    // A row of added sparks alone adds what the light layer adds, and leaves no mark.
    std::vector<uint32_t> added = layerFor(r), mixed = layerFor(r), addedBound(mixed.size(), 0x00FFFFFFu);
    for (const Placed& p : row)
        if (p.adds) {
            gfx::addSparkQuad(p.q.data(), spark, true, true, 1, 1, r, added.data(), SparkLanes::one);
            gfx::mixSparkQuad(p.q.data(), spark, true, true, true, 1, 1, r, mixed.data(), addedBound.data());
        }
    for (size_t i = 0; i < added.size(); ++i) {
        ASSERT_EQ(added[i] & 0x00FFFFFFu, mixed[i] & 0x00FFFFFFu) << "pixel " << i;
        ASSERT_LE(addedBound[i] >> 24, 1u) << "pixel " << i;
    }
}

// A round puff within a transparent margin, as the plane's smoke is; `margin` 0: a picture
// that shows to its edges, every texel a little opaque.
SparkTexels puff(int side, int margin, bool levels) {
    std::vector<uint32_t> t(size_t(side) * size_t(side));
    const float radius = float(side) / 2 - float(margin);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = float(x) + 0.5f - float(side) / 2, dy = float(y) + 0.5f - float(side) / 2;
            const float a = margin == 0 ? 0.2f + 0.8f * float(x + y) / float(2 * side)
                                        : std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) / radius);
            t[size_t(y) * size_t(side) + size_t(x)] = uint32_t(std::lround(255 * a)) << 24 | uint32_t(200 - x) << 16 |
                                                      uint32_t(60 + 2 * y) << 8 | uint32_t((x * 7 + y * 5) % 200);
        }
    if (levels) return levelsOf(std::move(t), side, side);
    SparkTexels p;
    p.level.push_back(gfx::makeSparkLevel(t, side, side));
    return p;
}

// The same with its second level showing everywhere, where the first shows only in the middle:
// a row's span must hold both levels' blocks that show.
SparkTexels opaqueSecondLevel(SparkTexels p) {
    const gfx::SparkLevel& second = p.level[1];
    p.level[1] = gfx::makeSparkLevel(std::vector<uint32_t>(size_t(second.w) * size_t(second.h), 0x80FFC040u), second.w, second.h);
    return p;
}

TEST(SparkRaster, RowsKeptToWhereThePictureShowsChangeNoByteAndWorkFewerPixels) {
    // Each wider way with each row kept to the blocks that can show and without, against a
    // pixel at a time, over turned, scaled and mirrored quads crossing the region's edges;
    // pictures showing to their edges, so that a lane past a row's span or a pixel off an
    // edge shows.
    if (gfx::sparkLanesAvailable() == SparkLanes::one) GTEST_SKIP() << "no wider instructions on this processor";
    struct Case {
        const char* what;
        SparkTexels picture;
        bool adds, levels, mirrored;
        float smallest, largest, scale;  // half-sides in device pixels, device pixels a unit
        int worked;  // the most pixels worked with rows kept to the shown blocks, % of without
    } const cases[] = {
        {"round puff blended, enlarged", puff(64, 4, false), false, false, false, 20, 90, 1, 90},
        {"round puff blended, mirrored, scaled display", puff(64, 4, false), false, false, true, 10, 60, 1.40625f, 90},
        {"round puff blended, shrunk", puff(64, 4, false), false, false, false, 3, 12, 1, 90},
        {"round puff added, two levels", puff(64, 4, true), true, true, false, 4, 30, 1, 90},
        {"round puff added, mirrored, one level", puff(32, 3, false), true, false, true, 8, 40, 0.8f, 90},
        // Taller than the sixteen lanes take an added spark's box whole (along the spans then),
        // and shrunk: two levels there too; the hull of both levels' spans, mostly cut by the
        // region's sides.
        {"large round puff added shrunk, two levels", puff(256, 16, true), true, true, false, 100, 140, 0.6f, 97},
        {"large puff added shrunk, its second level all shown", opaqueSecondLevel(puff(256, 16, true)), true, true, false,
         100, 140, 0.6f, 100},
        // Shows at its border, where clamping reads it anywhere out: nothing to leave out.
        {"round picture to its edges, blended", roundSpark(24), false, false, false, 10, 60, 1, 100},
        {"picture showing to its edges, blended", puff(32, 0, false), false, false, false, 10, 60, 1, 100},
        {"picture showing to its edges, added, two levels", puff(32, 0, true), true, true, true, 4, 30, 1, 100},
    };
    const Rect r{23, 17, 301, 203};
    // Adding leaves the layer's opacity alone only on the wider ways: none then.
    auto underneath = [&](bool adds) {
        std::vector<uint32_t> layer = filledLayer(r, 9);
        if (adds)
            for (uint32_t& t : layer) t &= 0xFFFFFFu;
        return layer;
    };
    // Drawn a pixel at a time, then each wider way without and with the rows kept.
    auto draw = [&](const Case& c, SparkLanes lanes, bool keep, size_t* worked) {
        std::mt19937 rng(5);
        auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        std::vector<uint32_t> layer = underneath(c.adds);
        gfx::keepSparkRowsToShown(keep);
        const size_t before = gfx::sparkPixelsWorked();
        for (int i = 0; i < 200; ++i) {
            const uint32_t rgba = i % 3 == 0 ? 0xFFFFFFFFu : (uint32_t(rng()) | 0x01000000u);
            std::vector<Vertex> q = quad(rnd(0, 340), rnd(0, 240), rnd(c.smallest, c.largest), rnd(0, 6.3f), rgba);
            if (c.mirrored)
                for (Vertex& v : q) v.u = 1 - v.u;
            if (c.adds) gfx::addSparkQuad(q.data(), c.picture, true, c.levels, c.scale, c.scale, r, layer.data(), lanes);
            else gfx::blendPictureQuad(q.data(), c.picture, true, c.scale, c.scale, r, layer.data(), lanes);
        }
        *worked = gfx::sparkPixelsWorked() - before;
        gfx::keepSparkRowsToShown(true);
        return layer;
    };
    for (const Case& c : cases) {
        size_t none = 0;
        const std::vector<uint32_t> narrow = draw(c, SparkLanes::one, true, &none);
        EXPECT_NE(narrow, underneath(c.adds)) << c.what << ": the pictures must show";
        for (const SparkLanes lanes : lanesHere()) {
            if (lanes == SparkLanes::one) continue;
            size_t whole = 0, kept = 0;
            EXPECT_EQ(draw(c, lanes, false, &whole), narrow) << c.what << ", " << named(lanes) << ": rows kept to the quad";
            EXPECT_EQ(draw(c, lanes, true, &kept), narrow) << c.what << ", " << named(lanes) << ": kept to the shown blocks";
            // Added sparks small enough take the sixteen lanes' box whole: no span to narrow.
            if (c.adds && lanes == SparkLanes::sixteen && whole == 0) continue;
            if (c.worked < 100) EXPECT_LE(kept * 100, whole * size_t(c.worked)) << c.what << ": fewer pixels worked (a round puff's corners)";
            else EXPECT_EQ(kept, whole) << c.what << ": nothing to leave out";
            EXPECT_GT(kept, 0u) << c.what;
        }
    }
}


std::vector<uint16_t> fineLayerFor(const Rect& r) {
    return std::vector<uint16_t>(4 * (size_t(r.w) * size_t(r.h) + gfx::kSparkLayerSpare), 0);
}

TEST(SparkRaster, PicturesBlendIntoAFinerLayerTheSameWordsEveryWay) {
    // Puffs turned, mirrored, scaled and crossing the region's edges, over one another; a
    // picture showing to its edges, so that a lane past a row's span would show.
    if (gfx::sparkLanesAvailable() == SparkLanes::one) GTEST_SKIP() << "no wider instructions on this processor";
    struct Case {
        const char* what;
        SparkTexels picture;
        bool mirrored;
        float smallest, largest, scale;  // half-sides in device pixels, device pixels a unit
        Rect region;
    } const cases[] = {
        {"round puff enlarged", puff(64, 4, false), false, 20, 90, 1, {0, 0, 320, 240}},
        {"round puff mirrored, a half display", puff(64, 4, false), true, 10, 60, 0.703125f, {-1, -1, 162, 122}},
        {"round puff shrunk", puff(64, 4, false), false, 3, 12, 1, {0, 0, 320, 240}},
        {"picture showing to its edges", puff(32, 0, false), false, 10, 60, 1, {0, 0, 320, 240}},
        {"over a smaller region's edges", puff(64, 4, false), false, 20, 90, 1, {37, 61, 203, 117}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint16_t>> layers;
        for (const SparkLanes lanes : lanesHere()) {
            std::mt19937 rng(17);
            auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
            std::vector<uint16_t> layer = fineLayerFor(c.region);
            for (int i = 0; i < 120; ++i) {
                const uint32_t rgba = i % 3 == 0 ? 0xFFFFFFFFu : (uint32_t(rng()) | 0x01000000u);
                std::vector<Vertex> q = quad(rnd(-20, 340), rnd(-20, 260), rnd(c.smallest, c.largest), rnd(0, 6.3f), rgba);
                if (c.mirrored)
                    for (Vertex& v : q) v.u = 1 - v.u;
                gfx::blendPictureQuadFine(q.data(), c.picture, true, c.scale, c.scale, c.region, layer.data(), lanes);
            }
            layers.push_back(std::move(layer));
        }
        EXPECT_NE(layers[0], fineLayerFor(c.region)) << c.what << ": the pictures must show";
        for (size_t w = 1; w < layers.size(); ++w) {
            size_t differ = 0;
            for (size_t i = 0; i < layers[0].size(); ++i) differ += layers[0][i] != layers[w][i];
            EXPECT_EQ(differ, 0u) << c.what << ", " << named(lanesHere()[w]);
        }
    }
}

TEST(SparkRaster, AFinerLayerKeepsManyFaintSharesFromDrifting) {
    // Faint puffs some forty deep, as a smoke trail's fading end: each one's share (blended
    // alone into an empty layer of bytes, so as the driver rounds it) blended over the others
    // in doubles is what the finer layer must hold, to half a level; the layer of bytes,
    // each step rounded, drifts several levels from it.
    const SparkTexels smoke = puff(64, 4, false);
    const Rect r{0, 0, 120, 120};
    std::vector<double> want(4 * size_t(r.w) * size_t(r.h), 0.0);
    for (const SparkLanes lanes : lanesHere()) {
        std::mt19937 rng(3);
        auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        std::vector<uint16_t> fine = fineLayerFor(r);
        std::vector<uint32_t> bytes = layerFor(r);
        std::fill(want.begin(), want.end(), 0.0);
        for (int i = 0; i < 40; ++i) {
            const uint32_t rgba = uint32_t(rnd(6, 40)) << 24 | 0xF0E8E0u;
            const auto q = quad(60 + rnd(-6, 6), 60 + rnd(-6, 6), rnd(50, 70), rnd(0, 6.3f), rgba);
            std::vector<uint32_t> alone = layerFor(r);
            gfx::blendPictureQuad(q.data(), smoke, true, 1, 1, r, alone.data(), lanes);
            gfx::blendPictureQuad(q.data(), smoke, true, 1, 1, r, bytes.data(), lanes);
            gfx::blendPictureQuadFine(q.data(), smoke, true, 1, 1, r, fine.data(), lanes);
            for (size_t p = 0; p < alone.size() - gfx::kSparkLayerSpare; ++p) {
                const double keep = 1 - double(alone[p] >> 24) / 255;
                for (int c = 0; c < 4; ++c) want[4 * p + size_t(c)] = want[4 * p + size_t(c)] * keep + double(alone[p] >> (8 * c) & 0xFFu);
            }
        }
        double worstFine = 0, worstBytes = 0;
        for (size_t p = 0; p < size_t(r.w) * size_t(r.h); ++p)
            for (int c = 0; c < 4; ++c) {
                const double w = want[4 * p + size_t(c)];
                worstFine = std::max(worstFine, std::fabs(double(fine[4 * p + size_t(c)]) / 257 - w));
                worstBytes = std::max(worstBytes, std::fabs(double(bytes[p] >> (8 * c) & 0xFFu) - w));
            }
        EXPECT_LE(worstFine, 0.5) << named(lanes);
        EXPECT_GE(worstBytes, 3.0) << named(lanes) << ": the layer of bytes must drift, or this tells nothing";
    }
}


TEST(SparkRaster, AFinerLayerEnlargedOverAFrameIsItsFilteringLaidOverIt) {
    // Puffs at half a display's resolution, then laid over a frame of that display, its box on
    // odd and even pixels: every way the same bytes; each pixel within a level of the layer
    // filtered from its four nearest texels (a quarter and three quarters each way, a texel's
    // centre at device pixel 2i + 1) and blended over the frame in doubles; and the frame's
    // bytes as they were wherever the texels read hold nothing.
    const SparkTexels smoke = puff(64, 4, false);
    const Rect boxes[] = {{40, 30, 200, 150}, {41, 31, 199, 149}, {7, 90, 120, 33}};
    int kept = 0;
    for (const Rect& shown : boxes) {
        const int hx0 = (shown.x >> 1) - 1, hy0 = (shown.y >> 1) - 1;
        const Rect half{hx0, hy0, ((shown.x + shown.w + 1) >> 1) + 1 - hx0, ((shown.y + shown.h + 1) >> 1) + 1 - hy0};
        std::vector<uint16_t> fine = fineLayerFor(half);
        std::mt19937 rng(23);
        auto rnd = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        for (int i = 0; i < 30; ++i) {
            const uint32_t rgba = uint32_t(rnd(20, 255)) << 24 | (uint32_t(rng()) & 0xFFFFFFu);
            // Clear of the box's right part, so that some of the frame is left alone.
            const auto q = quad(rnd(0, 110), rnd(0, 140), rnd(20, 50), rnd(0, 6.3f), rgba);
            gfx::blendPictureQuadFine(q.data(), smoke, true, 0.5f, 0.5f, half, fine.data());
        }
        std::vector<uint32_t> frame(size_t(shown.w) * size_t(shown.h));
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | (uint32_t(i * 2654435761u) & 0xFFFFFFu);
        std::vector<std::vector<uint32_t>> laid;
        for (const SparkLanes lanes : lanesHere()) {
            laid.push_back(frame);
            gfx::layFineLayerEnlarged(fine.data(), half, shown, laid.back().data(), lanes);
        }
        for (size_t w = 1; w < laid.size(); ++w) EXPECT_EQ(laid[w], laid[0]) << named(lanesHere()[w]);
        auto texelAt = [&](int i, int j, int c) {
            return double(fine[4 * (size_t(j - half.y) * size_t(half.w) + size_t(i - half.x)) + size_t(c)]) / 257;
        };
        int worst = 0, changed = 0;
        for (int y = shown.y; y < shown.y + shown.h; ++y)
            for (int x = shown.x; x < shown.x + shown.w; ++x) {
                const size_t at = size_t(y - shown.y) * size_t(shown.w) + size_t(x - shown.x);
                const int i0 = (x - 1) >> 1, j0 = (y - 1) >> 1;  // the texels left of and above the centre
                const double wx = x & 1 ? 0.25 : 0.75, wy = y & 1 ? 0.25 : 0.75;
                auto filtered = [&](int c) {
                    return (texelAt(i0, j0, c) * (1 - wx) + texelAt(i0 + 1, j0, c) * wx) * (1 - wy) +
                           (texelAt(i0, j0 + 1, c) * (1 - wx) + texelAt(i0 + 1, j0 + 1, c) * wx) * wy;
                };
                bool empty = true;
                for (int c = 0; c < 4; ++c)
                    empty = empty && texelAt(i0, j0, c) == 0 && texelAt(i0 + 1, j0, c) == 0 &&
                            texelAt(i0, j0 + 1, c) == 0 && texelAt(i0 + 1, j0 + 1, c) == 0;
                const uint32_t got = laid[0][at];
                if (empty) {
                    kept += got == frame[at];
                    EXPECT_EQ(got, frame[at]) << "pixel " << x << ", " << y << " under nothing";
                    continue;
                }
                changed += got != frame[at];
                const double keep = 1 - filtered(3) / 255;
                for (int c = 0; c < 3; ++c) {
                    const double want = filtered(c) + double(frame[at] >> (8 * c) & 0xFFu) * keep;
                    worst = std::max(worst, int(std::lround(std::fabs(double(got >> (8 * c) & 0xFFu) - want) + 0.49)));
                }
                EXPECT_EQ(got >> 24, 0xFFu);
            }
        EXPECT_LE(worst, 1) << "box at " << shown.x << ", " << shown.y;
        EXPECT_GT(changed, 0) << "the layer must show";
    }
    EXPECT_GT(kept, 0) << "some of the frame lies under nothing";
}

}  // namespace
