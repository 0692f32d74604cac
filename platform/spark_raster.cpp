// Sparks added on the CPU. A software rasteriser shades every 4 x 4 block a small turned
// triangle touches, several times the spark's pixels; here each pixel a spark covers is
// worked out once, and where the processor has eight-lane integer instructions, eight pixels
// of a row at a time. Both ways give the same bytes: each step is the driver's rounding.
#include "platform/detail/spark_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZERKON_SPARK_WIDE 1
#endif

namespace gfx {

namespace {

// For tests (see keepSparkRowsToShown).
thread_local bool keepRowsToShown = true;
thread_local size_t pixelsWorked = 0;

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

// What shading several pixels at once needs of a quad, as 32-bit patterns for every lane: the
// vertices' colour (bytes R G B A) on the texels' channels, blue and red, green and opacity;
// the second level's weight times 128, and whether it is whole (a weight of 256, past the
// rounding multiply: the second level alone).
struct Tint {
    uint32_t rb, ag;
    int16_t m7;
    bool second;
};
inline Tint tintOf(const Quad& s) {
    const uint32_t c = s.colour;
    return Tint{(c >> 16 & 0xFFu) | (c & 0xFFu) << 16, (c >> 8 & 0xFFu) | (c >> 24) << 16,
                int16_t(std::min(s.mixWeight, 255u) * 128), s.mixWeight >= 256};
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

// The same share blended over `out`, a premultiplied 0xAARRGGBB layer: what is there times
// one minus the share's opacity, the share added (its opacity too).
inline void overShare(uint32_t* out, uint32_t p, uint32_t colour) {
    const int al = mulBytes(int(p >> 24), int(colour >> 24));
    if (al == 0) return;
    const uint32_t was = *out;
    const int keep = 255 - al;
    const int r = std::min(255, mulBytes(int(was >> 16 & 0xFFu), keep) + mulBytes(mulBytes(int(p >> 16 & 0xFFu), int(colour & 0xFFu)), al));
    const int g = std::min(255, mulBytes(int(was >> 8 & 0xFFu), keep) + mulBytes(mulBytes(int(p >> 8 & 0xFFu), int(colour >> 8 & 0xFFu)), al));
    const int b = std::min(255, mulBytes(int(was & 0xFFu), keep) + mulBytes(mulBytes(int(p & 0xFFu), int(colour >> 16 & 0xFFu)), al));
    const int a = std::min(255, mulBytes(int(was >> 24), keep) + al);
    *out = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The same share over a finer layer (see blendPictureQuadFine): four 16-bit channels, B G R A.
inline void fineShare(uint16_t* out, uint32_t p, uint32_t colour) {
    const int al = mulBytes(int(p >> 24), int(colour >> 24));
    if (al == 0) return;
    const uint32_t share[4] = {uint32_t(mulBytes(mulBytes(int(p & 0xFFu), int(colour >> 16 & 0xFFu)), al)),
                               uint32_t(mulBytes(mulBytes(int(p >> 8 & 0xFFu), int(colour >> 8 & 0xFFu)), al)),
                               uint32_t(mulBytes(mulBytes(int(p >> 16 & 0xFFu), int(colour & 0xFFu)), al)),
                               uint32_t(al)};
    const uint32_t a257 = uint32_t(al) * 257u;
    for (int c = 0; c < 4; ++c) {
        const uint32_t was = out[c];
        out[c] = uint16_t(std::min(65535u, was - (was * a257 >> 16) + share[c] * 257u));
    }
}

// A pixel at a time: each pixel the quad covers whose sample shows anything, handed to
// `share` with its place in a layer holding `region` and the sample.
template <typename Share>
void eachPixel(const Quad& s, const Rect& region, Share&& share) {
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
        size_t out = size_t(py - region.y) * size_t(region.w) + size_t(s.bx0 - region.x);
        for (int px = s.bx0; px <= s.bx1; ++px, ++out) {
            if (e[0] > 0 && e[1] > 0 && e[2] > 0 && e[3] > 0) {
                const uint32_t p = sample(s, at);
                if ((p >> 24) != 0) share(out, p);
            }
            for (int i = 0; i < 4; ++i) {
                e[i] += s.edgeX[i];
                at[i] += uint32_t(s.atX[i]);
            }
        }
    }
}

// What every processor can do, and what the wider way must match.
template <bool Over>
void addNarrow(const Quad& s, const Rect& region, uint32_t* layer) {
    eachPixel(s, region, [&](size_t at, uint32_t p) {
        if constexpr (Over) overShare(&layer[at], p, s.colour);
        else addShare(&layer[at], p, s.colour);
    });
}

void fineNarrow(const Quad& s, const Rect& region, uint16_t* layer) {
    eachPixel(s, region, [&](size_t at, uint32_t p) { fineShare(&layer[4 * at], p, s.colour); });
}

// A share into a row mixing added and alpha-blended sparks (see mixSparkQuad): `out` the
// premultiplied layer, `most` each channel's bound (its byte 3 marks an added share, then a
// darkening after one).
inline void mixShare(uint32_t* out, uint32_t* most, uint32_t p, uint32_t colour, bool over) {
    const int al = mulBytes(int(p >> 24), int(colour >> 24));
    if (al == 0) return;
    const int share[3] = {mulBytes(mulBytes(int(p >> 16 & 0xFFu), int(colour & 0xFFu)), al),
                          mulBytes(mulBytes(int(p >> 8 & 0xFFu), int(colour >> 8 & 0xFFu)), al),
                          mulBytes(mulBytes(int(p & 0xFFu), int(colour >> 16 & 0xFFu)), al)};
    const uint32_t was = *out, bound = *most;
    const int keep = over ? 255 - al : 255;
    uint32_t o = 0, m = 0;
    for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const int w = int(was >> shift & 0xFFu), b = int(bound >> shift & 0xFFu);
        o |= uint32_t(std::min(255, (over ? mulBytes(w, keep) : w) + share[c])) << shift;
        m |= uint32_t(std::min(255, (over ? mulBytes(b, keep) : b) + share[c])) << shift;
    }
    const int a = int(was >> 24);
    o |= uint32_t(over ? std::min(255, mulBytes(a, keep) + al) : a) << 24;
    const uint32_t mark = bound >> 24;
    m |= (over ? (mark != 0 ? 2u : 0u) : std::max(mark, 1u)) << 24;
    *out = o;
    *most = m;
}

template <bool Over>
void mixNarrow(const Quad& s, const Rect& region, uint32_t* layer, uint32_t* bound) {
    eachPixel(s, region, [&](size_t at, uint32_t p) { mixShare(&layer[at], &bound[at], p, s.colour, Over); });
}

#ifdef ZERKON_SPARK_WIDE

// Every row's first sample positions (see rowStart), four a row, worked out four at once: the
// same sums in singles and doubles, rounded the same way. False where one does not fit 32
// bits (the caller then works them a row at a time).
bool rowStarts(const Quad& s, int32_t* at) {
    const float ox = float(s.bx0) + 0.5f - s.x0;
    const __m128 across =
        _mm_add_ps(_mm_setr_ps(s.u0, s.v0, s.u0, s.v0), _mm_mul_ps(_mm_setr_ps(s.ux, s.vx, s.ux, s.vx), _mm_set1_ps(ox)));
    const __m128 down = _mm_setr_ps(s.uy, s.vy, s.uy, s.vy);
    const __m128 size = _mm_setr_ps(float(s.lv0->w), float(s.lv0->h), float(s.lv1->w), float(s.lv1->h));
    const __m128d scale = _mm_set1_pd(65536.0), half = _mm_set1_pd(0.5), sign = _mm_set1_pd(-0.0);
    const __m128i outside = _mm_set1_epi32(INT32_MIN);  // what a conversion out of range gives
    __m128i lost = _mm_setzero_si128();
    for (int py = s.by0; py <= s.by1; ++py, at += 4) {
        const float oy = float(py) + 0.5f - s.y0;
        const __m128 f = _mm_add_ps(_mm_mul_ps(_mm_add_ps(across, _mm_mul_ps(down, _mm_set1_ps(oy))), size), _mm_set1_ps(1));
        __m128d lo = _mm_mul_pd(_mm_cvtps_pd(f), scale), hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(f, f)), scale);
        lo = _mm_add_pd(lo, _mm_or_pd(half, _mm_and_pd(lo, sign)));  // half away from zero
        hi = _mm_add_pd(hi, _mm_or_pd(half, _mm_and_pd(hi, sign)));
        const __m128i r = _mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi));
        lost = _mm_or_si128(lost, _mm_cmpeq_epi32(r, outside));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), r);
    }
    return _mm_movemask_epi8(lost) == 0;
}

