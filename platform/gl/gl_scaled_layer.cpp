// Scaled layers: a large upright opaque picture scaled or off the pixel grid (the story's
// panning and zooming backgrounds) with translucent pictures over it in the same row (the bags
// over the cave), scaled and blended here, on the CPU, into a layer that goes to the frame as
// one unscaled upright copy. A software rasteriser samples each pixel of such filtered draws
// at some 3 ns (a filtered picture blended over another takes its tiles off the driver's
// cheap path); an upright scale is separable (picture_scale.h), and the driver copies the
// layer on its cheap path. What the draws read of the pictures' textures is read back and
// kept while they are drawn so (with texels to spare round it, read again only as a pan or a
// zoom leaves it), so each pixel comes from the very texels the driver would filter. A plain
// colour over the whole layer later in the frame (a fade from or to black) blends into it
// here too, byte for byte as the driver blends it, but where draws lie between the two.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/detail/occlusion.h"
#include "platform/detail/picture_scale.h"
#include "platform/detail/populated_buffer.h"
#include "platform/detail/spark_raster.h"
#include "platform/gl/gl_shared.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace gfx::gl {

namespace {

constexpr long kLeastScaledArea = 128 * 1024;  // target pixels the row's first picture must cover
constexpr long kLeastBlendedArea = 32 * 1024;  // and the translucent pictures blended in over it
constexpr unsigned kScaledIdleFrames = 60;    // kept texels and the layer go after this long unused
constexpr size_t kMostKeptBytes = 24u << 20;  // texels kept at once: two full-screen pictures and more
constexpr size_t kMostFirstReads = 3u << 20;  // texels read back for the first time in a frame
constexpr int kScaledBandRows = 32;           // rows made and sent at a time
constexpr int kScaledLayerStep = 64;

// What of a picture's texture the CPU keeps: the rectangle of its level 0 the draws read, and
// some texels round it, so that a pan or a zoom reads the texture again only now and then.
struct KeptPicture {
    // The rectangle's, row by row, 0xAARRGGBB: a screenful's pages brought in at once.
    std::vector<uint32_t, PopulatedAllocator<uint32_t>> texels;
    int x = 0, y = 0, w = 0, h = 0;  // the rectangle (w 0: none yet)
    int texW = 0, texH = 0;          // the whole texture
    unsigned lastFrame = 0;
};
std::unordered_map<GLuint, KeptPicture> keptPictures;
size_t keptPictureBytes = 0;

// Texels read back this frame of pictures none of which were kept (see drawScaledLayer).
size_t firstReadBytes = 0;
unsigned firstReadFrame = 0;

GrowingTexture scaledLayer;
std::vector<uint32_t> layerBand, overRows;  // the layer's band being made; a translucent picture's rows

// An upright quad of the row: the target pixels it covers (inside the clip) and where each of
// their columns and rows samples its texture.
struct ScaledQuad {
    Rect px;
    ScaleAxis xs, ys;
    KeptPicture* texels;
    GLuint texture;
    int blend;
    uint8_t alpha;  // its colour's opacity (white)
    PictureScaler* scaler;
};
std::vector<ScaledQuad> rowQuads;
// What of the pictures over the layer's lies outside it, for the driver.
std::vector<DeferredDraw> leftDraws;
std::vector<Vertex> leftVerts;
std::vector<Rect> passed;  // where the draws going whole to the driver reach
std::vector<size_t> passedAt;  // and which they are
std::vector<PictureScaler> quadScalers;
// Where draws between the layer and a veil over it lie on the layer: the veil is left to the
// driver there. Kept apart from one another, so that no pixel is veiled twice.
std::vector<Rect> veilHoles, holesBefore;
constexpr size_t kMostVeilHoles = 16;
constexpr size_t kMostVeilLookAhead = 64;  // draws looked through for a veil after the layer

// Whether the texture is a picture's own (never a shared page, nor a layer's).
bool ownPicture(GLuint tex) {
    return std::any_of(ownTextures.begin(), ownTextures.end(), [&](const TImageData* img) {
        return img->texture == tex && img->textureGeneration == contextGeneration;
    });
}

// Whether the texture holds pictures, its own or shared page (never a layer's): what the
// layer may read back. A page's kept texels go whenever a picture is put on it.
bool pictureTexture(GLuint tex) {
    return ownPicture(tex) || std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return p.texture == tex; });
}

