// Large scaled text drawn on the CPU. A smoothed font's glyphs scaled or off the pixel grid are
// its coverage sampled linearly, which a software rasteriser shades off its cheap path: every
// driver tile a glyph's triangles touch is shaded the slow way, with all drawn in it (the
// story's captions, growing over their whole life, take the picture under them along). A row
// of such text is drawn here instead, each pixel sampled and blended as the driver does it
// (spark_raster), into a layer of premultiplied texels laid over the frame as one upright copy
// in the tiles it reaches (one, one minus its opacity), as the turned pictures' layer is.
#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/detail/spark_raster.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

// Less or smaller text gains too little for a layer: device pixels of the glyphs' quads in a
// row of draws (where the frame is drawn again in parts, a row is what reaches into one: a few
// words), and of its tallest glyph.
constexpr double kLeastTextArea = 1024.0;
constexpr double kLeastGlyphHeight = 20.0;
// The most a font's coverage kept on the CPU may hold, and how long it is kept unused; the
// layer's texture goes after as long.
constexpr size_t kMostCoverBytes = 4u << 20;
constexpr unsigned kTextIdleFrames = 30;
constexpr int kTextStep = 64;
constexpr int kTextTileShift = 6;  // the driver's tiles: 64 x 64 pixels

struct KeptCover {
    CoverLevel level;  // empty: it cannot be had so
    unsigned lastFrame = 0;
};
std::unordered_map<unsigned, KeptCover> coverKept;  // by texture

GrowingTexture textLayer;
std::vector<uint32_t> textTexels;  // the layer, premultiplied 0xAARRGGBB
std::vector<uint8_t> textReached;  // one a tile of the target, row by row
std::vector<Rect> textSpans;       // runs of reached tiles in a row of them

// A glyph's quad as text is drawn: upright, its corners 0 1 2 5 from the top left, its second
// triangle 0 2 5, its texture coordinates following its edges, one colour.
bool uprightGlyph(const Vertex* q) {
    const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[5];
    auto same = [](const Vertex& x, const Vertex& y) {
        return x.x == y.x && x.y == y.y && x.u == y.u && x.v == y.v && x.rgba == y.rgba;
    };
    return a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x && a.v == b.v && b.u == c.u && c.v == d.v &&
           d.u == a.u && b.rgba == a.rgba && c.rgba == a.rgba && d.rgba == a.rgba && same(q[3], a) && same(q[4], c);
}

// The font's coverage, read back once; null where it cannot be had.
const CoverLevel* coverOf(unsigned texture) {
    auto it = coverKept.find(texture);
    if (it != coverKept.end()) {
        it->second.lastFrame = frameNumber;
        return it->second.level.texels.empty() ? nullptr : &it->second.level;
    }
    int w = 0, h = 0;
    if (!readsTextureRects() || !textureSize(texture, w, h) || w <= 0 || h <= 0) return nullptr;
    size_t bytes = size_t(w + 2) * size_t(h + 2);
    for (const auto& [t, k] : coverKept) bytes += k.level.texels.size();
    KeptCover& k = coverKept[texture];  // one that cannot go is remembered, not read again
    k.lastFrame = frameNumber;
    if (bytes > kMostCoverBytes) return nullptr;
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    readTextureRect(texture, Rect{0, 0, w, h}, px.data());
    k.level = makeCoverLevel(px.data(), w, h);
    return &k.level;
}

void releaseTextBuffers() {
    textTexels = {};
    textReached = {};
    textSpans = {};
}

}  // namespace

bool textDraw(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts || !programs.usable() || !d.linear || d.blend != ALPHABLEND || !d.texture ||
        d.count == 0 || d.count % 6 != 0)
        return false;
    auto it = sampling.find(d.texture);
    if (it == sampling.end() || !it->second.alphaOnly) return false;
    for (unsigned i = d.first; i < d.first + d.count; i += 6)
        if (!uprightGlyph(&verts[i])) return false;
    return true;
}

bool drawTextLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    double area = 0, tallest = 0;
    for (const DeferredDraw& d : std::span(draws, n))
        for (unsigned i = d.first; i < d.first + d.count; i += 6) {
            const double h = std::fabs(double(verts[i + 5].y) - verts[i].y);
            area += std::fabs(double(verts[i + 1].x) - verts[i].x) * h;
            tallest = std::max(tallest, h);
        }
    if (area * kx * ky < kLeastTextArea || tallest * ky < kLeastGlyphHeight) return false;
    static std::vector<const CoverLevel*> covers;
    covers.clear();
    Rect shown{0, 0, 0, 0};
    const int cols = ((applied.dw - 1) >> kTextTileShift) + 1, rows = ((applied.dh - 1) >> kTextTileShift) + 1;
    textReached.assign(size_t(cols) * size_t(rows), 0);
    for (const DeferredDraw& d : std::span(draws, n)) {
        const CoverLevel* c = coverOf(d.texture);
        if (!c) return false;
        covers.push_back(c);
        DeferredDraw glyph = d;
        glyph.count = 6;
        for (unsigned i = d.first; i < d.first + d.count; i += 6) {
            glyph.first = i;
            const Rect m = meetRect(reach(glyph, verts, kx, ky), applied.clip);
            if (m.w <= 0 || m.h <= 0) continue;
            shown = joinRect(shown, m);
            for (int ty = m.y >> kTextTileShift; ty <= (m.y + m.h - 1) >> kTextTileShift && ty < rows; ++ty)
                for (int tx = m.x >> kTextTileShift; tx <= (m.x + m.w - 1) >> kTextTileShift && tx < cols; ++tx)
                    textReached[size_t(ty) * size_t(cols) + size_t(tx)] = 1;
        }
    }
    if (shown.w <= 0) return true;  // nothing of it shows
    if (!fitReachedLayer(textLayer, kTextStep, shown, textReached, cols, kTextTileShift, textTexels, textSpans))
        return false;
    std::fill(textTexels.end() - long(kSparkLayerSpare), textTexels.end(), 0u);
    for (size_t k = 0; k < n; ++k)
        for (unsigned i = draws[k].first; i < draws[k].first + draws[k].count; i += 6)
            if (!blendCoverQuad(&verts[i], *covers[k], kx, ky, shown, textTexels.data())) return false;
    sendSpans(textSpans, shown, textTexels, textLayer, kx, ky);
    drawRun(textLayer.texture, kBlendLayer, false, false);
    ++frameCost.layers;
    return true;
}

void forgetTextTexels(unsigned texture) { coverKept.erase(texture); }

void forgetIdleTextLayer() {
    for (auto it = coverKept.begin(); it != coverKept.end();) {
        auto at = it++;
        if (at->second.lastFrame + kTextIdleFrames < frameNumber) coverKept.erase(at);
    }
    if (textLayer.dropIfIdle(kTextIdleFrames)) releaseTextBuffers();
}

void forgetTextLayer() {
    textLayer.forget();
    releaseTextBuffers();
    coverKept.clear();
}

}  // namespace gfx::gl