#define WIDE __attribute__((target("avx2")))

// Eight pixels' texels, one a 32-bit lane in pixel order, taken apart as the scalar mixing
// takes them: blue and red in the 16-bit halves of one register, green and opacity in the
// other's. Every sum below stays within 16 bits, each channel as the scalar way works it.
struct Split {
    __m256i rb, ag;
};
WIDE inline Split split(__m256i texels) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    return {_mm256_and_si256(texels, low), _mm256_and_si256(_mm256_srli_epi32(texels, 8), low)};
}
// a + (b - a) w / 256, rounded as (a (256 - w) + b w + 128) / 256 rounds: the product
// (b - a) w 128, plus 2^14, over 2^15, is the multiply that rounds itself. `w7` is w times 128.
WIDE inline __m256i lerp16(__m256i a, __m256i b, __m256i w7) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w7));
}
WIDE inline Split lerp16(const Split& a, const Split& b, __m256i w7) {
    return {lerp16(a.rb, b.rb, w7), lerp16(a.ag, b.ag, w7)};
}
// mulBytes on 16-bit channels: (t + t / 256) / 256 is t 257 / 65536, its high half.
WIDE inline __m256i mulBytes16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
// A weight of 0 to 255 a pixel (32-bit lanes), times 128, on both 16-bit halves.
WIDE inline __m256i weight7(__m256i w) { return _mm256_or_si256(_mm256_slli_epi32(w, 7), _mm256_slli_epi32(w, 23)); }

// Where eight pixels at positions (x, y) read one level: each block's index, and the weights
// within it.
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
// The eight pixels' blocks, each read whole (see SparkLevel::blocks) and turned into their
// four corners, eight pixels each in pixel order; `shows` gathers their opacities.
struct Corners {
    __m256i p00, p01, p10, p11;
};
WIDE __attribute__((always_inline)) inline __m256i twoBlocks(const __m128i* blocks, int a, int b) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(blocks + a)), _mm_loadu_si128(blocks + b), 1);
}
WIDE __attribute__((always_inline)) inline Corners cornersOf(const SparkLevel& l, const Taps& t, __m256i& shows) {
    const __m128i* at = reinterpret_cast<const __m128i*>(l.blocks.data());
    const __m256i r0 = twoBlocks(at, t.at[0], t.at[4]), r1 = twoBlocks(at, t.at[1], t.at[5]);
    const __m256i r2 = twoBlocks(at, t.at[2], t.at[6]), r3 = twoBlocks(at, t.at[3], t.at[7]);
    shows = _mm256_or_si256(shows, _mm256_or_si256(_mm256_or_si256(r0, r1), _mm256_or_si256(r2, r3)));
    const __m256i a = _mm256_unpacklo_epi32(r0, r1), c = _mm256_unpackhi_epi32(r0, r1);
    const __m256i d = _mm256_unpacklo_epi32(r2, r3), e = _mm256_unpackhi_epi32(r2, r3);
    return {_mm256_unpacklo_epi64(a, d), _mm256_unpackhi_epi64(a, d), _mm256_unpacklo_epi64(c, e),
            _mm256_unpackhi_epi64(c, e)};
}
// Linear sampling of the eight pixels.
WIDE __attribute__((always_inline)) inline Split bilinear8(const Corners& c, const Taps& t) {
    const __m256i wx = weight7(t.wx), wy = weight7(t.wy);
    return lerp16(lerp16(split(c.p00), split(c.p01), wx), lerp16(split(c.p10), split(c.p11), wx), wy);
}

// The pixels of a row inside all four edges, as offsets from the box's first pixel, `first`
// to `last`, worked out for the four edges at once in doubles, which hold every value and
// product here exactly (the caller makes sure): `edge` their values at the row's first pixel,
// `step` their steps a pixel right, `inverse` 1 / step where a step is not 0. Where an edge
// crosses 0 is rounded to a pixel and then corrected by a pixel, either way, on the edge's
// own values.
struct Edges {
    __m256d step, inverse, rising, falling, flat;  // the last three: masks of the steps' signs
};
// Which edges hold pixel j of the row inside.
WIDE __attribute__((always_inline)) inline __m256d insideAt(const Edges& g, __m256d edge, __m256d j) {
    return _mm256_cmp_pd(_mm256_add_pd(edge, _mm256_mul_pd(j, g.step)), _mm256_setzero_pd(), _CMP_GT_OQ);
}
WIDE __attribute__((always_inline)) inline bool rowSpan(const Edges& g, __m256d edge, int width, int& first, int& last) {
    const __m256d zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1);
    // An edge along the row: the row is inside it whole, or not at all.
    if (_mm256_movemask_pd(_mm256_and_pd(g.flat, _mm256_cmp_pd(edge, zero, _CMP_LE_OQ))) != 0) return false;
    const __m256d x = _mm256_mul_pd(_mm256_sub_pd(zero, edge), g.inverse);  // where each crosses 0
    // Rising: the first j inside.
    __m256d lo = _mm256_add_pd(_mm256_floor_pd(x), one);
    lo = _mm256_blendv_pd(lo, _mm256_sub_pd(lo, one), insideAt(g, edge, _mm256_sub_pd(lo, one)));
    lo = _mm256_blendv_pd(lo, _mm256_add_pd(lo, one), _mm256_andnot_pd(insideAt(g, edge, lo), g.rising));
    // Falling: the last j inside.
    __m256d hi = _mm256_sub_pd(_mm256_ceil_pd(x), one);
    hi = _mm256_blendv_pd(hi, _mm256_add_pd(hi, one), insideAt(g, edge, _mm256_add_pd(hi, one)));
    hi = _mm256_blendv_pd(hi, _mm256_sub_pd(hi, one), _mm256_andnot_pd(insideAt(g, edge, hi), g.falling));
    lo = _mm256_blendv_pd(zero, lo, g.rising);
    hi = _mm256_blendv_pd(_mm256_set1_pd(double(width - 1)), hi, g.falling);
    __m256d l = _mm256_max_pd(lo, _mm256_permute4x64_pd(lo, 0x4E));
    l = _mm256_max_pd(l, _mm256_permute_pd(l, 0x5));
    __m256d h = _mm256_min_pd(hi, _mm256_permute4x64_pd(hi, 0x4E));
    h = _mm256_min_pd(h, _mm256_permute_pd(h, 0x5));
    const double from = std::max(0.0, _mm256_cvtsd_f64(l)), to = std::min(double(width - 1), _mm256_cvtsd_f64(h));
    if (!(from <= to)) return false;
    first = int(from);
    last = int(to);
    return true;
}

