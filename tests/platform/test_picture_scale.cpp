// Upright pictures scaled on the CPU: every way of lanes must give the very bytes of the
// pixel-at-a-time way; each byte must lie within a level of bilinear filtering worked out in
// doubles at the same whole-256th weights, the edges clamped (enlarged, shrunk, one to one,
// panned past either edge, mirrored), one scaler serving draws of every width; and a band of
// rows scaled alone is that band of the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "platform/detail/picture_scale.h"

namespace {

using gfx::PictureScaler;
using gfx::ScaleAxis;
using gfx::ScaleLanes;

std::vector<uint32_t> noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> t(size_t(w) * size_t(h));
    for (uint32_t& p : t) p = rng();
    return t;
}

// Bilinear filtering of one byte at the texel coordinates, weights rounded to 256ths.
double exact(const std::vector<uint32_t>& t, int w, int h, double s, double u, int byte) {
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return double(t[size_t(y) * size_t(w) + size_t(x)] >> (8 * byte) & 0xFFu);
    };
    const double fs = std::floor(s * 256 + 0.5) / 256, fu = std::floor(u * 256 + 0.5) / 256;
    const int x = int(std::floor(fs)), y = int(std::floor(fu));
    const double wx = fs - x, wy = fu - y;
    const double top = at(x, y) * (1 - wx) + at(x + 1, y) * wx, bottom = at(x, y + 1) * (1 - wx) + at(x + 1, y + 1) * wx;
    return top * (1 - wy) + bottom * wy;
}

struct Case {
    const char* what;
    int w, h;
    ScaleAxis xs, ys;
};

const Case kCases[] = {
    {"enlarged 1.3 times, panned", 61, 37, {3.27, 1 / 1.3, 67}, {-0.11, 1 / 1.3, 41}},
    {"shrunk", 90, 70, {-0.3, 1.37, 61}, {0.2, 1.61, 40}},
    {"one to one, off the grid", 40, 30, {0.375, 1, 33}, {5.5, 1, 20}},
    {"on the grid", 40, 30, {0, 1, 40}, {0, 1, 30}},
    {"past both edges", 23, 19, {-7.4, 0.73, 53}, {-3.9, 0.61, 47}},
    {"mirrored", 50, 20, {49.2, -0.77, 64}, {19.5, -0.5, 43}},
    {"two texels", 2, 2, {-1, 0.1, 40}, {-0.5, 0.05, 41}},
};

TEST(PictureScale, EveryLaneWayGivesTheSameBytesWithinALevelOfBilinear) {
    PictureScaler s;  // one for every case: what it keeps from a wider draw must not show in a narrower one
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> t = noise(c.w, c.h, unsigned(c.w * 131 + c.h));
        std::vector<uint32_t> one(size_t(c.xs.n) * size_t(c.ys.n));
        s.scale(t.data(), c.w, c.h, size_t(c.w), c.xs, c.ys, one.data(), size_t(c.xs.n), ScaleLanes::one);
        int most = 0;
        for (int y = 0; y < c.ys.n; ++y)
            for (int x = 0; x < c.xs.n; ++x)
                for (int b = 0; b < 4; ++b) {
                    const double e = exact(t, c.w, c.h, c.xs.first + x * c.xs.step, c.ys.first + y * c.ys.step, b);
                    const int got = int(one[size_t(y) * size_t(c.xs.n) + size_t(x)] >> (8 * b) & 0xFFu);
                    most = std::max(most, int(std::ceil(std::fabs(got - e) - 1e-9)));
                }
        EXPECT_LE(most, 1);
        for (ScaleLanes lanes : {ScaleLanes::four, ScaleLanes::eight}) {
            if (lanes > gfx::scaleLanesAvailable()) continue;
            std::vector<uint32_t> wide(one.size(), 0xDEADBEEFu);
            s.scale(t.data(), c.w, c.h, size_t(c.w), c.xs, c.ys, wide.data(), size_t(c.xs.n), lanes);
            EXPECT_EQ(wide, one) << int(lanes) << " lanes";
        }
    }
}

