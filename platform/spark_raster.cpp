// Sparks added on the CPU. A software rasteriser shades every 4 x 4 block a small turned
// triangle touches, several times the spark's pixels; here each pixel a spark covers is
// worked out once, and where the processor has eight-lane integer instructions, eight pixels
// of a row at a time. Both ways give the same bytes: each step is the driver's rounding.
#include "platform/detail/spark_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZERKON_SPARK_WIDE 1
#endif

namespace gfx {

namespace {

// A channel byte times another, rounded, as the driver blends bytes.
inline int mulBytes(int a, int b) {
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Two texels' channels mixed, the second's weight w of 256, rounded.
inline uint32_t mixTexels(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
    const uint32_t ag = ((a >> 8 & 0xFF00FFu) * (256 - w) + (b >> 8 & 0xFF00FFu) * w + 0x800080u) >> 8;
    return (rb & 0xFF00FFu) | (ag & 0xFF00FFu) << 8;
}

// Sampling a level at (x, y), in 1/65536 texel units from the padded array's corner, the
// texel centres at half units: nearest, or linear with weights of 1/256.
inline uint32_t nearest(const SparkLevel& l, int32_t x, int32_t y) {
    const int ix = std::clamp(x >> 16, 1, l.w), iy = std::clamp(y >> 16, 1, l.h);
    return l.texels[size_t(iy) * size_t(l.w + 2) + size_t(ix)];
}
// Where linear sampling at (x, y) reads: the block's first texel, and its weights.
struct Block {
    size_t at;
    uint32_t wx, wy;
};
inline Block blockAt(const SparkLevel& l, int32_t x, int32_t y) {
    x -= 32768;  // from the centres
    y -= 32768;
    const int ix = std::clamp(x >> 16, 0, l.w), iy = std::clamp(y >> 16, 0, l.h);
    return Block{size_t(iy) * size_t(l.w + 2) + size_t(ix), uint32_t(x >> 8 & 0xFF), uint32_t(y >> 8 & 0xFF)};
}
inline uint32_t bilinear(const SparkLevel& l, const Block& b) {
    const uint32_t* p = &l.texels[b.at];
    const size_t row = size_t(l.w + 2);
    return mixTexels(mixTexels(p[0], p[1], b.wx), mixTexels(p[row], p[row + 1], b.wx), b.wy);
}

// The shading's colour in bytes (the texel times the vertices' colour), then the blend's
// share of it, its colour times its opacity, added to `out`, each sum held at a byte's most
// (the same as held once). A channel times 255 is itself, so no colour needs a path apart.
inline void addShare(uint32_t* out, uint32_t p, uint32_t colour) {
    const int al = mulBytes(int(p >> 24), int(colour >> 24));
    if (al == 0) return;
    const uint32_t was = *out;
    const int r = std::min(255, int(was >> 16 & 0xFFu) + mulBytes(mulBytes(int(p >> 16 & 0xFFu), int(colour & 0xFFu)), al));
    const int g = std::min(255, int(was >> 8 & 0xFFu) + mulBytes(mulBytes(int(p >> 8 & 0xFFu), int(colour >> 8 & 0xFFu)), al));
    const int b = std::min(255, int(was & 0xFFu) + mulBytes(mulBytes(int(p & 0xFFu), int(colour >> 16 & 0xFFu)), al));
    *out = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A quad made ready for its pixels. The pixels it may cover: a box within the region. Its
// edges as functions of a pixel's centre on a grid of 1/256 pixel, each positive inside
// (ties on a top or left edge counted in), their values at the box's first pixel and their
// steps a pixel right and a row down. The sample positions' steps a pixel right (padded
// texel units, 1/65536): x and y on its level, then on the next one when it blends two.
struct Quad {
    int bx0 = 0, by0 = 0, bx1 = -1, by1 = -1;
    int64_t edge[4], edgeX[4], edgeY[4];
    int32_t atX[4];
    float x0, y0, u0, v0, ux, uy, vx, vy;  // texture coordinates from corner 0 on, a pixel's steps
    const SparkLevel* lv0;
    const SparkLevel* lv1;
    uint32_t mixWeight, colour;
    bool linear, two;
};

// Rounded half away from zero, as llround, without its call.
inline int64_t roundAway(double v) { return int64_t(v < 0 ? v - 0.5 : v + 0.5); }

inline int32_t fixed(float f) { return int32_t(roundAway(double(f) * 65536.0)); }

// The sample positions at the first pixel of the box's row py: worked out afresh each row from
// the texture coordinates' plane, so that no rounding gathers down the rows.
inline void rowStart(const Quad& s, int py, int32_t* at) {
    const float ox = float(s.bx0) + 0.5f - s.x0, oy = float(py) + 0.5f - s.y0;
    const float u = s.u0 + s.ux * ox + s.uy * oy, v = s.v0 + s.vx * ox + s.vy * oy;
    at[0] = fixed(u * float(s.lv0->w) + 1);
    at[1] = fixed(v * float(s.lv0->h) + 1);
    at[2] = fixed(u * float(s.lv1->w) + 1);
    at[3] = fixed(v * float(s.lv1->h) + 1);
}

// Sampling one pixel at positions `at` (see Quad), nothing where nothing shows.
inline uint32_t sample(const Quad& s, const uint32_t* at) {
    const SparkLevel& a = *s.lv0;
    const SparkLevel& b = *s.lv1;
    const int32_t x0 = int32_t(at[0]), y0 = int32_t(at[1]), x1 = int32_t(at[2]), y1 = int32_t(at[3]);
    if (s.two) {
        // Both levels whole where either shows: a transparent texel's colour counts too.
        const Block b0 = blockAt(a, x0, y0), b1 = blockAt(b, x1, y1);
        if (!a.shows[b0.at] && !b.shows[b1.at]) return 0;
        return mixTexels(bilinear(a, b0), bilinear(b, b1), s.mixWeight);
    }
    if (s.linear) {
        const Block b0 = blockAt(a, x0, y0);
        return a.shows[b0.at] ? bilinear(a, b0) : 0;
    }
    return nearest(a, x0, y0);
}

// A pixel at a time: what every processor can do, and what the wider way must match.
void addNarrow(const Quad& s, const Rect& region, uint32_t* layer) {
    for (int py = s.by0; py <= s.by1; ++py) {
        const int64_t dy = py - s.by0;
        int64_t e[4];
        int32_t start[4];
        uint32_t at[4];
        rowStart(s, py, start);
        for (int i = 0; i < 4; ++i) {
            e[i] = s.edge[i] + dy * s.edgeY[i];
            at[i] = uint32_t(start[i]);
        }
        uint32_t* out = &layer[size_t(py - region.y) * size_t(region.w) + size_t(s.bx0 - region.x)];
        for (int px = s.bx0; px <= s.bx1; ++px, ++out) {
            if (e[0] > 0 && e[1] > 0 && e[2] > 0 && e[3] > 0) {
                const uint32_t p = sample(s, at);
                if ((p >> 24) != 0) addShare(out, p, s.colour);
            }
            for (int i = 0; i < 4; ++i) {
                e[i] += s.edgeX[i];
                at[i] += uint32_t(s.atX[i]);
            }
        }
    }
}

#ifdef ZERKON_SPARK_WIDE

#define WIDE __attribute__((target("avx2")))

// Eight pixels in two registers of 16-bit channels: the low one holds pixels 0, 1, 4 and 5,
// the high one 2, 3, 6 and 7 (as the byte unpacking splits them, and packing joins them).
struct Wide16 {
    __m256i lo, hi;
};

WIDE inline __m256i lerp16(__m256i a, __m256i b, __m256i w, __m256i iw) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}
WIDE inline Wide16 lerp16(const Wide16& a, const Wide16& b, const Wide16& w) {
    const __m256i full = _mm256_set1_epi16(256);
    return {lerp16(a.lo, b.lo, w.lo, _mm256_sub_epi16(full, w.lo)), lerp16(a.hi, b.hi, w.hi, _mm256_sub_epi16(full, w.hi))};
}
WIDE inline __m256i mulBytes16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
WIDE inline Wide16 channels(__m256i texels) {
    const __m256i zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(texels, zero), _mm256_unpackhi_epi8(texels, zero)};
}
// A weight of 0 to 255 a pixel (32-bit lanes) on each of its four channels.
WIDE inline Wide16 spread(__m256i w) {
    const __m256i both = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    return {_mm256_unpacklo_epi32(both, both), _mm256_unpackhi_epi32(both, both)};
}

// Eight pixels' texels at `at` + `off` and their right-hand neighbours: loaded a pair at a
// time (the pairs of pixels 0, 1, 4, 5 in one register, of 2, 3, 6, 7 in the other, so that
// taking alternate texels of the two gives each set in pixel order).
WIDE __attribute__((always_inline)) inline void pairs8(const uint32_t* texels, const int* at, int off, __m256i& left,
                                                       __m256i& right) {
    auto pair = [&](int i) {
        long long v;
        std::memcpy(&v, texels + at[i] + off, sizeof v);
        return v;
    };
    const __m256 a = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(0), pair(1), pair(4), pair(5)));
    const __m256 b = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(2), pair(3), pair(6), pair(7)));
    left = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    right = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
}