// Where a row's pixels can read a block that shows, on one level: the sample positions less
// half a texel, A (across) and B (down) in 1/65536 texel, are the block's padded indices
// times 65536 plus its weights, where clamping leaves them be. Four functions of the pixel j
// along the row, A, B, A + B and A - B, each c + j k, must lie within [lo, hi] for the block to
// show: the shown blocks' box, and, where no shown block touches the padded border (so that
// clamping never moves one), the octagon of their x + y and x - y. A side at the border is
// left open. `shows`: whether anything of the level shows at all.
struct ShownRows {
    __m256d lo, hi, k, inverse, flat;
    bool shows;
};
WIDE inline ShownRows shownRowsOf(const SparkLevel& l, int32_t atX, int32_t atY) {
    constexpr double kOpen = 1e18, kTexel = 65536;
    ShownRows r;
    r.shows = l.x0 <= l.x1;
    const bool left = l.x0 >= 1, right = l.x1 <= l.w - 1, top = l.y0 >= 1, bottom = l.y1 <= l.h - 1;
    const bool octagon = left && right && top && bottom;
    // floor(a) + floor(b) <= s1 gives a + b < s1 + 2; floor(a) - floor(b) >= d0 gives a - b > d0 - 1.
    r.lo = _mm256_setr_pd(left ? l.x0 * kTexel : -kOpen, top ? l.y0 * kTexel : -kOpen,
                          octagon ? l.sum0 * kTexel : -kOpen, octagon ? (l.diff0 - 1) * kTexel + 1 : -kOpen);
    r.hi = _mm256_setr_pd(right ? (l.x1 + 1) * kTexel - 1 : kOpen, bottom ? (l.y1 + 1) * kTexel - 1 : kOpen,
                          octagon ? (double(l.sum1) + 2) * kTexel - 1 : kOpen,
                          octagon ? (double(l.diff1) + 1) * kTexel - 1 : kOpen);
    const double ax = atX, ay = atY;
    r.k = _mm256_setr_pd(ax, ay, ax + ay, ax - ay);
    r.flat = _mm256_cmp_pd(r.k, _mm256_setzero_pd(), _CMP_EQ_OQ);
    r.inverse = _mm256_blendv_pd(_mm256_div_pd(_mm256_set1_pd(1), r.k), _mm256_setzero_pd(), r.flat);
    return r;
}
// Narrows `first` to `last` (pixels of the row from the box's first) to those whose block on
// the level can show, a pixel to spare either way for the doubles' rounding; `x`, `y`: the
// sample positions at the box's first pixel. False where none can. Left as it is where a
// position might wrap 32 bits within the span (the lanes' sums would not be these).
WIDE inline bool keepToShown(const ShownRows& r, int32_t x, int32_t y, int& first, int& last) {
    if (!r.shows) return false;
    const double a = double(x) - 32768, b = double(y) - 32768;
    const __m256d c = _mm256_setr_pd(a, b, a + b, a - b);
    {
        constexpr double kSafe = 2147483648.0 - 262144.0;
        const __m256d at0 = _mm256_add_pd(c, _mm256_mul_pd(r.k, _mm256_set1_pd(first)));
        const __m256d at1 = _mm256_add_pd(c, _mm256_mul_pd(r.k, _mm256_set1_pd(last)));
        const __m256d most = _mm256_set1_pd(kSafe), sign = _mm256_set1_pd(-0.0);
        const __m256d far = _mm256_or_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, at0), most, _CMP_GT_OQ),
                                         _mm256_cmp_pd(_mm256_andnot_pd(sign, at1), most, _CMP_GT_OQ));
        if ((_mm256_movemask_pd(far) & 3) != 0) return true;
    }
    const __m256d t0 = _mm256_mul_pd(_mm256_sub_pd(r.lo, c), r.inverse);
    const __m256d t1 = _mm256_mul_pd(_mm256_sub_pd(r.hi, c), r.inverse);
    __m256d from = _mm256_min_pd(t0, t1), to = _mm256_max_pd(t0, t1);
    // A function flat along the row: the row within its bounds whole, or not at all.
    const __m256d within = _mm256_and_pd(_mm256_cmp_pd(c, r.lo, _CMP_GE_OQ), _mm256_cmp_pd(c, r.hi, _CMP_LE_OQ));
    const __m256d open = _mm256_set1_pd(1e30);
    from = _mm256_blendv_pd(from, _mm256_blendv_pd(open, _mm256_sub_pd(_mm256_setzero_pd(), open), within), r.flat);
    to = _mm256_blendv_pd(to, _mm256_blendv_pd(_mm256_sub_pd(_mm256_setzero_pd(), open), open, within), r.flat);
    __m256d l = _mm256_max_pd(from, _mm256_permute4x64_pd(from, 0x4E));
    l = _mm256_max_pd(l, _mm256_permute_pd(l, 0x5));
    __m256d h = _mm256_min_pd(to, _mm256_permute4x64_pd(to, 0x4E));
    h = _mm256_min_pd(h, _mm256_permute_pd(h, 0x5));
    const double f = std::max(double(first), std::ceil(_mm256_cvtsd_f64(l)) - 1);
    const double t = std::min(double(last), std::floor(_mm256_cvtsd_f64(h)) + 1);
    if (!(f <= t)) return false;
    first = int(f);
    last = int(t);
    return true;
}

// What eight pixels' shading needs of their quad.
struct Shading {
    __m256i tintRB, tintAG, m7, opaque;
    bool second;
};
// The shares eight pixels at sample positions p0 to p3 (see Quad::atX) add; false where
// none of their blocks shows anything (the corners of a turned round spark show nothing).
template <bool Two, bool Over = false>
WIDE __attribute__((always_inline)) inline bool shade8(const Quad& s, const Shading& k, __m256i p0, __m256i p1, __m256i p2,
                                                       __m256i p3, __m256i& share) {
    Taps ta, tb;
    __m256i shows = _mm256_setzero_si256();
    tapsOf(*s.lv0, p0, p1, ta);
    const Corners ca = cornersOf(*s.lv0, ta, shows);
    Corners cb;
    if constexpr (Two) {
        // Both levels whole where either shows: a transparent texel's colour counts too.
        tapsOf(*s.lv1, p2, p3, tb);
        cb = cornersOf(*s.lv1, tb, shows);
    }
    if (_mm256_testz_si256(shows, k.opaque)) return false;
    Split t = bilinear8(ca, ta);
    if constexpr (Two) t = k.second ? bilinear8(cb, tb) : lerp16(t, bilinear8(cb, tb), k.m7);
    const __m256i rb = mulBytes16(t.rb, k.tintRB), ag = mulBytes16(t.ag, k.tintAG);
    // Each pixel's opacity on blue and red, and on green alone.
    const __m256i alpha = _mm256_srli_epi32(ag, 16);
    const __m256i shareRB = mulBytes16(rb, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
    const __m256i shareG = mulBytes16(_mm256_and_si256(ag, _mm256_set1_epi32(0xFFFF)), alpha);
    share = _mm256_or_si256(shareRB, _mm256_slli_epi32(shareG, 8));
    if constexpr (Over) share = _mm256_or_si256(share, _mm256_slli_epi32(alpha, 24));
    return true;
}
// The shares (premultiplied, their opacity in the top byte) blended over eight pixels of a
// premultiplied layer, as overShare does one.
WIDE __attribute__((always_inline)) inline __m256i over8(__m256i was, __m256i share) {
    const __m256i keep = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(share, 24));
    const __m256i keep2 = _mm256_or_si256(keep, _mm256_slli_epi32(keep, 16));
    const Split w = split(was);
    const __m256i rb = mulBytes16(w.rb, keep2), ag = mulBytes16(w.ag, keep2);
    return _mm256_adds_epu8(_mm256_or_si256(rb, _mm256_slli_epi32(ag, 8)), share);
}
// Four lanes of `low`, then the first four of `high`.
WIDE __attribute__((always_inline)) inline __m256i join(__m128i low, __m256i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), _mm256_castsi256_si128(high), 1);
}
template <bool Over = false>
WIDE __attribute__((always_inline)) inline void addHalf(uint32_t* out, __m128i share) {
    __m128i* to = reinterpret_cast<__m128i*>(out);
    if constexpr (Over)
        _mm_storeu_si128(to, _mm256_castsi256_si128(over8(_mm256_zextsi128_si256(_mm_loadu_si128(to)),
                                                           _mm256_zextsi128_si256(share))));
    else
        _mm_storeu_si128(to, _mm_adds_epu8(_mm_loadu_si128(to), share));
}