// A picture texture whose texels may be kept (none read yet).
KeptPicture* keptPictureOf(GLuint tex) {
    auto it = keptPictures.find(tex);
    if (it != keptPictures.end()) {
        it->second.lastFrame = frameNumber;
        return &it->second;
    }
    int w = 0, h = 0;
    auto s = sampling.find(tex);
    if (!pictureTexture(tex) || s == sampling.end() || s->second.alphaOnly || !textureSize(tex, w, h) || w < 2 || h < 2) return nullptr;
    KeptPicture k;
    k.texW = w;
    k.texH = h;
    k.lastFrame = frameNumber;
    return &keptPictures.emplace(tex, std::move(k)).first->second;
}

// Texels kept round what a draw reads, on each side.
constexpr int kKeptSpare = 64;

// The rectangle to read to hold `need` (texels of the texture), with spare texels round it;
// empty when the kept one holds it already.
Rect toKeep(const KeptPicture& k, Rect need) {
    if (need.x >= k.x && need.y >= k.y && need.x + need.w <= k.x + k.w && need.y + need.h <= k.y + k.h) return Rect{};
    const Rect r{0, 0, k.texW, k.texH};
    if (!readsTextureRects()) return r;
    return meetRect(Rect{need.x - kKeptSpare, need.y - kKeptSpare, need.w + 2 * kKeptSpare, need.h + 2 * kKeptSpare}, r);
}

// The kept rectangle made `r` (toKeep's), read anew; nothing to do when r is empty. False
// when that would keep too much.
bool keepTexels(GLuint tex, KeptPicture& k, const Rect& r) {
    if (r.w <= 0 || r.h <= 0) return true;
    // The buffer is kept as a pan reads again, only ever grown: one made anew every read
    // faulted its pages in again each time. It counts at what it holds, not what it uses.
    const size_t count = size_t(r.w) * size_t(r.h), bytes = count * 4, had = k.texels.capacity() * 4;
    const size_t after = std::max(bytes, had);
    if (keptPictureBytes - had + after > kMostKeptBytes) return false;
    if (count > k.texels.capacity()) k.texels = {};
    k.texels.resize(count);
    if (readsTextureRects()) {
        readTextureRect(tex, r, k.texels.data());
    } else {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, tex);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, k.texels.data());
    }
    keptPictureBytes = keptPictureBytes - had + k.texels.capacity() * 4;
    k.x = r.x;
    k.y = r.y;
    k.w = r.w;
    k.h = r.h;
    return true;
}

// The texels one axis of a draw reads (along a texture `size` texels long), and one to spare.
void axisReads(const ScaleAxis& a, int size, int& lo, int& hi) {
    const double s0 = a.first, s1 = a.first + double(a.n - 1) * a.step;
    lo = std::clamp(int(std::floor(std::min(s0, s1))) - 1, 0, size - 1);
    hi = std::clamp(int(std::floor(std::max(s0, s1))) + 2, 0, size - 1);
}

}  // namespace

// Where an edge at device coordinate e falls between pixel centres: the first pixel whose
// centre lies past it. The driver snaps vertices to 256ths of a pixel; an edge so near a step
// of the snapping that float rounding may take it either way is unsure. An edge snapped onto
// a centre: along a row the rasteriser gives the pixel to the quad on its right (a left edge
// takes it, a right one leaves it); across rows which side takes it depends on which way up
// the target lies, unsure too. False when unsure: `first` is then the pixel either way.
bool edgeBetweenCentres(double e, bool along, int& first) {
    const double t = (e - 0.5) * 256;
    const double f = t - std::floor(t);
    const long snapped = std::lround(t);
    const long off = ((snapped % 256) + 256) % 256;
    if (std::fabs(f - 0.5) < 1.0 / 16 && (off <= 1 || off >= 255)) {
        first = int(std::lround(double(snapped) / 256));
        return false;
    }
    if (std::fabs(f - 0.5) < 1.0 / 16) {  // either way past the same centre
        first = int((snapped - off) / 256 + 1);
        return true;
    }
    if (off == 0) {
        first = int(snapped / 256);
        return along;
    }
    first = int((snapped - off) / 256 + 1);
    return true;
}

bool uprightOneColourQuad(const Vertex* q) {
    if (q[0].y != q[1].y || q[1].x != q[2].x || q[2].y != q[5].y || q[5].x != q[0].x) return false;
    if (q[3].x != q[0].x || q[3].y != q[0].y || q[4].x != q[2].x || q[4].y != q[2].y) return false;
    if (q[0].v != q[1].v || q[1].u != q[2].u || q[2].v != q[5].v || q[5].u != q[0].u) return false;
    for (int i = 1; i < 6; ++i)
        if (q[i].rgba != q[0].rgba) return false;
    return true;
}