// Where eight pixels at positions (x, y) read one level: each block's first texel, and the
// weights within it.
struct Taps {
    alignas(32) int at[8];
    __m256i wx, wy;
};
WIDE __attribute__((always_inline)) inline void tapsOf(const SparkLevel& l, __m256i x, __m256i y, Taps& t) {
    const __m256i half = _mm256_set1_epi32(32768), zero = _mm256_setzero_si256(), low = _mm256_set1_epi32(0xFF);
    x = _mm256_sub_epi32(x, half);
    y = _mm256_sub_epi32(y, half);
    const __m256i ix = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(x, 16), zero), _mm256_set1_epi32(l.w));
    const __m256i iy = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(y, 16), zero), _mm256_set1_epi32(l.h));
    t.wx = _mm256_and_si256(_mm256_srai_epi32(x, 8), low);
    t.wy = _mm256_and_si256(_mm256_srai_epi32(y, 8), low);
    _mm256_store_si256(reinterpret_cast<__m256i*>(t.at),
                       _mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_set1_epi32(l.w + 2)), ix));
}
// Whether any of the eight blocks holds some opacity.
inline bool showsAny(const SparkLevel& l, const Taps& t) {
    const uint8_t* s = l.shows.data();
    return (s[t.at[0]] | s[t.at[1]] | s[t.at[2]] | s[t.at[3]] | s[t.at[4]] | s[t.at[5]] | s[t.at[6]] | s[t.at[7]]) != 0;
}
// Linear sampling of the eight pixels.
WIDE __attribute__((always_inline)) inline Wide16 bilinear8(const SparkLevel& l, const Taps& t) {
    const int row = l.w + 2;
    // Each pixel's block read as two pairs of neighbours, a row apart, then split into the
    // blocks' four corners, eight pixels each, in order.
    __m256i top0, top1, bottom0, bottom1;
    pairs8(l.texels.data(), t.at, 0, top0, top1);
    pairs8(l.texels.data(), t.at, row, bottom0, bottom1);
    const Wide16 p00 = channels(top0), p01 = channels(top1), p10 = channels(bottom0), p11 = channels(bottom1);
    const Wide16 wx = spread(t.wx), wy = spread(t.wy);
    return lerp16(lerp16(p00, p01, wx), lerp16(p10, p11, wx), wy);
}