// Eight pixels at a time along each row, from where the quad enters it to where it leaves,
// linear sampling only; sample positions in 32-bit lanes. A pixel where nothing shows adds
// nothing, so no pixel needs a branch of its own. The eight lanes may run past the row's last
// pixel and the region's row, up to seven texels past the layer's end: they add nothing there.
// A row's last four pixels or fewer wait for another row's to fill the eight lanes with them.
// What working out each row's span needs of a quad: its edges, where its levels show, and
// the edges' values at the next row's first pixel.
struct RowPlanner {
    Edges g;
    __m256d down, rowEdge;
    ShownRows shown0, shown1;
    int width;
    bool keep;
};
WIDE inline RowPlanner plannerOf(const Quad& s) {
    RowPlanner r;
    Edges& g = r.g;
    g.step = _mm256_setr_pd(double(s.edgeX[0]), double(s.edgeX[1]), double(s.edgeX[2]), double(s.edgeX[3]));
    const __m256d zero = _mm256_setzero_pd();
    g.rising = _mm256_cmp_pd(g.step, zero, _CMP_GT_OQ);
    g.falling = _mm256_cmp_pd(g.step, zero, _CMP_LT_OQ);
    g.flat = _mm256_cmp_pd(g.step, zero, _CMP_EQ_OQ);
    g.inverse = _mm256_blendv_pd(_mm256_div_pd(_mm256_set1_pd(1), g.step), zero, g.flat);
    r.down = _mm256_setr_pd(double(s.edgeY[0]), double(s.edgeY[1]), double(s.edgeY[2]), double(s.edgeY[3]));
    r.rowEdge = _mm256_setr_pd(double(s.edge[0]), double(s.edge[1]), double(s.edge[2]), double(s.edge[3]));
    r.width = s.bx1 - s.bx0 + 1;
    r.keep = keepRowsToShown;
    r.shown0 = shownRowsOf(*s.lv0, s.atX[0], s.atX[1]);
    r.shown1 = shownRowsOf(*s.lv1, s.atX[2], s.atX[3]);
    return r;
}
// Row py (the rows taken in turn, each once): the pixels to work, `first` to `last` from the
// box's first, and the sample positions at `first`. False where none.
template <bool Two>
WIDE __attribute__((always_inline)) inline bool planRow(const Quad& s, RowPlanner& r, int py, int& first, int& last,
                                                        int32_t* from) {
    const __m256d rowEdge = r.rowEdge;
    r.rowEdge = _mm256_add_pd(rowEdge, r.down);
    if (!rowSpan(r.g, rowEdge, r.width, first, last)) return false;
    int32_t start[4];
    rowStart(s, py, start);
    if (r.keep) {
        // Only pixels whose blocks can show: the rest add nothing (their lanes' shares are
        // nothing), so leaving them out changes no byte.
        int f0 = first, l0 = last;
        const bool in0 = keepToShown(r.shown0, start[0], start[1], f0, l0);
        if constexpr (Two) {
            int f1 = first, l1 = last;
            const bool in1 = keepToShown(r.shown1, start[2], start[3], f1, l1);
            if (!in0 && !in1) return false;
            first = !in0 ? f1 : !in1 ? f0 : std::min(f0, f1);
            last = !in0 ? l1 : !in1 ? l0 : std::max(l0, l1);
        } else {
            if (!in0) return false;
            first = f0;
            last = l0;
        }
    }
    pixelsWorked += size_t(last - first + 1);
    for (int i = 0; i < 4; ++i) from[i] = int32_t(uint32_t(start[i]) + uint32_t(first) * uint32_t(s.atX[i]));
    return true;
}

template <bool Two, bool Over = false>
WIDE void addWide(const Quad& s, const Rect& region, uint32_t* layer) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    RowPlanner plan = plannerOf(s);
    const __m256i atLane0 = _mm256_mullo_epi32(_mm256_set1_epi32(s.atX[0]), lane);
    const __m256i atLane1 = _mm256_mullo_epi32(_mm256_set1_epi32(s.atX[1]), lane);
    const __m256i atLane2 = _mm256_mullo_epi32(_mm256_set1_epi32(s.atX[2]), lane);
    const __m256i atLane3 = _mm256_mullo_epi32(_mm256_set1_epi32(s.atX[3]), lane);
    const __m256i atX80 = _mm256_set1_epi32(int32_t(uint32_t(s.atX[0]) * 8u));
    const __m256i atX81 = _mm256_set1_epi32(int32_t(uint32_t(s.atX[1]) * 8u));
    const __m256i atX82 = _mm256_set1_epi32(int32_t(uint32_t(s.atX[2]) * 8u));
    const __m256i atX83 = _mm256_set1_epi32(int32_t(uint32_t(s.atX[3]) * 8u));
    const Tint tint = tintOf(s);
    Shading k;
    k.second = tint.second;
    k.m7 = _mm256_set1_epi16(tint.m7);
    k.tintRB = _mm256_set1_epi32(int32_t(tint.rb));
    k.tintAG = _mm256_set1_epi32(int32_t(tint.ag));
    k.opaque = _mm256_set1_epi32(int32_t(0xFF000000u));
    // A row's short end waiting for another: its four lanes' positions, where they go, and
    // how many of them are the row's.
    __m128i wait0 = _mm_setzero_si128(), wait1 = wait0, wait2 = wait0, wait3 = wait0;
    uint32_t* waitOut = nullptr;
    int waitLeft = 0;
    for (int py = s.by0; py <= s.by1; ++py) {
        int first = 0, last = 0;
        int32_t from[4];  // at the span's first pixel
        if (!planRow<Two>(s, plan, py, first, last, from)) continue;
        __m256i p0 = _mm256_add_epi32(_mm256_set1_epi32(from[0]), atLane0);
        __m256i p1 = _mm256_add_epi32(_mm256_set1_epi32(from[1]), atLane1);
        __m256i p2 = _mm256_add_epi32(_mm256_set1_epi32(from[2]), atLane2);
        __m256i p3 = _mm256_add_epi32(_mm256_set1_epi32(from[3]), atLane3);
        uint32_t* out = &layer[size_t(py - region.y) * size_t(region.w) + size_t(s.bx0 + first - region.x)];
        for (int left = last - first + 1; left > 0; left -= 8, out += 8) {
            __m256i share;
            if (left <= 4) {
                if (!waitOut) {
                    wait0 = _mm256_castsi256_si128(p0);
                    wait1 = _mm256_castsi256_si128(p1);
                    wait2 = _mm256_castsi256_si128(p2);
                    wait3 = _mm256_castsi256_si128(p3);
                    waitOut = out;
                    waitLeft = left;
                    break;
                }
                // The waiting end in the low four lanes, this one in the high four.
                if (shade8<Two, Over>(s, k, join(wait0, p0), join(wait1, p1), join(wait2, p2), join(wait3, p3), share)) {
                    const __m256i inside = _mm256_cmpgt_epi32(_mm256_setr_epi32(waitLeft, waitLeft, waitLeft, waitLeft, left, left, left, left),
                                                              _mm256_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3));
                    share = _mm256_and_si256(share, inside);
                    addHalf<Over>(waitOut, _mm256_castsi256_si128(share));
                    addHalf<Over>(out, _mm256_extracti128_si256(share, 1));
                }
                waitOut = nullptr;
                break;
            }
            if (shade8<Two, Over>(s, k, p0, p1, p2, p3, share)) {
                // Not past the row's last pixel.
                share = _mm256_and_si256(share, _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lane));
                __m256i* to = reinterpret_cast<__m256i*>(out);
                if constexpr (Over) _mm256_storeu_si256(to, over8(_mm256_loadu_si256(to), share));
                else _mm256_storeu_si256(to, _mm256_adds_epu8(_mm256_loadu_si256(to), share));
            }
            p0 = _mm256_add_epi32(p0, atX80);
            p1 = _mm256_add_epi32(p1, atX81);
            if constexpr (Two) {
                p2 = _mm256_add_epi32(p2, atX82);
                p3 = _mm256_add_epi32(p3, atX83);
            }
        }
    }
    if (waitOut) {
        // The last short end alone: its four lanes twice, the first four added.
        const __m256i p0 = _mm256_broadcastsi128_si256(wait0), p1 = _mm256_broadcastsi128_si256(wait1);
        const __m256i p2 = _mm256_broadcastsi128_si256(wait2), p3 = _mm256_broadcastsi128_si256(wait3);
        __m256i share;
        if (shade8<Two, Over>(s, k, p0, p1, p2, p3, share))
            addHalf<Over>(waitOut, _mm_and_si128(_mm256_castsi256_si128(share),
                                           _mm_cmpgt_epi32(_mm_set1_epi32(waitLeft), _mm_setr_epi32(0, 1, 2, 3))));
    }
}

// Each row's span and first sample positions (see planRow), worked out ahead for the
// sixteen lanes: compiled for AVX-512, these sums in singles and doubles may be contracted.
struct RowPlan {
    int py, first, last;
    int32_t from[4];
};
template <bool Two>
WIDE size_t planRows(const Quad& s, RowPlan* plans) {
    RowPlanner plan = plannerOf(s);
    size_t n = 0;
    for (int py = s.by0; py <= s.by1; ++py) {
        RowPlan& p = plans[n];
        if (planRow<Two>(s, plan, py, p.first, p.last, p.from)) {
            p.py = py;
            ++n;
        }
    }
    return n;
}

#undef WIDE