namespace {

// The quad as an upright one of one colour whose texture coordinates follow its edges; false
// for any other. An edge the rasteriser may take either way fails it too, unless `sure`: the
// pixels it may leave are then left out.
bool scaledQuadOf(const Vertex* q, KeptPicture& t, float kx, float ky, const Rect& clip, bool sure,
                  ScaledQuad& out) {
    if (!uprightOneColourQuad(q)) return false;
    const double x0 = double(q[0].x) * kx, x1 = double(q[1].x) * kx, y0 = double(q[0].y) * ky, y1 = double(q[5].y) * ky;
    if (x0 == x1 || y0 == y1) return false;
    int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
    // An edge outside the clip decides nothing.
    auto side = [sure](double e, int lo, int hi, bool along, bool low, int& first) {
        if (e < lo - 1 || e > hi + 1) {
            first = e < lo ? lo - 1 : hi + 1;
            return true;
        }
        if (edgeBetweenCentres(e, along, first)) return true;
        if (low) ++first;  // the unsure pixel left out
        return sure;
    };
    if (!side(std::min(x0, x1), clip.x, clip.x + clip.w, true, true, px0) ||
        !side(std::max(x0, x1), clip.x, clip.x + clip.w, true, false, px1) ||
        !side(std::min(y0, y1), clip.y, clip.y + clip.h, false, true, py0) ||
        !side(std::max(y0, y1), clip.y, clip.y + clip.h, false, false, py1))
        return false;
    out.px = meetRect(Rect{px0, py0, px1 - px0, py1 - py0}, clip);
    // Texel coordinates at each covered pixel's centre.
    const double du = (double(q[1].u) - q[0].u) * t.texW / (x1 - x0), dv = (double(q[5].v) - q[0].v) * t.texH / (y1 - y0);
    out.xs = ScaleAxis{double(q[0].u) * t.texW + (out.px.x + 0.5 - x0) * du - 0.5, du, out.px.w};
    out.ys = ScaleAxis{double(q[0].v) * t.texH + (out.px.y + 0.5 - y0) * dv - 0.5, dv, out.px.h};
    out.texels = &t;
    out.alpha = uint8_t(q[0].rgba >> 24);
    return true;
}

// The pixels the rectangles cover together (each counted once).
constexpr size_t kMostFillingQuads = 256;
std::vector<Rect> filling;
long unionArea(const std::vector<Rect>& rects) {
    static std::vector<int> xs;
    static std::vector<std::pair<int, int>> spans;
    xs.clear();
    for (const Rect& r : rects) {
        xs.push_back(r.x);
        xs.push_back(r.x + r.w);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    long area = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        spans.clear();
        for (const Rect& r : rects)
            if (r.x <= xs[i] && r.x + r.w >= xs[i + 1] && r.h > 0) spans.push_back({r.y, r.y + r.h});
        std::sort(spans.begin(), spans.end());
        long covered = 0;
        int end = INT32_MIN;
        for (const auto& [y0, y1] : spans) {
            if (y1 <= end) continue;
            covered += y1 - std::max(y0, end);
            end = y1;
        }
        area += covered * (xs[i + 1] - xs[i]);
    }
    return area;
}

bool whiteVertex(const Vertex& v) { return (v.rgba & 0x00FFFFFFu) == 0x00FFFFFFu; }

// The draw's quads appended, with its blend; false (some may be appended) when one is not
// upright, or its texels cannot be kept, or it is tinted.
bool scaledQuadsOf(const DeferredDraw& d, const std::vector<Vertex>& verts, float kx, float ky, int blend,
                   bool sure = false) {
    if (!d.texture || !d.linear || d.count == 0 || d.count % 6 != 0 || !whiteVertex(verts[d.first])) return false;
    if (d.blend != SOLIDBLEND && d.blend != ALPHABLEND) return false;
    if (auto s = sampling.find(d.texture); s != sampling.end() && s->second.mipmapped && readsLevels(d, verts))
        return false;
    KeptPicture* t = keptPictureOf(d.texture);
    if (!t) return false;
    for (unsigned i = d.first; i < d.first + d.count; i += 6) {
        ScaledQuad q;
        if (!scaledQuadOf(&verts[i], *t, kx, ky, applied.clip, sure, q)) return false;
        q.blend = blend;
        q.texture = d.texture;
        if (q.px.w > 0 && q.px.h > 0) rowQuads.push_back(q);
    }
    return true;
}

// A translucent picture's row over the layer's: each byte src * a + dst * (1 - a), a the
// texel's opacity times the colour's, rounded as the driver's blending rounds.
void blendScaledRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
    const __m128i colourA = _mm_set1_epi16(alpha);
    auto div255 = [&](__m128i t) {
        t = _mm_add_epi16(t, round);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    auto two = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        if (alpha != 255) a = div255(_mm_mullo_epi16(a, colourA));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(ones, a)));
        return div255(t);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    auto div = [](uint32_t t) { return (t + 128 + ((t + 128) >> 8)) >> 8; };
    for (; i < n; ++i) {
        uint32_t a = src[i] >> 24;
        if (alpha != 255) a = div(a * alpha);
        uint32_t px = 0;
        for (int k = 0; k < 32; k += 8)
            px |= div(((src[i] >> k) & 0xFFu) * a + ((dst[i] >> k) & 0xFFu) * (255 - a)) << k;
        dst[i] = px;
    }
}

