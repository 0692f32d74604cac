// Upright pictures scaled on the CPU (see picture_scale.h). Each output column's pair of
// source texels and weight are worked out once a draw; a source row is stretched along into
// 16 bits a byte (a * (256 - w) + b * w, exact), and two stretched rows give an output row at
// its row weight. Four or eight pixels at a time where the processor can, the same bytes.
#include "platform/detail/picture_scale.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PICTURE_SCALE_X86 1
#endif

namespace gfx {

namespace {

// A texel coordinate's pair of texels and the second one's weight in 256ths, clamped to the
// edge: outside, both texels are the edge's (weight 0 on the first, or 256 on the second).
void scalePairOf(double s, int size, int32_t& first, int& weight) {
    const int64_t fixed = int64_t(std::floor(s * 256.0 + 0.5));
    int64_t i = fixed >> 8;
    int64_t w = fixed & 255;
    if (i < 0) {
        i = 0;
        w = 0;
    } else if (i >= size - 1) {
        i = size - 2;
        w = 256;
    }
    first = int32_t(i);
    weight = int(w);
}

// One source row stretched along: 16 bits a byte, four a texel.
void scaleStretchOne(const uint32_t* row, const int32_t* col, const uint16_t* colW, int from, int n, uint16_t* out) {
    for (int i = from; i < n; ++i) {
        const uint8_t* a = reinterpret_cast<const uint8_t*>(row + col[i]);
        const uint16_t wa = colW[size_t(i) * 8], wb = colW[size_t(i) * 8 + 4];
        for (int k = 0; k < 4; ++k) out[size_t(i) * 4 + size_t(k)] = uint16_t(a[k] * wa + a[4 + k] * wb);
    }
}

// An output row from two stretched rows at the second one's weight (0..256).
void scaleBlendOne(const uint16_t* r0, const uint16_t* r1, int wy, int from, int n, uint32_t* out) {
    const uint32_t w0 = uint32_t(256 - wy) << 8, w1 = uint32_t(wy) << 8;
    for (int i = from; i < n; ++i) {
        uint32_t px = 0;
        for (int k = 0; k < 4; ++k) {
            const uint32_t v =
                ((uint32_t(r0[size_t(i) * 4 + size_t(k)]) * w0 >> 16) + (uint32_t(r1[size_t(i) * 4 + size_t(k)]) * w1 >> 16) + 128) >> 8;
            px |= v << (8 * k);
        }
        out[i] = px;
    }
}

#ifdef PICTURE_SCALE_X86
// Two pixels at a time: every x86-64 processor has these.
int scaleStretchFour(const uint32_t* row, const int32_t* col, const uint16_t* colW, int n, uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[i])), zero);
        __m128i q = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[i + 1])), zero);
        p = _mm_mullo_epi16(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colW + size_t(i) * 8)));
        q = _mm_mullo_epi16(q, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colW + size_t(i + 1) * 8)));
        const __m128i h = _mm_add_epi16(_mm_unpacklo_epi64(p, q), _mm_unpackhi_epi64(p, q));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size_t(i) * 4), h);
    }
    return i;
}

int scaleBlendFour(const uint16_t* r0, const uint16_t* r1, int wy, int n, uint32_t* out) {
    const __m128i w0 = _mm_set1_epi16(short(uint16_t((256 - wy) << 8))), w1 = _mm_set1_epi16(short(uint16_t(wy << 8)));
    const __m128i half = _mm_set1_epi16(128);
    auto two = [&](int i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + size_t(i) * 4));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + size_t(i) * 4));
        // A weight of 256 does not fit: that row alone, as the sum would give it.
        const __m128i v = wy == 0     ? a
                          : wy == 256 ? b
                                      : _mm_add_epi16(_mm_mulhi_epu16(a, w0), _mm_mulhi_epu16(b, w1));
        return _mm_srli_epi16(_mm_add_epi16(v, half), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two(i), two(i + 2)));
    return i;
}

#define SCALE_WIDE __attribute__((target("avx2")))
// Columns k and k + 1: each one's two texels times their weights, 16 bits a byte.
SCALE_WIDE inline __m256i scaleWeighedPairs(const uint32_t* row, const int32_t* col, const uint16_t* colW, int k) {
    const __m128i ab = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[k])),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[k + 1])));
    return _mm256_mullo_epi16(_mm256_cvtepu8_epi16(ab),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colW + size_t(k) * 8)));
}