// Sixteen lanes (AVX-512): each row of a spark's box is taken sixteen pixels at a time from
// the box's left side, the pixels inside the quad picked by its edges' values in the lanes
// themselves (32 bits hold them, the caller makes sure), so that no row needs its span worked
// out first, and no branch waits on it. Only the integer steps run here: the sample positions
// at each row's first pixel come worked out the way a pixel at a time works them.
// GCC 12 takes the intrinsics' undefined starting values for uninitialised ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define WIDER __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))

struct Split16 {
    __m512i rb, ag;
};
WIDER __attribute__((always_inline)) inline Split16 split16(__m512i texels) {
    const __m512i low = _mm512_set1_epi32(0x00FF00FF);
    return {_mm512_and_si512(texels, low), _mm512_and_si512(_mm512_srli_epi32(texels, 8), low)};
}
WIDER __attribute__((always_inline)) inline __m512i lerp32(__m512i a, __m512i b, __m512i w7) {
    return _mm512_add_epi16(a, _mm512_mulhrs_epi16(_mm512_sub_epi16(b, a), w7));
}
WIDER __attribute__((always_inline)) inline Split16 lerp32(const Split16& a, const Split16& b, __m512i w7) {
    return {lerp32(a.rb, b.rb, w7), lerp32(a.ag, b.ag, w7)};
}
WIDER __attribute__((always_inline)) inline __m512i mulBytes32(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}
// A weight of 0 to 255 a pixel times 128, on both 16-bit halves, from a position in 1/65536
// (its bits 8 to 15): its low half shifted down one, the top seven of them kept, twice.
WIDER __attribute__((always_inline)) inline __m512i weight16(__m512i at) {
    const __m512i twice = _mm512_set4_epi32(0x0D0C0D0C, 0x09080908, 0x05040504, 0x01000100);
    return _mm512_and_si512(_mm512_shuffle_epi8(_mm512_srli_epi16(at, 1), twice), _mm512_set1_epi32(0x7F807F80));
}

struct Taps16 {
    alignas(64) uint32_t at[16];  // each block's byte offset in SparkLevel::blocks
    __m512i wx, wy;               // see weight16
};
WIDER __attribute__((always_inline)) inline void taps16(const SparkLevel& l, __m512i x, __m512i y, Taps16& t) {
    const __m512i half = _mm512_set1_epi32(32768), zero = _mm512_setzero_si512();
    x = _mm512_sub_epi32(x, half);
    y = _mm512_sub_epi32(y, half);
    const __m512i ix = _mm512_min_epi32(_mm512_max_epi32(_mm512_srai_epi32(x, 16), zero), _mm512_set1_epi32(l.w));
    const __m512i iy = _mm512_min_epi32(_mm512_max_epi32(_mm512_srai_epi32(y, 16), zero), _mm512_set1_epi32(l.h));
    t.wx = weight16(x);
    t.wy = weight16(y);
    _mm512_store_si512(t.at, _mm512_slli_epi32(_mm512_add_epi32(_mm512_mullo_epi32(iy, _mm512_set1_epi32(l.w + 2)), ix), 4));
}
struct Corners16 {
    __m512i p00, p01, p10, p11;
};
WIDER __attribute__((always_inline)) inline __m512i fourBlocks(const char* blocks, uint32_t a, uint32_t b, uint32_t c,
                                                                uint32_t d) {
    auto block = [&](uint32_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + at)); };
    __m512i r = _mm512_castsi128_si512(block(a));
    r = _mm512_inserti32x4(r, block(b), 1);
    r = _mm512_inserti32x4(r, block(c), 2);
    return _mm512_inserti32x4(r, block(d), 3);
}
WIDER __attribute__((always_inline)) inline Corners16 corners16(const SparkLevel& l, const Taps16& t) {
    const char* at = reinterpret_cast<const char*>(l.blocks.data());
    const __m512i r0 = fourBlocks(at, t.at[0], t.at[4], t.at[8], t.at[12]);
    const __m512i r1 = fourBlocks(at, t.at[1], t.at[5], t.at[9], t.at[13]);
    const __m512i r2 = fourBlocks(at, t.at[2], t.at[6], t.at[10], t.at[14]);
    const __m512i r3 = fourBlocks(at, t.at[3], t.at[7], t.at[11], t.at[15]);
    const __m512i a = _mm512_unpacklo_epi32(r0, r1), c = _mm512_unpackhi_epi32(r0, r1);
    const __m512i d = _mm512_unpacklo_epi32(r2, r3), e = _mm512_unpackhi_epi32(r2, r3);
    return {_mm512_unpacklo_epi64(a, d), _mm512_unpackhi_epi64(a, d), _mm512_unpacklo_epi64(c, e),
            _mm512_unpackhi_epi64(c, e)};
}
WIDER __attribute__((always_inline)) inline Split16 bilinear16(const Corners16& c, const Taps16& t) {
    const __m512i wx = t.wx, wy = t.wy;
    return lerp32(lerp32(split16(c.p00), split16(c.p01), wx), lerp32(split16(c.p10), split16(c.p11), wx), wy);
}
struct Shading16 {
    __m512i tintRB, tintAG, m7;
    bool second;
};
// The shares sixteen pixels at sample positions p0 to p3 (see Quad::atX) add, nothing in the
// lanes `in` leaves out; `Over`: their opacity in the top byte too (premultiplied), and one
// minus it in `keep`, on both 16-bit halves. `Check`: false where none of their blocks shows
// anything (a turned round puff's corners).
template <bool Two, bool Over, bool Check>
WIDER __attribute__((always_inline)) inline bool shadeShown16(const Quad& s, const Shading16& k, __mmask16 in, __m512i p0,
                                                              __m512i p1, __m512i p2, __m512i p3, __m512i& share,
                                                              __m512i& keep) {
    Taps16 ta, tb;
    taps16(*s.lv0, p0, p1, ta);
    const Corners16 ca = corners16(*s.lv0, ta);
    Corners16 cb;
    if constexpr (Two) {
        // Both levels whole where either shows: a transparent texel's colour counts too.
        taps16(*s.lv1, p2, p3, tb);
        cb = corners16(*s.lv1, tb);
    }
    if constexpr (Check) {
        __m512i shows = _mm512_or_si512(_mm512_or_si512(ca.p00, ca.p01), _mm512_or_si512(ca.p10, ca.p11));
        if constexpr (Two)
            shows = _mm512_or_si512(shows, _mm512_or_si512(_mm512_or_si512(cb.p00, cb.p01), _mm512_or_si512(cb.p10, cb.p11)));
        if (!_mm512_mask_test_epi32_mask(in, shows, _mm512_set1_epi32(int32_t(0xFF000000u)))) return false;
    }
    Split16 t = bilinear16(ca, ta);
    if constexpr (Two) t = k.second ? bilinear16(cb, tb) : lerp32(t, bilinear16(cb, tb), k.m7);
    const __m512i rb = mulBytes32(t.rb, k.tintRB), ag = mulBytes32(t.ag, k.tintAG);
    // Each pixel's opacity (ag's high half) on both halves, 0 in the lanes left out. Green
    // times it, and the opacity times 255, itself, where it is kept (else times 0, nothing).
    const __m512i twice = _mm512_set4_epi32(0x0F0E0F0E, 0x0B0A0B0A, 0x07060706, 0x03020302);
    const __m512i alpha2 = _mm512_maskz_mov_epi32(in, _mm512_shuffle_epi8(ag, twice));
    const __m512i shareRB = mulBytes32(rb, alpha2);
    const __m512i shareAG = mulBytes32(ag, Over ? _mm512_maskz_or_epi32(in, alpha2, _mm512_set1_epi32(0x00FF0000))
                                                : _mm512_and_si512(alpha2, _mm512_set1_epi32(0xFFFF)));
    share = _mm512_or_si512(shareRB, _mm512_slli_epi32(shareAG, 8));
    if constexpr (Over) keep = _mm512_xor_si512(alpha2, _mm512_set1_epi32(0x00FF00FF));
    return true;
}
template <bool Two>
WIDER __attribute__((always_inline)) inline __m512i shade16(const Quad& s, const Shading16& k, __m512i p0, __m512i p1,
                                                            __m512i p2, __m512i p3) {
    __m512i share, keep;
    shadeShown16<Two, false, false>(s, k, 0xFFFF, p0, p1, p2, p3, share, keep);
    return share;
}
// The shares blended over sixteen pixels of a premultiplied layer, as overShare does one;
// `keep`: one minus each share's opacity, on both 16-bit halves.
WIDER __attribute__((always_inline)) inline __m512i over16(__m512i was, __m512i share, __m512i keep) {
    const Split16 w = split16(was);
    const __m512i rb = mulBytes32(w.rb, keep), ag = mulBytes32(w.ag, keep);
    return _mm512_adds_epu8(_mm512_or_si512(rb, _mm512_slli_epi32(ag, 8)), share);
}