// A plain colour blended over every pixel of `region`: one upright quad of one colour, no
// texture, alpha blended, translucent.
bool veilOver(const DeferredDraw& d, const std::vector<Vertex>& verts, float kx, float ky, const Rect& region) {
    if (d.texture || d.blend != ALPHABLEND || d.count != 6 || d.fade) return false;
    const Vertex* q = &verts[d.first];
    const unsigned alpha = q[0].rgba >> 24;
    if (alpha == 0 || alpha == 255 || !uprightOneColourQuad(q) || !clipsQuad(q)) return false;
    const double x0 = std::min(q[0].x, q[1].x) * double(kx), x1 = std::max(q[0].x, q[1].x) * double(kx);
    const double y0 = std::min(q[0].y, q[5].y) * double(ky), y1 = std::max(q[0].y, q[5].y) * double(ky);
    // The pixels whose centres it covers, each edge sure of its side.
    int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
    if (!edgeBetweenCentres(x0, true, px0) || !edgeBetweenCentres(x1, true, px1) ||
        !edgeBetweenCentres(y0, false, py0) || !edgeBetweenCentres(y1, false, py1))
        return false;
    return px0 <= region.x && py0 <= region.y && px1 >= region.x + region.w && py1 >= region.y + region.h;
}

// The veil found after the layer (draws[v]) over `region`, what lies between them `veilHoles`:
// the veil's parts the driver still draws (round the layer, and over the holes) in veilCut.
void cutVeil(const DeferredDraw& veil, const std::vector<Vertex>& verts, float kx, float ky, const Rect* outside,
             size_t outsideCount) {
    veilCut.verts.clear();
    const Vertex* q = &verts[veil.first];
    for (size_t i = 0; i < outsideCount; ++i)
        if (outside[i].w > 0 && outside[i].h > 0) clipQuad(q, outside[i], kx, ky, veilCut.verts);
    for (const Rect& h : veilHoles) clipQuad(q, h, kx, ky, veilCut.verts);
    veilCut.left = veil;
    veilCut.left.first = 0;
    veilCut.left.count = unsigned(veilCut.verts.size());
    veilCut.draw = &veil;
}

// Where the turned pictures drawn right after a row reach over its opaque pictures, summed:
// what of them may be blended into a layer of the row's.
long turnedOverArea(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const DeferredDraw* over,
                    size_t overN, float kx, float ky) {
    Rect opaque{0, 0, 0, 0};
    for (size_t k = 0; k < n; ++k)
        if (draws[k].opaque && !draws[k].fade) opaque = joinRect(opaque, meetRect(reach(draws[k], verts, kx, ky), applied.clip));
    long area = 0;
    for (size_t t = 0; t < overN && opaque.w > 0; ++t)
        if (const Rect r = meetRect(reach(over[t], verts, kx, ky), opaque); r.w > 0 && r.h > 0) area += long(r.w) * r.h;
    return area;
}

}  // namespace

VeilCut veilCut;

bool scaledDraw(const DeferredDraw& d) {
    return filteredShortcuts && d.linear && d.texture && (d.blend == SOLIDBLEND || d.blend == ALPHABLEND);
}