SCALE_WIDE int scaleStretchEight(const uint32_t* row, const int32_t* col, const uint16_t* colW, int n, uint16_t* out) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256i p = scaleWeighedPairs(row, col, colW, i), q = scaleWeighedPairs(row, col, colW, i + 2);
        // Lanes hold columns i, i + 2 | i + 1, i + 3: put back in order.
        const __m256i h = _mm256_add_epi16(_mm256_unpacklo_epi64(p, q), _mm256_unpackhi_epi64(p, q));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + size_t(i) * 4), _mm256_permute4x64_epi64(h, 0xD8));
    }
    return i;
}

// Pixels i to i + 3 of an output row, 16 bits a byte, rounded to whole levels.
SCALE_WIDE inline __m256i scaleFourRows(const uint16_t* r0, const uint16_t* r1, int wy, __m256i w0, __m256i w1, int i) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + size_t(i) * 4));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + size_t(i) * 4));
    const __m256i v = wy == 0     ? a
                      : wy == 256 ? b
                                  : _mm256_add_epi16(_mm256_mulhi_epu16(a, w0), _mm256_mulhi_epu16(b, w1));
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), 8);
}

SCALE_WIDE int scaleBlendEight(const uint16_t* r0, const uint16_t* r1, int wy, int n, uint32_t* out) {
    const __m256i w0 = _mm256_set1_epi16(short(uint16_t((256 - wy) << 8)));
    const __m256i w1 = _mm256_set1_epi16(short(uint16_t(wy << 8)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i packed =
            _mm256_packus_epi16(scaleFourRows(r0, r1, wy, w0, w1, i), scaleFourRows(r0, r1, wy, w0, w1, i + 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return i;
}
#undef SCALE_WIDE
#endif

}  // namespace

ScaleLanes scaleLanesAvailable() {
#ifdef PICTURE_SCALE_X86
    static const ScaleLanes most = __builtin_cpu_supports("avx2") ? ScaleLanes::eight : ScaleLanes::four;
    return most;
#else
    return ScaleLanes::one;
#endif
}

void PictureScaler::scale(const uint32_t* texels, int w, int h, size_t stride, const ScaleAxis& xs, const ScaleAxis& ys,
                          uint32_t* out, size_t outStride, ScaleLanes most) {
    columns(xs, w);
    rows(texels, h, stride, ys, 0, ys.n, out, outStride, most);
}

void PictureScaler::columns(const ScaleAxis& xs, int w) {
    n = w < 2 ? 0 : std::max(0, xs.n);
    // Grown only: a vector grown again fills its new part, each draw of another width.
    if (col.size() < size_t(n)) {
        col.resize(size_t(n));
        colW.resize(size_t(n) * 8);
        for (auto& r : stretched) r.resize(size_t(n) * 4);
    }
    for (int i = 0; i < n; ++i) {
        int wx = 0;
        scalePairOf(xs.first + double(i) * xs.step, w, col[size_t(i)], wx);
        std::fill_n(&colW[size_t(i) * 8], 4, uint16_t(256 - wx));
        std::fill_n(&colW[size_t(i) * 8 + 4], 4, uint16_t(wx));
    }
    held[0] = held[1] = -1;
}

void PictureScaler::rows(const uint32_t* texels, int h, size_t stride, const ScaleAxis& ys, int from, int to,
                         uint32_t* out, size_t outStride, ScaleLanes most) {
    if (n <= 0 || from >= to || h < 2) return;
    if (texels != heldFrom) {
        heldFrom = texels;
        held[0] = held[1] = -1;
    }
    const ScaleLanes lanes = std::min(most, scaleLanesAvailable());
    auto row = [&](int r, int keep) -> const uint16_t* {
        for (int s = 0; s < 2; ++s)
            if (held[s] == r) return stretched[s].data();
        const int s = held[0] == keep ? 1 : 0;
        const uint32_t* src = texels + size_t(r) * stride;
        uint16_t* dst = stretched[s].data();
        int done = 0;
#ifdef PICTURE_SCALE_X86
        if (lanes == ScaleLanes::eight) done = scaleStretchEight(src, col.data(), colW.data(), n, dst);
        else if (lanes == ScaleLanes::four) done = scaleStretchFour(src, col.data(), colW.data(), n, dst);
#endif
        scaleStretchOne(src, col.data(), colW.data(), done, n, dst);
        held[s] = r;
        return dst;
    };
    for (int j = from; j < to; ++j) {
        int32_t r0 = 0;
        int wy = 0;
        scalePairOf(ys.first + double(j) * ys.step, h, r0, wy);
        // A row weighed 0 or 256 reads one source row only.
        const uint16_t* a = wy == 256 ? nullptr : row(r0, wy == 0 ? -1 : r0 + 1);
        const uint16_t* b = wy == 0 ? a : row(r0 + 1, wy == 256 ? -1 : r0);
        if (!a) a = b;
        uint32_t* o = out + size_t(j - from) * outStride;
        int done = 0;
#ifdef PICTURE_SCALE_X86
        if (lanes == ScaleLanes::eight) done = scaleBlendEight(a, b, wy, n, o);
        else if (lanes == ScaleLanes::four) done = scaleBlendFour(a, b, wy, n, o);
#endif
        scaleBlendOne(a, b, wy, done, n, o);
    }
}

void PictureScaler::release() {
    col = {};
    colW = {};
    stretched[0] = {};
    stretched[1] = {};
    heldFrom = nullptr;
    held[0] = held[1] = -1;
    n = 0;
}

void halvePicture(const uint32_t* above, int w, int h, uint32_t* below) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    constexpr uint32_t kLow = 0x00FF00FFu, kHalf = 0x00020002u;  // each 16-bit half: a byte's sum of four, + 2
    for (int y = 0; y < nh; ++y) {
        const uint32_t* a = above + size_t(std::min(2 * y, h - 1)) * size_t(w);
        const uint32_t* b = above + size_t(std::min(2 * y + 1, h - 1)) * size_t(w);
        uint32_t* out = below + size_t(y) * size_t(nw);
        for (int x = 0; x < nw; ++x) {
            const int xa = std::min(2 * x, w - 1), xb = std::min(2 * x + 1, w - 1);
            const uint32_t p = a[xa], q = a[xb], r = b[xa], t = b[xb];
            const uint32_t rb = ((p & kLow) + (q & kLow) + (r & kLow) + (t & kLow) + kHalf) >> 2 & kLow;
            const uint32_t ag =
                ((p >> 8 & kLow) + (q >> 8 & kLow) + (r >> 8 & kLow) + (t >> 8 & kLow) + kHalf) >> 2 & kLow;
            out[x] = rb | ag << 8;
        }
    }
}

void veilPixels(uint32_t* px, size_t n, uint32_t colour) {
    const uint32_t a = colour >> 24, keep = 255 - a;
    // The driver's product of two bytes: t = x y, (t + 128 + t / 256) / 256, rounded down.
    auto mul = [](uint32_t x, uint32_t y) {
        const uint32_t t = x * y;
        return (t + 128 + (t >> 8)) >> 8;
    };
    uint32_t share[4];  // the colour's part of each byte, the same for every pixel
    for (int k = 0; k < 4; ++k) share[k] = mul(k == 3 ? a : colour >> (8 * k) & 0xFFu, a);
    size_t i = 0;
#if defined(__x86_64__) || defined(__i386__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), keeps = _mm_set1_epi16(int16_t(keep));
    const __m128i shares = _mm_setr_epi16(int16_t(share[0]), int16_t(share[1]), int16_t(share[2]), int16_t(share[3]),
                                          int16_t(share[0]), int16_t(share[1]), int16_t(share[2]), int16_t(share[3]));
    // Each product at most 255 x 255, with what is added to it still under 65536.
    auto two = [&](__m128i d) {
        const __m128i t = _mm_mullo_epi16(d, keeps);
        const __m128i m = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, round), _mm_srli_epi16(t, 8)), 8);
        return _mm_adds_epu16(m, shares);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        const __m128i lo = two(_mm_unpacklo_epi8(d, zero)), hi = two(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));  // held to 255
    }
#endif
    for (; i < n; ++i) {
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) out |= std::min(255u, mul(px[i] >> (8 * k) & 0xFFu, keep) + share[k]) << (8 * k);
        px[i] = out;
    }
}

}  // namespace gfx