// A quad's sample positions across the sixteen lanes and their steps sixteen pixels right,
// and its shading.
struct Steps16 {
    __m512i at0, at1, at2, at3, at16_0, at16_1, at16_2, at16_3;
    Shading16 k;
    // The positions sixteen pixels on (the second level's only where it is read).
    template <bool Two>
    WIDER __attribute__((always_inline)) void right(__m512i& p0, __m512i& p1, __m512i& p2, __m512i& p3) const {
        p0 = _mm512_add_epi32(p0, at16_0);
        p1 = _mm512_add_epi32(p1, at16_1);
        if constexpr (Two) {
            p2 = _mm512_add_epi32(p2, at16_2);
            p3 = _mm512_add_epi32(p3, at16_3);
        }
    }
};
WIDER __attribute__((always_inline)) inline Steps16 steps16Of(const Quad& s, __m512i lane) {
    const Tint tint = tintOf(s);
    return {_mm512_mullo_epi32(_mm512_set1_epi32(s.atX[0]), lane), _mm512_mullo_epi32(_mm512_set1_epi32(s.atX[1]), lane),
            _mm512_mullo_epi32(_mm512_set1_epi32(s.atX[2]), lane), _mm512_mullo_epi32(_mm512_set1_epi32(s.atX[3]), lane),
            _mm512_set1_epi32(int32_t(uint32_t(s.atX[0]) * 16u)), _mm512_set1_epi32(int32_t(uint32_t(s.atX[1]) * 16u)),
            _mm512_set1_epi32(int32_t(uint32_t(s.atX[2]) * 16u)), _mm512_set1_epi32(int32_t(uint32_t(s.atX[3]) * 16u)),
            {_mm512_set1_epi32(int32_t(tint.rb)), _mm512_set1_epi32(int32_t(tint.ag)), _mm512_set1_epi16(tint.m7), tint.second}};
}

// `starts`: the sample positions at each row's first pixel, four a row (see rowStart).
template <bool Two>
WIDER void add16(const Quad& s, const int32_t* starts, const Rect& region, uint32_t* layer) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i zero = _mm512_setzero_si512();
    const int width = s.bx1 - s.bx0 + 1;
    // The edges' values in the lanes at the row's first sixteen pixels, their steps a row
    // down and sixteen pixels right.
    __m512i e0 = _mm512_add_epi32(_mm512_set1_epi32(int32_t(s.edge[0])), _mm512_mullo_epi32(lane, _mm512_set1_epi32(int32_t(s.edgeX[0]))));
    __m512i e1 = _mm512_add_epi32(_mm512_set1_epi32(int32_t(s.edge[1])), _mm512_mullo_epi32(lane, _mm512_set1_epi32(int32_t(s.edgeX[1]))));
    __m512i e2 = _mm512_add_epi32(_mm512_set1_epi32(int32_t(s.edge[2])), _mm512_mullo_epi32(lane, _mm512_set1_epi32(int32_t(s.edgeX[2]))));
    __m512i e3 = _mm512_add_epi32(_mm512_set1_epi32(int32_t(s.edge[3])), _mm512_mullo_epi32(lane, _mm512_set1_epi32(int32_t(s.edgeX[3]))));
    const __m512i down0 = _mm512_set1_epi32(int32_t(s.edgeY[0])), down1 = _mm512_set1_epi32(int32_t(s.edgeY[1]));
    const __m512i down2 = _mm512_set1_epi32(int32_t(s.edgeY[2])), down3 = _mm512_set1_epi32(int32_t(s.edgeY[3]));
    const __m512i right0 = _mm512_set1_epi32(int32_t(s.edgeX[0] * 16)), right1 = _mm512_set1_epi32(int32_t(s.edgeX[1] * 16));
    const __m512i right2 = _mm512_set1_epi32(int32_t(s.edgeX[2] * 16)), right3 = _mm512_set1_epi32(int32_t(s.edgeX[3] * 16));
    const Steps16 g = steps16Of(s, lane);
    const Shading16& k = g.k;
    uint32_t* row = &layer[size_t(s.by0 - region.y) * size_t(region.w) + size_t(s.bx0 - region.x)];
    for (int py = s.by0; py <= s.by1; ++py, row += region.w, starts += 4) {
        __m512i f0 = e0, f1 = e1, f2 = e2, f3 = e3;
        __m512i p0 = _mm512_add_epi32(_mm512_set1_epi32(starts[0]), g.at0);
        __m512i p1 = _mm512_add_epi32(_mm512_set1_epi32(starts[1]), g.at1);
        __m512i p2 = _mm512_add_epi32(_mm512_set1_epi32(starts[2]), g.at2);
        __m512i p3 = _mm512_add_epi32(_mm512_set1_epi32(starts[3]), g.at3);
        for (int x = 0; x < width; x += 16) {
            __mmask16 in = _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(width - x), lane);
            in = _mm512_mask_cmpgt_epi32_mask(in, f0, zero);
            in = _mm512_mask_cmpgt_epi32_mask(in, f1, zero);
            in = _mm512_mask_cmpgt_epi32_mask(in, f2, zero);
            in = _mm512_mask_cmpgt_epi32_mask(in, f3, zero);
            if (in) {
                const __m512i share = shade16<Two>(s, k, p0, p1, p2, p3);
                uint32_t* out = row + x;
                // Whole: a masked load or store is several times dearer, and the lanes left
                // out add nothing (the layer's spare takes those past its end).
                _mm512_storeu_si512(out, _mm512_adds_epu8(_mm512_loadu_si512(out), _mm512_maskz_mov_epi32(in, share)));
            }
            f0 = _mm512_add_epi32(f0, right0);
            f1 = _mm512_add_epi32(f1, right1);
            f2 = _mm512_add_epi32(f2, right2);
            f3 = _mm512_add_epi32(f3, right3);
            g.right<Two>(p0, p1, p2, p3);
        }
        e0 = _mm512_add_epi32(e0, down0);
        e1 = _mm512_add_epi32(e1, down1);
        e2 = _mm512_add_epi32(e2, down2);
        e3 = _mm512_add_epi32(e3, down3);
    }
}

// Each planned row's span walked sixteen lanes at a time: `shaded(out, share, keep)` with the
// lanes past the span's end sharing nothing, `out` the group's first pixel's place in a layer
// of packed pixels or of a word a channel.
template <bool Two, bool Over, typename Px, typename Shaded>
WIDER __attribute__((always_inline)) inline void eachGroup16(const Quad& s, const RowPlan* plans, size_t n,
                                                            const Rect& region, Px* layer, Shaded shaded) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Steps16 g = steps16Of(s, lane);
    const Shading16& k = g.k;
    constexpr size_t kPx = sizeof(Px) == 4 ? 1 : 4;  // a layer's elements a pixel: packed, or a word a channel
    auto rowAt = [&](const RowPlan& r) {
        return &layer[kPx * (size_t(r.py - region.y) * size_t(region.w) + size_t(s.bx0 + r.first - region.x))];
    };
    for (size_t i = 0; i < n; ++i) {
        const RowPlan& r = plans[i];
        if (i + 1 < n) {
            // The next row's pixels on their way into the cache while this one is shaded.
            const RowPlan& next = plans[i + 1];
            const char* from = reinterpret_cast<const char*>(rowAt(next));
            for (const char* at = from; at < from + size_t(next.last - next.first + 16) * kPx * sizeof(Px); at += 64)
                _mm_prefetch(at, _MM_HINT_T0);
        }
        __m512i p0 = _mm512_add_epi32(_mm512_set1_epi32(r.from[0]), g.at0);
        __m512i p1 = _mm512_add_epi32(_mm512_set1_epi32(r.from[1]), g.at1);
        __m512i p2 = _mm512_add_epi32(_mm512_set1_epi32(r.from[2]), g.at2);
        __m512i p3 = _mm512_add_epi32(_mm512_set1_epi32(r.from[3]), g.at3);
        Px* out = rowAt(r);
        for (int left = r.last - r.first + 1; left > 0; left -= 16, out += 16 * kPx) {
            __m512i share, keep;
            const __mmask16 in = _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(left), lane);  // not past the span
            if (shadeShown16<Two, Over, true>(s, k, in, p0, p1, p2, p3, share, keep)) shaded(out, share, keep);
            g.right<Two>(p0, p1, p2, p3);
        }
    }
}