size_t drawScaledLayer(const DeferredDraw* draws, size_t n, size_t all, const std::vector<Vertex>& verts,
                       const DeferredDraw* over, size_t overN, const DeferredDraw* smoke, size_t smokeN) {
    if (!filteredShortcuts || !programs.usable() || n == 0) return 0;
    const DeferredDraw& base = draws[0];
    // A faded picture is left to the driver: it filters it on its cheap path (the copy
    // program, the opacity the blend's constant), as cheaply as this layer would be made.
    if (!base.opaque || base.fade) return 0;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    // Too small a picture is not worth its texels kept: told by where its draws reach.
    long reaches = 0;
    Rect under{0, 0, 0, 0};
    size_t k = 0;
    for (; k < n && draws[k].texture == base.texture; ++k) {
        const Rect r = meetRect(reach(draws[k], verts, kx, ky), applied.clip);
        reaches += long(r.w) * r.h;
        under = joinRect(under, r);
    }
    if (reaches < kLeastScaledArea) {
        // A panorama's strip at the frame's edge may begin a layer with those beside it.
        for (size_t j = k; j < n; ++j) {
            const DeferredDraw& d = draws[j];
            if (d.blend != SOLIDBLEND || !d.opaque || d.fade) continue;
            const Rect r = meetRect(reach(d, verts, kx, ky), applied.clip);
            reaches += long(r.w) * r.h;
            under = joinRect(under, r);
        }
        if (reaches < kLeastScaledArea) return 0;
    }
    // Alone, such a picture is filtered on the driver's cheap path about as cheaply as here; a
    // filtered picture blended over it takes the driver's tiles it touches, and all in them,
    // off that path (the bags over the cave, the next scene fading in over it, the fronds of a
    // turned row after it). So the layer is made only where a large one over it can be blended
    // in here too.
    bool blendedOver = false;
    for (; k < n && !blendedOver; ++k) {
        const DeferredDraw& d = draws[k];
        const Rect r = meetRect(reach(d, verts, kx, ky), under);
        blendedOver = d.blend == ALPHABLEND && !d.opaque && r.w > 0 && r.h > 0 && pictureTexture(d.texture);
    }
    const long turnedArea = turnedOverArea(draws, n, verts, over, overN, kx, ky);
    if (!blendedOver && turnedArea < kLeastBlendedArea) return 0;
    rowQuads.clear();
    // The picture under the rest: its draws (pieces cut round what hides them) must fill one
    // rectangle, which the layer is.
    size_t taken = 0;
    for (; taken < n; ++taken) {
        const DeferredDraw& d = draws[taken];
        if (d.texture != base.texture || !d.opaque || d.fade) break;
        if (!scaledQuadsOf(d, verts, kx, ky, SOLIDBLEND, true)) return 0;
    }
    Rect region{0, 0, 0, 0};
    long area = 0;
    for (const ScaledQuad& q : rowQuads) {
        region = joinRect(region, q.px);
        area += long(q.px.w) * q.px.h;
    }
    if (region.w <= 0 || region.w > maxTextureSize || region.h > maxTextureSize) return 0;
    // Opaque pictures after the first that fill out a larger rectangle with it go into the layer
    // too: a panorama's strips side by side over the same rows, each scaled here rather than
    // the driver filtering all but the first beside the layer. Under a veil over all (a fade
    // from or to black) every pixel is drawn again each frame, so the bars above and below
    // the scene go in too, and the veil blends into them here; without one they stay the
    // driver's, drawn again only where they change.
    {
        bool veiled = false;
        for (size_t v = n; !veilCut.draw && v < all && v < n + kMostVeilLookAhead && !veiled; ++v)
            veiled = veilOver(draws[v], verts, kx, ky, applied.clip);
        const size_t had = rowQuads.size();
        const Rect base = region;
        auto beside = [&base](const ScaledQuad& q) { return q.px.y == base.y && q.px.h == base.h; };
        for (size_t k = taken; k < n; ++k) {
            const size_t before = rowQuads.size();
            const DeferredDraw& d = draws[k];
            bool joins = d.blend == SOLIDBLEND && (veiled || (d.opaque && !d.fade)) &&
                         scaledQuadsOf(d, verts, kx, ky, SOLIDBLEND);
            for (size_t q = before; joins && !veiled && q < rowQuads.size(); ++q) joins = beside(rowQuads[q]);
            if (!joins) rowQuads.resize(before);
        }
        // They must fill all they add whole: what hides the first picture's pieces is seen to
        // below, as ever.
        if (rowQuads.size() > had && rowQuads.size() - had < kMostFillingQuads) {
            filling.assign(1, region);
            Rect grown = region;
            for (size_t q = had; q < rowQuads.size(); ++q) {
                filling.push_back(rowQuads[q].px);
                grown = joinRect(grown, rowQuads[q].px);
            }
            if (grown.w <= maxTextureSize && grown.h <= maxTextureSize && unionArea(filling) == long(grown.w) * grown.h) {
                // What lies beside it counts towards the layer's size.
                for (size_t q = had; q < rowQuads.size(); ++q)
                    if (beside(rowQuads[q])) area += long(rowQuads[q].px.w) * rowQuads[q].px.h;
                region = grown;
            }
        }
        rowQuads.resize(had);
    }
    if (area < kLeastScaledArea) return 0;
    // The pictures over it: what of them lies on it goes into the layer, the rest (cut at the
    // layer's edges) to the driver after it, in their order. A faded opaque picture blends in
    // at its opacity, as the driver's blend with that constant does. A draw that cannot be
    // made here (an edge the rasteriser may take either way) goes whole to the driver after
    // the layer, and so does every later one reaching where it does.
    leftDraws.clear();
    leftVerts.clear();
    passed.clear();
    passedAt.clear();
    filling.clear();
    const Rect& clip = applied.clip;
    const Rect outside[] = {Rect{clip.x, clip.y, clip.w, region.y - clip.y},
                            Rect{clip.x, region.y + region.h, clip.w, clip.y + clip.h - region.y - region.h},
                            Rect{clip.x, region.y, region.x - clip.x, region.h},
                            Rect{region.x + region.w, region.y, clip.x + clip.w - region.x - region.w, region.h}};
    auto toDriver = [&](const DeferredDraw& d, unsigned first, unsigned count) {
        DeferredDraw left = d;
        left.first = unsigned(leftVerts.size());
        left.count = count;
        leftVerts.insert(leftVerts.end(), verts.begin() + first, verts.begin() + first + count);
        leftDraws.push_back(left);
    };
    // The draw's parts cut outside the layer since `hadLeft`, for the driver.
    auto leftSince = [&](const DeferredDraw& d, size_t hadLeft) {
        if (leftVerts.size() == hadLeft) return;
        DeferredDraw left = d;
        left.first = unsigned(hadLeft);
        left.count = unsigned(leftVerts.size() - hadLeft);
        leftDraws.push_back(left);
    };
    // What of the picture under them lies outside the layer (a row or column at an edge the
    // rasteriser may take either way) goes first.
    for (size_t k = 0; k < taken; ++k) {
        const size_t hadLeft = leftVerts.size();
        for (unsigned i = draws[k].first; i < draws[k].first + draws[k].count; i += 6)
            for (const Rect& part : outside)
                if (part.w > 0 && part.h > 0 && clipQuad(&verts[i], part, kx, ky, leftVerts) < 0) return 0;
        leftSince(draws[k], hadLeft);
    }
    for (; taken < n; ++taken) {
        const DeferredDraw& d = draws[taken];
        const size_t had = rowQuads.size(), hadLeft = leftVerts.size();
        bool fits = scaledQuadsOf(d, verts, kx, ky, d.blend);
        for (unsigned i = d.first; fits && i < d.first + d.count; i += 6)
            for (const Rect& part : outside)
                if (part.w > 0 && part.h > 0 && clipQuad(&verts[i], part, kx, ky, leftVerts) < 0) fits = false;
        for (size_t i = had; fits && i < rowQuads.size(); ++i)
            for (const Rect& p : passed)
                if (meetRect(p, rowQuads[i].px).w > 0 && meetRect(p, rowQuads[i].px).h > 0) fits = false;
        if (!fits) {
            rowQuads.resize(had);
            leftVerts.resize(hadLeft);
            toDriver(d, d.first, d.count);
            passed.push_back(meetRect(reach(d, verts, kx, ky), clip));
            passedAt.push_back(taken);
            // What it hides of the layer needs no layer there.
            if (Rect c; coverOf(d, verts, kx, ky, clip, c)) filling.push_back(meetRect(c, region));
            continue;
        }
        // Each quad's part on the layer.
        size_t onLayer = had;
        for (size_t i = had; i < rowQuads.size(); ++i) {
            ScaledQuad q = rowQuads[i];
            const Rect on = meetRect(q.px, region);
            if (on.w <= 0 || on.h <= 0) continue;
            q.xs = ScaleAxis{q.xs.first + (on.x - q.px.x) * q.xs.step, q.xs.step, on.w};
            q.ys = ScaleAxis{q.ys.first + (on.y - q.px.y) * q.ys.step, q.ys.step, on.h};
            q.px = on;
            rowQuads[onLayer++] = q;
        }
        rowQuads.resize(onLayer);
        leftSince(d, hadLeft);
    }
    // Every pixel of the layer comes from a picture replacing what is under it: the one under
    // the rest, or the opaque pieces over it where those hid it (made here, or by the driver
    // after the layer).
    for (const ScaledQuad& q : rowQuads)
        if (q.blend == SOLIDBLEND) filling.push_back(q.px);
    if (filling.size() > kMostFillingQuads || unionArea(filling) != long(region.w) * region.h) return 0;
    long blended = 0;
    for (const ScaledQuad& q : rowQuads)
        if (q.blend == ALPHABLEND) blended += long(q.px.w) * q.px.h;
    if (blended + turnedArea < kLeastBlendedArea) return 0;
    // A veil over the whole layer later on (the scene fading from or to black): what lies
    // between them (captions, draws left to the driver) keeps the driver's veil over it.
    const DeferredDraw* veil = nullptr;
    if (!veilCut.draw) {
        veilHoles.clear();
        // Where each quad of the draw reaches on the layer (a picture's pieces lie apart: the
        // bars' soft edges along the layer's top and bottom), or the whole draw where that
        // makes too many holes.
        auto holesOf = [&](const DeferredDraw& d) {
            holesBefore = veilHoles;
            for (unsigned i = d.first; d.count % 6 == 0 && i < d.first + d.count; i += 6) {
                DeferredDraw quad = d;
                quad.first = i;
                quad.count = 6;
                if (const Rect m = meetRect(reach(quad, verts, kx, ky), region); m.w > 0 && m.h > 0)
                    veilHoles.push_back(m);
                if (veilHoles.size() > 4 * kMostVeilHoles) veilHoles = coverRects(veilHoles, veilHoles.size());
                if (veilHoles.size() > 4 * kMostVeilHoles) break;
            }
            veilHoles = coverRects(veilHoles, veilHoles.size());
            if (veilHoles.size() <= kMostVeilHoles && d.count % 6 == 0) return;
            veilHoles = holesBefore;
            if (const Rect m = meetRect(reach(d, verts, kx, ky), region); m.w > 0 && m.h > 0) veilHoles.push_back(m);
            veilHoles = coverRects(veilHoles, veilHoles.size());
        };
        for (size_t at : passedAt) holesOf(draws[at]);
        long holeArea = 0;
        for (size_t v = taken; v < all && v < taken + kMostVeilLookAhead && veilHoles.size() <= kMostVeilHoles; ++v) {
            if (veilOver(draws[v], verts, kx, ky, region)) {
                veil = &draws[v];
                break;
            }
            holesOf(draws[v]);
        }
        for (const Rect& h : veilHoles) holeArea += long(h.w) * h.h;
        if (veilHoles.size() > kMostVeilHoles || holeArea * 2 > long(region.w) * region.h) veil = nullptr;
    }
    // What each picture's draws read of its texture, kept; each quad's axes then count from the
    // kept rectangle's corner. A picture read for the first time may read slowly (some 2 ms a
    // MiB here, its texture's pages gone cold since it was sent up), and the first frame of a
    // scene drawn through the layer would read all of them: a frame reads so much of those
    // and no more, the driver drawing it the while, for a frame or two. Reading again what a
    // pan moves on to is not held back.
    if (firstReadFrame != frameNumber) {
        firstReadFrame = frameNumber;
        firstReadBytes = 0;
    }
    bool waiting = false;
    for (size_t i = 0; i < rowQuads.size(); ++i) {
        KeptPicture& t = *rowQuads[i].texels;
        if (std::any_of(rowQuads.begin(), rowQuads.begin() + long(i), [&](const ScaledQuad& o) { return o.texels == &t; }))
            continue;
        Rect need{0, 0, 0, 0};
        for (const ScaledQuad& q : rowQuads) {
            if (q.texels != &t) continue;
            int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            axisReads(q.xs, t.texW, x0, x1);
            axisReads(q.ys, t.texH, y0, y1);
            need = joinRect(need, Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        }
        const Rect r = toKeep(t, need);
        const size_t bytes = t.w > 0 ? 0 : size_t(std::max(r.w, 0)) * size_t(std::max(r.h, 0)) * 4;
        if (bytes > 0 && firstReadBytes > 0 && firstReadBytes + bytes > kMostFirstReads) {
            waiting = true;
            continue;
        }
        if (!keepTexels(rowQuads[i].texture, t, r)) return 0;
        firstReadBytes += bytes;
    }
    // The layer's texture, made anew, is as dear as a read of its size.
    if (!scaledLayer.holds(region.w, region.h)) {
        const size_t bytes = size_t(region.w) * size_t(region.h) * 4;
        if (firstReadBytes > 0 && firstReadBytes + bytes > kMostFirstReads) waiting = true;
    }
    if (waiting) return 0;
    if (quadScalers.size() < rowQuads.size()) quadScalers.resize(rowQuads.size());
    for (size_t i = 0; i < rowQuads.size(); ++i) {
        ScaledQuad& q = rowQuads[i];
        q.scaler = &quadScalers[i];
        q.xs.first -= q.texels->x;
        q.ys.first -= q.texels->y;
        quadScalers[i].columns(q.xs, q.texels->w);
    }
    // The turned pictures drawn next, blended into its bands where they may be.
    const bool turnedOver = takeTurnedOver(over, overN, verts, region, passed);
    // And the puffs after them, where nothing lies between.
    const bool smokeOver = (overN == 0 || turnedOver) && takeSmokeOver(smoke, smokeN, verts, region, passed);
    scaledLayer.fit(region.w, region.h, kScaledLayerStep);
    if (layerBand.size() < size_t(region.w) * kScaledBandRows + kSparkLayerSpare)
        layerBand.resize(size_t(region.w) * kScaledBandRows + kSparkLayerSpare);
    glBindTexture(GL_TEXTURE_2D, scaledLayer.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int y = region.y; y < region.y + region.h; y += kScaledBandRows) {
        const int rows = std::min(kScaledBandRows, region.y + region.h - y);
        for (const ScaledQuad& q : rowQuads) {
            const int from = std::max(y, q.px.y), to = std::min(y + rows, q.px.y + q.px.h);
            if (from >= to) continue;
            const KeptPicture& t = *q.texels;
            uint32_t* at = &layerBand[size_t(from - y) * size_t(region.w) + size_t(q.px.x - region.x)];
            if (q.blend == SOLIDBLEND) {
                q.scaler->rows(t.texels.data(), t.h, size_t(t.w), q.ys, from - q.px.y, to - q.px.y, at, size_t(region.w));
                continue;
            }
            if (overRows.size() < size_t(q.px.w) * size_t(to - from)) overRows.resize(size_t(q.px.w) * size_t(to - from));
            q.scaler->rows(t.texels.data(), t.h, size_t(t.w), q.ys, from - q.px.y, to - q.px.y, overRows.data(), size_t(q.px.w));
            for (int r = 0; r < to - from; ++r)
                blendScaledRow(&overRows[size_t(r) * size_t(q.px.w)], at + size_t(r) * size_t(region.w), q.px.w, q.alpha);
        }
        // The turned pictures lie under the veil.
        if (turnedOver) blendTurnedOver(Rect{region.x, y, region.w, rows}, layerBand.data());
        if (smokeOver) blendSmokeOver(Rect{region.x, y, region.w, rows}, layerBand.data());
        if (veil) {
            const Vertex& c = verts[veil->first];
            // The vertex's bytes R, G, B, A as the layer's 0xAARRGGBB.
            const uint32_t colour = (c.rgba & 0xFF00FF00u) | (c.rgba & 0xFFu) << 16 | (c.rgba >> 16 & 0xFFu);
            for (int r = y; r < y + rows; ++r) {
                uint32_t* row = &layerBand[size_t(r - y) * size_t(region.w)];
                int from = region.x;
                for (;;) {
                    // The next hole on this row at or past `from`.
                    const Rect* next = nullptr;
                    for (const Rect& h : veilHoles)
                        if (r >= h.y && r < h.y + h.h && h.x + h.w > from && (!next || h.x < next->x)) next = &h;
                    const int to = next ? std::max(from, next->x) : region.x + region.w;
                    if (to > from) veilPixels(row + (from - region.x), size_t(to - from), colour);
                    if (!next) break;
                    from = next->x + next->w;
                }
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y - region.y, region.w, rows, GL_BGRA, GL_UNSIGNED_BYTE, layerBand.data());
    }
    if (veil) cutVeil(*veil, verts, kx, ky, outside, std::size(outside));
    appendQuad(run, float(region.x) / kx, float(region.y) / ky, float(region.x + region.w) / kx,
               float(region.y + region.h) / ky, 0, 0, float(region.w) / float(scaledLayer.w), float(region.h) / float(scaledLayer.h),
               0xFFFFFFFFu);
    drawRun(scaledLayer.texture, SOLIDBLEND, false, false);
    if (!leftDraws.empty()) issueRuns(leftDraws.data(), leftDraws.size(), leftVerts);
    ++frameCost.layers;
    return taken;
}

void forgetScaledTexels(unsigned texture) {
    auto it = keptPictures.find(texture);
    if (it == keptPictures.end()) return;
    keptPictureBytes -= it->second.texels.capacity() * 4;
    keptPictures.erase(it);
}

namespace {
// The buffers a frame of the layer fills, given back with its texture.
void releaseScaledBuffers() {
    layerBand = {};
    overRows = {};
    rowQuads = {};
    quadScalers = {};
    filling = {};
    passed = {};
    passedAt = {};
    leftDraws = {};
    leftVerts = {};
    veilHoles = {};
    holesBefore = {};
    veilCut.verts = {};
}
}  // namespace

void forgetIdleScaledLayer() {
    for (auto it = keptPictures.begin(); it != keptPictures.end();) {
        if (it->second.lastFrame + kScaledIdleFrames < frameNumber) {
            keptPictureBytes -= it->second.texels.capacity() * 4;
            it = keptPictures.erase(it);
        } else {
            ++it;
        }
    }
    if (scaledLayer.dropIfIdle(kScaledIdleFrames)) releaseScaledBuffers();
}

void forgetScaledLayer() {
    scaledLayer.forget();
    keptPictures.clear();
    keptPictureBytes = 0;
    releaseScaledBuffers();
}

}  // namespace gfx::gl