// Eight pixels at a time along each row of the box, linear sampling only. Edges and positions
// in 32-bit lanes (the caller makes sure they fit); a pixel outside the quad, or where nothing
// shows, adds nothing, so no pixel needs a branch of its own. The eight lanes may run past the
// box and the region's row, up to seven texels past the layer's end: they add nothing there.
template <bool Two>
WIDE void addWide(const Quad& s, const Rect& region, uint32_t* layer) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i edge[4], edgeX8[4], edgeY[4], atLane[4], atX8[4];
    for (int i = 0; i < 4; ++i) {
        edge[i] = _mm256_add_epi32(_mm256_set1_epi32(int32_t(s.edge[i])),
                                   _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(s.edgeX[i])), lane));
        edgeX8[i] = _mm256_set1_epi32(int32_t(uint32_t(s.edgeX[i]) * 8u));
        edgeY[i] = _mm256_set1_epi32(int32_t(s.edgeY[i]));
        atLane[i] = _mm256_mullo_epi32(_mm256_set1_epi32(s.atX[i]), lane);
        atX8[i] = _mm256_set1_epi32(int32_t(uint32_t(s.atX[i]) * 8u));
    }
    const __m256i m = _mm256_set1_epi16(int16_t(s.mixWeight)), im = _mm256_set1_epi16(int16_t(256 - s.mixWeight));
    // The vertices' colour (bytes R G B A) on the texels' channels (B G R A).
    const uint32_t c = s.colour;
    const __m256i tint = _mm256_set1_epi64x(int64_t(uint64_t(c >> 16 & 0xFFu) | uint64_t(c >> 8 & 0xFFu) << 16 |
                                                    uint64_t(c & 0xFFu) << 32 | uint64_t(c >> 24) << 48));
    const __m256i noAlpha = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFll);
    const __m256i zero = _mm256_setzero_si256();
    for (int py = s.by0; py <= s.by1; ++py) {
        __m256i e[4] = {edge[0], edge[1], edge[2], edge[3]};
        int32_t start[4];
        rowStart(s, py, start);
        __m256i p[4];
        for (int i = 0; i < 4; ++i) p[i] = _mm256_add_epi32(_mm256_set1_epi32(start[i]), atLane[i]);
        uint32_t* out = &layer[size_t(py - region.y) * size_t(region.w) + size_t(s.bx0 - region.x)];
        for (int px = s.bx0; px <= s.bx1; px += 8, out += 8) {
            // Inside every edge, and not past the box (which the region may have cut).
            const __m256i inside = _mm256_and_si256(
                _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(e[0], zero), _mm256_cmpgt_epi32(e[1], zero)),
                                 _mm256_and_si256(_mm256_cmpgt_epi32(e[2], zero), _mm256_cmpgt_epi32(e[3], zero))),
                _mm256_cmpgt_epi32(_mm256_set1_epi32(s.bx1 - px + 1), lane));
            // Sampled only where some pixel is inside and some block shows anything (the
            // corners of a turned round spark show nothing).
            Taps ta, tb;
            bool shows = false;
            if (!_mm256_testz_si256(inside, inside)) {
                tapsOf(*s.lv0, p[0], p[1], ta);
                shows = showsAny(*s.lv0, ta);
                if constexpr (Two) {
                    tapsOf(*s.lv1, p[2], p[3], tb);
                    shows = shows || showsAny(*s.lv1, tb);
                }
            }
            if (shows) {
                Wide16 t = bilinear8(*s.lv0, ta);
                if constexpr (Two) {
                    const Wide16 q = bilinear8(*s.lv1, tb);
                    t = {lerp16(t.lo, q.lo, m, im), lerp16(t.hi, q.hi, m, im)};
                }
                const __m256i tlo = mulBytes16(t.lo, tint), thi = mulBytes16(t.hi, tint);
                // Each pixel's opacity (its fourth channel) on all four of its channels.
                const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tlo, 0xFF), 0xFF);
                const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(thi, 0xFF), 0xFF);
                const __m256i share = _mm256_and_si256(
                    _mm256_packus_epi16(_mm256_and_si256(mulBytes16(tlo, alo), noAlpha),
                                        _mm256_and_si256(mulBytes16(thi, ahi), noAlpha)),
                    inside);
                __m256i* to = reinterpret_cast<__m256i*>(out);
                _mm256_storeu_si256(to, _mm256_adds_epu8(_mm256_loadu_si256(to), share));
            }
            for (int i = 0; i < 4; ++i) {
                e[i] = _mm256_add_epi32(e[i], edgeX8[i]);
                p[i] = _mm256_add_epi32(p[i], atX8[i]);
            }
        }
        for (int i = 0; i < 4; ++i) edge[i] = _mm256_add_epi32(edge[i], edgeY[i]);
    }
}