// Sixteen lanes along each row's span worked out ahead (see planRows): a quad whose edges
// do not fit add16's 32 bits, as a puff of the plane's smoke at full screen. Whole loads and
// stores, as add16's: the lanes past the span's end share nothing, which leaves their bytes
// (blended: what is there times 255 is itself).
template <bool Two, bool Over>
WIDER void wide16(const Quad& s, const RowPlan* plans, size_t n, const Rect& region, uint32_t* layer) {
    eachGroup16<Two, Over>(s, plans, n, region, layer, [](uint32_t* out, __m512i share, __m512i keep) WIDER {
        const __m512i was = _mm512_loadu_si512(out);
        if constexpr (Over) _mm512_storeu_si512(out, over16(was, share, keep));
        else _mm512_storeu_si512(out, _mm512_adds_epu8(was, share));
    });
}

// Sixteen lanes along each row's span, as wide16, over a finer layer (see fineShare): the
// shares as wide16's, widened to 16 bits a channel, eight pixels a register. The lanes past the
// span share nothing, with no opacity, which leaves their texels exactly as they were.
// Eight pixels' shares (bytes) widened and blended over eight of the finer layer's pixels.
WIDER __attribute__((always_inline)) inline void fineOver8(uint16_t* out, __m256i share8) {
    const __m512i share = _mm512_cvtepu8_epi16(share8);
    // Each pixel's opacity (its fourth word) on its four words, times 257 as each share.
    const __m512i a = _mm512_shuffle_epi8(share, _mm512_set4_epi32(0x0F0E0F0E, 0x0F0E0F0E, 0x07060706, 0x07060706));
    const __m512i a257 = _mm512_or_si512(a, _mm512_slli_epi16(a, 8));
    const __m512i s257 = _mm512_or_si512(share, _mm512_slli_epi16(share, 8));
    const __m512i was = _mm512_loadu_si512(out);
    _mm512_storeu_si512(out, _mm512_adds_epu16(_mm512_sub_epi16(was, _mm512_mulhi_epu16(was, a257)), s257));
}
template <bool Two>
WIDER void fine16(const Quad& s, const RowPlan* plans, size_t n, const Rect& region, uint16_t* layer) {
    eachGroup16<Two, true>(s, plans, n, region, layer, [](uint16_t* out, __m512i share, __m512i) WIDER {
        fineOver8(out, _mm512_castsi512_si256(share));
        fineOver8(out + 32, _mm512_extracti64x4_epi64(share, 1));
    });
}

#undef WIDER
#pragma GCC diagnostic pop

}  // namespace

SparkLanes sparkLanesAvailable() {
    static const SparkLanes most = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")
                                       ? SparkLanes::sixteen
                                   : __builtin_cpu_supports("avx2") ? SparkLanes::eight
                                                                    : SparkLanes::one;
    return most;
}

#else

}  // namespace

SparkLanes sparkLanesAvailable() { return SparkLanes::one; }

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

void keepSparkRowsToShown(bool keep) { keepRowsToShown = keep; }
size_t sparkPixelsWorked() { return pixelsWorked; }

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
    l.blocks.assign(l.texels.size() * 4, 0);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const size_t at = size_t(y) * pw + size_t(x);
            uint32_t* b = &l.blocks[at * 4];
            b[0] = l.texels[at];
            b[1] = l.texels[at + 1];
            b[2] = l.texels[at + pw];
            b[3] = l.texels[at + pw + 1];
        }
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
        l.x0 = x0;
        l.x1 = x1;
        l.y0 = y0;
        l.y1 = y1;
        l.sum0 = l.diff0 = INT32_MAX;
        l.sum1 = l.diff1 = INT32_MIN;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (l.shows[size_t(y) * pw + size_t(x)]) {
                    l.sum0 = std::min(l.sum0, x + y);
                    l.sum1 = std::max(l.sum1, x + y);
                    l.diff0 = std::min(l.diff0, x - y);
                    l.diff1 = std::max(l.diff1, x - y);
                }
        l.u0 = (float(x0) - 0.5f) / float(w);
        l.u1 = (float(x1) + 0.5f) / float(w);
        l.v0 = (float(y0) - 0.5f) / float(h);
        l.v1 = (float(y1) + 0.5f) / float(h);
    }
    return l;
}

namespace {

template <bool Over>
void rasterQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, float kx, float ky,
                const Rect& region, uint32_t* layer, [[maybe_unused]] SparkLanes most, uint32_t* bound = nullptr,
                uint16_t* fine = nullptr) {
    // A spark too faint to add a level anywhere (its colour times its opacity rounds to
    // nothing even over a white, opaque texel) adds nothing; a picture of no opacity covers
    // nothing.
    const uint32_t rgba = q[0].rgba;
    const int alpha = int(rgba >> 24);
    if (Over ? alpha == 0
             : mulBytes(int(rgba & 0xFFu), alpha) == 0 && mulBytes(int(rgba >> 8 & 0xFFu), alpha) == 0 &&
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
    if (bound) {
        mixNarrow<Over>(s, region, layer, bound);
        return;
    }
#ifdef ZERKON_SPARK_WIDE
    // Eight lanes of 32 bits for the sample positions, which wrap as the pixel-at-a-time
    // way's do; a row's span is worked out in doubles, exact while the edges' values over the
    // box and a few pixels round it stay well within their 53 bits (they do for any spark; a
    // larger quad goes a pixel at a time).
    auto exact = [&] {
        constexpr int64_t kMost = int64_t(1) << 48;
        const int64_t wx = s.bx1 - s.bx0 + 8, wy = s.by1 - s.by0;
        for (int i = 0; i < 4; ++i) {
            if (s.edgeX[i] > kMost / 4096 || s.edgeX[i] < -kMost / 4096) return false;
            for (const int64_t e : {s.edge[i] - 8 * s.edgeX[i], s.edge[i] + wx * s.edgeX[i], s.edge[i] + wy * s.edgeY[i],
                                    s.edge[i] + wx * s.edgeX[i] + wy * s.edgeY[i]})
                if (e < -kMost || e > kMost) return false;
        }
        return true;
    };
    const SparkLanes lanes = std::min(most, sparkLanesAvailable());
    if (fine && lanes == SparkLanes::sixteen && linear && exact()) {
        thread_local std::vector<RowPlan> plans;
        plans.resize(size_t(s.by1 - s.by0 + 1));
        if (s.two) fine16<true>(s, plans.data(), planRows<true>(s, plans.data()), region, fine);
        else fine16<false>(s, plans.data(), planRows<false>(s, plans.data()), region, fine);
        return;
    }
    if (fine) {
        fineNarrow(s, region, fine);
        return;
    }
    if (lanes == SparkLanes::sixteen && linear && !Over) {
        // The edges' values over the box, sixteen lanes a row, held in 32 bits with room to
        // spare; and each row's first sample positions worked out beforehand.
        constexpr int64_t kMost = int64_t(1) << 30;
        constexpr int kMostRows = 128;
        const int64_t lastX = int64_t(((s.bx1 - s.bx0) | 15)), lastY = s.by1 - s.by0;
        auto fits = [&] {
            if (lastY >= kMostRows) return false;
            for (int i = 0; i < 4; ++i) {
                if (s.edgeX[i] * lastX > kMost || s.edgeX[i] * lastX < -kMost || s.edgeY[i] * lastY > kMost ||
                    s.edgeY[i] * lastY < -kMost || s.edgeX[i] * 16 > kMost || s.edgeX[i] * 16 < -kMost)
                    return false;
                for (const int64_t e : {s.edge[i], s.edge[i] + lastX * s.edgeX[i], s.edge[i] + lastY * s.edgeY[i],
                                        s.edge[i] + lastX * s.edgeX[i] + lastY * s.edgeY[i]})
                    if (e < -kMost || e > kMost) return false;
            }
            return true;
        };
        if (fits()) {
            int32_t starts[4 * kMostRows];
            if (!rowStarts(s, starts))
                for (int py = s.by0; py <= s.by1; ++py) rowStart(s, py, &starts[4 * (py - s.by0)]);
            if (s.two) add16<true>(s, starts, region, layer);
            else add16<false>(s, starts, region, layer);
            return;
        }
    }
    if (lanes >= SparkLanes::eight && linear && exact()) {
        if (lanes == SparkLanes::sixteen) {
            thread_local std::vector<RowPlan> plans;
            plans.resize(size_t(s.by1 - s.by0 + 1));
            if (s.two) wide16<true, Over>(s, plans.data(), planRows<true>(s, plans.data()), region, layer);
            else wide16<false, Over>(s, plans.data(), planRows<false>(s, plans.data()), region, layer);
            return;
        }
        if (s.two) addWide<true, Over>(s, region, layer);
        else addWide<false, Over>(s, region, layer);
        return;
    }
#endif
    if (fine) fineNarrow(s, region, fine);
    else addNarrow<Over>(s, region, layer);
}

}  // namespace

void addSparkQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, float kx, float ky,
                  const Rect& region, uint32_t* layer, SparkLanes most) {
    rasterQuad<false>(q, t, linear, levels, kx, ky, region, layer, most);
}

void blendPictureQuad(const Vertex* q, const SparkTexels& t, bool linear, float kx, float ky, const Rect& region,
                      uint32_t* layer, SparkLanes most) {
    rasterQuad<true>(q, t, linear, false, kx, ky, region, layer, most);
}

void blendPictureQuadFine(const Vertex* q, const SparkTexels& t, bool linear, float kx, float ky, const Rect& region,
                          uint16_t* layer, SparkLanes most) {
    rasterQuad<true>(q, t, linear, false, kx, ky, region, nullptr, most, nullptr, layer);
}


namespace {

inline uint32_t avg16(uint32_t a, uint32_t b) { return (a + b + 1) >> 1; }

// The layer's rows `near` and `far` (local) mixed three to one, a device row's vertical
// filtering, into `to` from the layer's first column on.
void fineRowMix(const uint16_t* fine, const Rect& half, int near, int far, uint16_t* to) {
    const uint16_t* a = &fine[4 * size_t(near) * size_t(half.w)];
    const uint16_t* b = &fine[4 * size_t(far) * size_t(half.w)];
    for (size_t i = 0; i < 4 * size_t(half.w); ++i) to[i] = uint16_t(avg16(a[i], avg16(a[i], b[i])));
}

// Device pixel x of a row from the layer's row mixed (see fineRowMix), over the frame's pixel:
// each channel the layer's colour and what lies under it times one minus its opacity (16 bits),
// rounded once.
inline void fineOverPixel(const uint16_t* mixed, const Rect& half, int x, uint32_t& px) {
    const uint16_t* v = &mixed[4 * size_t((x >> 1) - half.x)];
    const uint16_t* w = x & 1 ? v + 4 : v - 4;
    const uint32_t keep = 65535u - avg16(v[3], avg16(v[3], w[3]));
    uint32_t o = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const uint32_t f = px >> (8 * c) & 0xFFu;
        const uint32_t sum = std::min(65535u, avg16(v[c], avg16(v[c], w[c])) + ((f * 257u * keep) >> 16));
        o |= ((sum - (sum >> 8) + 128) >> 8) << (8 * c);
    }
    px = o;
}

#ifdef ZERKON_SPARK_WIDE
#define WIDE __attribute__((target("avx2")))
WIDE void fineRowMix8(const uint16_t* fine, const Rect& half, int near, int far, uint16_t* to) {
    const uint16_t* a = &fine[4 * size_t(near) * size_t(half.w)];
    const uint16_t* b = &fine[4 * size_t(far) * size_t(half.w)];
    const size_t n = 4 * size_t(half.w);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_avg_epu16(x, _mm256_avg_epu16(x, y)));
    }
    for (; i < n; ++i) to[i] = uint16_t(avg16(a[i], avg16(a[i], b[i])));
}
// Four device pixels' layer (16 bits a channel) over the frame's four, as fineOverPixel.
WIDE __attribute__((always_inline)) inline __m256i fineOver4(__m256i layer, __m128i under) {
    const __m256i f = _mm256_cvtepu8_epi16(under);
    const __m256i f257 = _mm256_or_si256(f, _mm256_slli_epi16(f, 8));
    const __m256i a = _mm256_shuffle_epi8(layer, _mm256_set_epi32(0x0F0E0F0E, 0x0F0E0F0E, 0x07060706, 0x07060706,
                                                                  0x0F0E0F0E, 0x0F0E0F0E, 0x07060706, 0x07060706));
    const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi16(-1));
    const __m256i sum = _mm256_adds_epu16(layer, _mm256_mulhi_epu16(f257, keep));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_sub_epi16(sum, _mm256_srli_epi16(sum, 8)), _mm256_set1_epi16(128)), 8);
}
// Device pixels x to x1 of a row (`row` at pixel x0), x even: eight at a time, 2m to 2m + 7
// from the mixed layer at m - 1 to m + 4; returns the first pixel left.
WIDE int fineRowOver8(const uint16_t* mixed, const Rect& half, int x, int x1, int x0, uint32_t* row) {
    for (; x + 7 <= x1; x += 8) {
        const uint16_t* at = &mixed[4 * size_t((x >> 1) - half.x)];
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 4));
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 4));
        // Where the layer holds nothing the frame stays as it is (its bytes come back unchanged).
        const __m256i any = _mm256_or_si256(_mm256_or_si256(v, l), r);
        if (_mm256_testz_si256(any, any)) continue;
        const __m256i even = _mm256_avg_epu16(v, _mm256_avg_epu16(v, l)), odd = _mm256_avg_epu16(v, _mm256_avg_epu16(v, r));
        const __m256i lo = _mm256_unpacklo_epi64(even, odd), hi = _mm256_unpackhi_epi64(even, odd);
        const __m256i first = _mm256_permute2x128_si256(lo, hi, 0x20), second = _mm256_permute2x128_si256(lo, hi, 0x31);
        __m256i* out = reinterpret_cast<__m256i*>(row + (x - x0));
        const __m256i under = _mm256_loadu_si256(out);
        const __m256i b0 = fineOver4(first, _mm256_castsi256_si128(under));
        const __m256i b1 = fineOver4(second, _mm256_extracti128_si256(under, 1));
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(b0, b1), 0xD8);
        _mm256_storeu_si256(out, _mm256_or_si256(bytes, _mm256_set1_epi32(int32_t(0xFF000000u))));
    }
    return x;
}
#undef WIDE
#endif

}  // namespace

void layFineLayerEnlarged(const uint16_t* fine, const Rect& half, const Rect& shown, uint32_t* frame,
                          [[maybe_unused]] SparkLanes most, size_t stride) {
    if (stride == 0) stride = size_t(shown.w);
    thread_local std::vector<uint16_t> mixed;
    mixed.resize(4 * size_t(half.w));
    [[maybe_unused]] const bool wide = std::min(most, sparkLanesAvailable()) >= SparkLanes::eight;
    const int x1 = shown.x + shown.w - 1;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const int n = y >> 1;
        const int near = n - half.y, far = (y & 1 ? n + 1 : n - 1) - half.y;
        uint32_t* row = &frame[size_t(y - shown.y) * stride];
        int x = shown.x;
#ifdef ZERKON_SPARK_WIDE
        if (wide) {
            fineRowMix8(fine, half, near, far, mixed.data());
            if (x & 1) fineOverPixel(mixed.data(), half, x, row[0]), ++x;
            x = fineRowOver8(mixed.data(), half, x, x1, shown.x, row);
        } else
#endif
            fineRowMix(fine, half, near, far, mixed.data());
        for (; x <= x1; ++x) fineOverPixel(mixed.data(), half, x, row[x - shown.x]);
    }
}

void mixSparkQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, bool adds, float kx, float ky,
                  const Rect& region, uint32_t* layer, uint32_t* bound) {
    if (adds) rasterQuad<false>(q, t, linear, levels, kx, ky, region, layer, SparkLanes::one, bound);
    else rasterQuad<true>(q, t, linear, levels, kx, ky, region, layer, SparkLanes::one, bound);
}

}  // namespace gfx