TEST(PictureScale, ABandOfRowsIsThatBandOfTheWhole) {
    const int w = 300, h = 120;
    const std::vector<uint32_t> t = noise(w, h, 7);
    const ScaleAxis xs{12.3, 1 / 1.7, 401}, ys{5.6, 1 / 1.7, 150};
    std::vector<uint32_t> whole(size_t(xs.n) * size_t(ys.n));
    PictureScaler s;
    s.scale(t.data(), w, h, size_t(w), xs, ys, whole.data(), size_t(xs.n));
    // Into a wider buffer, with a stride, a band at a time, in another order.
    const size_t stride = size_t(xs.n) + 13;
    std::vector<uint32_t> bands(stride * size_t(ys.n), 0);
    PictureScaler steps;
    steps.columns(xs, w);
    const std::pair<int, int> kBands[] = {{96, 150}, {0, 31}, {31, 64}, {64, 96}, {40, 41}};
    for (const auto& [from, to] : kBands)
        steps.rows(t.data(), h, size_t(w), ys, from, to, &bands[size_t(from) * stride], stride);
    for (int y = 0; y < ys.n; ++y)
        for (int x = 0; x < xs.n; ++x)
            ASSERT_EQ(bands[size_t(y) * stride + size_t(x)], whole[size_t(y) * size_t(xs.n) + size_t(x)]) << x << "," << y;
}

// A mipmap level halved four bytes at once: every byte the rounded average of its 2 x 2 above,
// an odd side's last texel read twice, down to one texel; bytes at 255 and 0 next to each
// other must not carry into a neighbouring channel.
TEST(PictureScale, HalvingAveragesEachByteOfTwoByTwoRounded) {
    const struct {
        const char* what;
        int w, h;
    } kSizes[] = {{"even", 16, 10}, {"odd both ways", 7, 5}, {"one column", 1, 9}, {"one row", 6, 1}, {"one texel", 1, 1}};
    for (const auto& c : kSizes) {
        std::vector<uint32_t> t = noise(c.w, c.h, unsigned(c.w * 31 + c.h));
        for (size_t i = 0; i < t.size(); i += 3) t[i] = i % 2 ? 0xFFFFFFFFu : 0xFF00FF00u;  // extremes side by side
        const int nw = std::max(1, c.w / 2), nh = std::max(1, c.h / 2);
        std::vector<uint32_t> half(size_t(nw) * size_t(nh), 0xDEADBEEFu);
        gfx::halvePicture(t.data(), c.w, c.h, half.data());
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int byte = 0; byte < 4; ++byte) {
                    int sum = 2;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = std::min(2 * x + dx, c.w - 1), sy = std::min(2 * y + dy, c.h - 1);
                            sum += int(t[size_t(sy) * size_t(c.w) + size_t(sx)] >> (8 * byte) & 0xFFu);
                        }
                    ASSERT_EQ(int(half[size_t(y) * size_t(nw) + size_t(x)] >> (8 * byte) & 0xFFu), sum / 4)
                        << c.what << " at " << x << "," << y << " byte " << byte;
                }
    }
}

}  // namespace

// A veil blended over pixels: four at a time gives the bytes one at a time gives, at every
// opacity and colour, every byte value under it (the last pixels of a row go one at a time);
// and a black veil never brightens a byte.
TEST(PictureScale, AVeilGivesTheSameBytesFourAtATimeAsOneAtATime) {
    // Each byte value in each channel somewhere along the row, the channels unlike.
    auto under = [](size_t i) { return uint32_t(i % 256) * 0x01010101u ^ uint32_t(i * 0x9E3779B1u) >> 8; };
    std::vector<uint32_t> row(259);
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t colour : {0x000000u, 0xFFFFFFu, 0xC8641Eu}) {
            for (size_t i = 0; i < row.size(); ++i) row[i] = under(i);
            std::vector<uint32_t> one = row;
            gfx::veilPixels(row.data(), row.size(), a << 24 | colour);
            for (uint32_t& p : one) gfx::veilPixels(&p, 1, a << 24 | colour);
            ASSERT_EQ(row, one) << "opacity " << a << " colour " << std::hex << colour;
            for (size_t i = 0; colour == 0 && i < row.size(); ++i)
                for (int k = 0; k < 24; k += 8) ASSERT_LE(row[i] >> k & 0xFFu, under(i) >> k & 0xFFu);
        }
}