#undef WIDE

}  // namespace

bool sparkWideAvailable() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#else

}  // namespace

bool sparkWideAvailable() { return false; }

#endif

namespace {

// The level of detail of a quad as the driver works it out, and the two levels it blends
// with the second's share: from the longer of the steps in texels along x and along y,
// half the log of its square, the log taken piece-wise linearly between powers of two.
void levelsOf(const Vertex* q, const SparkTexels& t, bool linear, bool levels, float kx, float ky, int& l0, int& l1,
              float& mix) {
    l0 = l1 = 0;
    mix = 0;
    const int last = int(t.level.size()) - 1;
    if (!linear || !levels || last == 0) return;
    const float ex = (q[1].x - q[0].x) * kx, ey = (q[1].y - q[0].y) * ky;
    const float fx = (q[5].x - q[0].x) * kx, fy = (q[5].y - q[0].y) * ky;
    const float det = ex * fy - ey * fx;
    if (!(std::fabs(det) > 1e-12f)) return;
    const float sdx = fy / det, sdy = -fx / det, tdx = -ey / det, tdy = ex / det;
    const float du = (q[1].u - q[0].u) * float(t.level[0].w), dv = (q[1].v - q[0].v) * float(t.level[0].h);
    const float gu = (q[5].u - q[0].u) * float(t.level[0].w), gv = (q[5].v - q[0].v) * float(t.level[0].h);
    const float ux = du * sdx + gu * tdx, vx = dv * sdx + gv * tdx;
    const float uy = du * sdy + gu * tdy, vy = dv * sdy + gv * tdy;
    const float rho2 = std::max(ux * ux + vx * vx, uy * uy + vy * vy);
    if (!(rho2 > 1)) return;  // magnified: the largest level alone
    int e = 0;
    const float m = std::frexp(rho2, &e);  // rho2 = m * 2^e, m in [0.5, 1)
    const float lod = std::min(0.5f * (float(e - 1) + (2 * m - 1)), float(last));
    l0 = int(std::floor(lod));
    l1 = std::min(l0 + 1, last);
    mix = lod - float(l0);
}


}  // namespace

SparkLevel makeSparkLevel(const std::vector<uint32_t>& texels, int w, int h) {
    SparkLevel l;
    l.w = w;
    l.h = h;
    const size_t pw = size_t(w) + 2;
    l.texels.resize(pw * size_t(h + 2));
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            l.texels[size_t(y + 1) * pw + size_t(x + 1)] =
                texels[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
    l.shows.assign(l.texels.size(), 0);
    int x0 = w + 1, y0 = h + 1, x1 = -1, y1 = -1;
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const uint32_t* p = &l.texels[size_t(y) * pw + size_t(x)];
            const bool shows = ((p[0] | p[1] | p[pw] | p[pw + 1]) >> 24) != 0;
            l.shows[size_t(y) * pw + size_t(x)] = shows;
            if (!shows) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // The block at padded x reads at positions x + 0.5 to x + 1.5, u * w + 1 in padded units.
    if (x1 >= 0) {
        l.u0 = (float(x0) - 0.5f) / float(w);
        l.u1 = (float(x1) + 0.5f) / float(w);
        l.v0 = (float(y0) - 0.5f) / float(h);
        l.v1 = (float(y1) + 0.5f) / float(h);
    }
    return l;
}

void addSparkQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, float kx, float ky,
                  const Rect& region, uint32_t* layer, bool wide) {
    // A spark too faint to add a level anywhere (its colour times its opacity rounds to
    // nothing even over a white, opaque texel) adds nothing.
    const uint32_t rgba = q[0].rgba;
    const int alpha = int(rgba >> 24);
    if (mulBytes(int(rgba & 0xFFu), alpha) == 0 && mulBytes(int(rgba >> 8 & 0xFFu), alpha) == 0 &&
        mulBytes(int(rgba >> 16 & 0xFFu), alpha) == 0)
        return;
    int l0 = 0, l1 = 0;
    float mix = 0;
    levelsOf(q, t, linear, levels, kx, ky, l0, l1, mix);
    const Vertex* corner[4] = {&q[0], &q[1], &q[2], &q[5]};
    int64_t X[4], Y[4];
    float fxs[4], fys[4];
    for (int i = 0; i < 4; ++i) {
        fxs[i] = corner[i]->x * kx;
        fys[i] = corner[i]->y * ky;
        X[i] = roundAway(double(fxs[i]) * 256.0);
        Y[i] = roundAway(double(fys[i]) * 256.0);
    }
    // Wound one way or the other: the edges taken so that inside is positive.
    const int64_t turn = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (turn == 0) return;
    // Texture coordinates across the quad: the plane through corners 0, 1 and 3.
    const float dx1 = fxs[1] - fxs[0], dy1 = fys[1] - fys[0], dx2 = fxs[3] - fxs[0], dy2 = fys[3] - fys[0];
    const float d = dx1 * dy2 - dy1 * dx2;
    if (!(std::fabs(d) > 1e-12f)) return;
    const Vertex& v0 = *corner[0];
    const float du1 = corner[1]->u - v0.u, du2 = corner[3]->u - v0.u, dv1 = corner[1]->v - v0.v, dv2 = corner[3]->v - v0.v;
    const float ux = (du1 * dy2 - du2 * dy1) / d, uy = (du2 * dx1 - du1 * dx2) / d;
    const float vx = (dv1 * dy2 - dv2 * dy1) / d, vy = (dv2 * dx1 - dv1 * dx2) / d;

    Quad s;
    s.lv0 = &t.level[size_t(l0)];
    s.lv1 = &t.level[size_t(l1)];
    s.mixWeight = uint32_t(roundAway(double(mix) * 256.0));
    s.linear = linear;
    s.two = linear && s.mixWeight > 0 && l1 != l0;
    s.colour = v0.rgba;

    // The box: the quad's, within the region, and within where its texture shows anything
    // (the pixels whose u and v lie inside the shown bounds of the levels it reads, a
    // parallelogram; its corners' box and two pixels to spare).
    float left = std::min({fxs[0], fxs[1], fxs[2], fxs[3]}), right = std::max({fxs[0], fxs[1], fxs[2], fxs[3]});
    float top = std::min({fys[0], fys[1], fys[2], fys[3]}), bottom = std::max({fys[0], fys[1], fys[2], fys[3]});
    const float uv = ux * vy - uy * vx;
    if (std::fabs(uv) > 1e-12f) {
        const float uFrom = std::min(s.lv0->u0, s.lv1->u0), uTo = std::max(s.lv0->u1, s.lv1->u1);
        const float vFrom = std::min(s.lv0->v0, s.lv1->v0), vTo = std::max(s.lv0->v1, s.lv1->v1);
        if (uFrom > uTo || vFrom > vTo) return;  // nothing of it shows anywhere
        float sl = 1e9f, sr = -1e9f, st = 1e9f, sb = -1e9f;
        for (const float u : {uFrom, uTo})
            for (const float v : {vFrom, vTo}) {
                const float du = u - v0.u, dv = v - v0.v;
                const float x = fxs[0] + (du * vy - dv * uy) / uv, y = fys[0] + (dv * ux - du * vx) / uv;
                sl = std::min(sl, x);
                sr = std::max(sr, x);
                st = std::min(st, y);
                sb = std::max(sb, y);
            }
        left = std::max(left, sl - 2);
        right = std::min(right, sr + 2);
        top = std::max(top, st - 2);
        bottom = std::min(bottom, sb + 2);
    }
    auto pixel = [](float f, double lowest, double highest) { return int(std::clamp(double(std::floor(f)), lowest, highest)); };
    s.bx0 = pixel(left, region.x, double(region.x) + region.w);
    s.bx1 = pixel(right, region.x - 1.0, region.x + region.w - 1.0);
    s.by0 = pixel(top, region.y, double(region.y) + region.h);
    s.by1 = pixel(bottom, region.y - 1.0, region.y + region.h - 1.0);
    if (s.bx0 > s.bx1 || s.by0 > s.by1) return;

    // The edges at the box's first pixel centre, 256 px + 128, and their steps.
    const int64_t cx = int64_t(s.bx0) * 256 + 128, cy = int64_t(s.by0) * 256 + 128;
    for (int i = 0; i < 4; ++i) {
        int p = i, n = (i + 1) % 4;
        if (turn < 0) std::swap(p, n);
        const int64_t a = Y[p] - Y[n], b = X[n] - X[p], c = -(a * X[p] + b * Y[p]);
        const bool tie = (a == 0 && b < 0) || a > 0;
        s.edge[i] = a * cx + b * cy + c + (tie ? 1 : 0);  // > 0 inside, 0 on a tie edge too
        s.edgeX[i] = a * 256;
        s.edgeY[i] = b * 256;
    }
    // The texture coordinates' plane, and the sample positions' steps a pixel right.
    s.x0 = fxs[0];
    s.y0 = fys[0];
    s.u0 = v0.u;
    s.v0 = v0.v;
    s.ux = ux;
    s.uy = uy;
    s.vx = vx;
    s.vy = vy;
    s.atX[0] = fixed(ux * float(s.lv0->w));
    s.atX[1] = fixed(vx * float(s.lv0->h));
    s.atX[2] = fixed(ux * float(s.lv1->w));
    s.atX[3] = fixed(vx * float(s.lv1->h));
#ifdef ZERKON_SPARK_WIDE
    // Eight lanes of 32 bits: every edge's value over the box, and the eight pixels past its
    // right side, must fit (they do for any spark; a larger quad goes a pixel at a time).
    auto fits = [&] {
        const int64_t wx = ((s.bx1 - s.bx0) / 8 + 1) * 8 - 1, wy = s.by1 - s.by0;
        for (int i = 0; i < 4; ++i)
            for (const int64_t e : {s.edge[i], s.edge[i] + wx * s.edgeX[i], s.edge[i] + wy * s.edgeY[i],
                                    s.edge[i] + wx * s.edgeX[i] + wy * s.edgeY[i]})
                if (e < INT32_MIN || e > INT32_MAX) return false;
        return true;
    };
    if (wide && linear && sparkWideAvailable() && fits()) {
        if (s.two) addWide<true>(s, region, layer);
        else addWide<false>(s, region, layer);
        return;
    }
#endif
    addNarrow(s, region, layer);
}

}  // namespace gfx
