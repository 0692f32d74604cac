// Light layers: a row of many small added pictures (sparks: light blending, each its own
// turn, size and opacity) drawn here, on the CPU, into a layer of their own, which then goes
// over the frame as one upright copy added to it. Adding is the same in any order, and each
// spark's share of a pixel is rounded as the driver rounds it, so the layer adds what the
// sparks would (spark_raster). A software rasteriser shades every 4 x 4 block a small turned
// triangle touches, several times the spark's pixels, and a tile holding one such triangle
// loses its cheaper path for everything drawn in it.
#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/detail/spark_raster.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

constexpr int kMostSpark = 64;           // device pixels a spark may reach along either axis
constexpr int kMostKeptSide = 72;        // textures kept on the CPU: a spark's, border and all
constexpr unsigned kLightIdleFrames = 60;  // the layer's texture goes after this long unused

// Small smoothed pictures' textures as the CPU keeps them, by texture.
std::unordered_map<GLuint, SparkTexels> kept;

// The layer's texture: its texels written where the sparks are, a corner of it as large as
// that. It grows a tile at a time, and only grows, while sparks are drawn.
constexpr int kLayerStep = 64;
GrowingTexture layer;

std::vector<uint32_t> texels;  // the layer, 0x00RRGGBB, each channel the sum of its sparks' shares

// The sparks are added band by band of the layer's rows, by where each begins: a spark's rows
// are then most likely still in the cache from the one before it (added in any order, the
// sums are the same), not fetched again from all over a layer of some MiB.
constexpr int kBandShift = 4;  // rows a band, as a power of two
struct Placed {
    uint32_t draw, vert;
};
std::vector<uint32_t> bandStarts;
std::vector<Placed> placed;
struct Row {
    const SparkTexels* texels;
    bool levels;
};
std::vector<Row> drawn;  // each draw's picture and whether it reads the levels

// Only the tiles of the layer that sparks reach are cleared, sent to the texture and added
// over the frame: across the hall, much of the sparks' box between its fires holds none, and
// adding nothing changes no pixel. Tiles of the target's own grid, as the driver's tiles lie.
constexpr int kTileShift = 6;
std::vector<uint8_t> reached;  // one a tile of the target, row by row
std::vector<Rect> spans;       // runs of reached tiles in a row of them, within the layer

}  // namespace

void keepTexels(GLuint texture, int level, const std::vector<uint32_t>& levelTexels, int w, int h) {
    if (level == 0) {
        if (w > kMostKeptSide || h > kMostKeptSide) return;
        kept[texture] = SparkTexels{};
    }
    auto it = kept.find(texture);
    if (it == kept.end() || size_t(level) != it->second.level.size()) return;
    it->second.level.push_back(makeSparkLevel(levelTexels, w, h));
}

void forgetTexels(GLuint texture) { kept.erase(texture); }

bool keepsTexels(GLuint texture) { return kept.count(texture) != 0; }

namespace {
// Whether the row goes as a layer: enough sparks, none too large. `reaches`, when given,
// keeps where each draw reaches (device pixels), so the layer need not work it out again.
bool lightRow(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, std::vector<Rect>* reaches) {
    if (!filteredShortcuts || !programs.usable()) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    size_t quads = 0;
    if (reaches) reaches->clear();
    for (const DeferredDraw& d : std::span(draws, n)) {
        const Rect r = reach(d, verts, kx, ky);
        if (r.w > kMostSpark + 2 || r.h > kMostSpark + 2 || d.count % 6 != 0) return false;
        quads += d.count / 6;
        if (reaches) reaches->push_back(r);
    }
    return quads >= kLeastLightQuads;
}
std::vector<Rect> rowReaches;  // each draw's reach in the row being drawn

// The tiles of the target (`cols` a row) the row's draws reach within the clip, marked in
// `reached`; the box round what they reach there.
Rect reachedTiles(int cols) {
    const int rows = ((applied.dh - 1) >> kTileShift) + 1;
    reached.assign(size_t(cols) * size_t(rows), 0);
    Rect shown{0, 0, 0, 0};
    for (const Rect& r : rowReaches) {
        const Rect m = meetRect(r, applied.clip);
        if (m.w <= 0 || m.h <= 0) continue;
        shown = joinRect(shown, m);
        for (int ty = m.y >> kTileShift; ty <= (m.y + m.h - 1) >> kTileShift && ty < rows; ++ty)
            for (int tx = m.x >> kTileShift; tx <= (m.x + m.w - 1) >> kTileShift && tx < cols; ++tx)
                reached[size_t(ty) * size_t(cols) + size_t(tx)] = 1;
    }
    return shown;
}
}  // namespace

bool takesLightRow(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    return lightRow(draws, n, verts, nullptr);
}

bool drawLightLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    if (!lightRow(draws, n, verts, &rowReaches)) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    size_t quads = 0;
    for (size_t k = 0; k < n; ++k) quads += draws[k].count / 6;
    const int cols = ((applied.dw - 1) >> kTileShift) + 1;
    const Rect shown = reachedTiles(cols);
    if (shown.w <= 0) return true;  // nothing of it shows
    // What the sparks reach, cleared: elsewhere the texels are left as they are (the sparks
    // add nothing there, and none of it is sent or drawn).
    if (!fitReachedLayer(layer, kLayerStep, shown, reached, cols, kTileShift, texels, spans)) return false;
    const int bands = ((shown.h - 1) >> kBandShift) + 1;
    bandStarts.assign(size_t(bands) + 1, 0);
    auto bandOf = [&](const Vertex* q) {
        const float top = std::min({q[0].y, q[1].y, q[2].y, q[5].y}) * ky - float(shown.y);
        return size_t(std::clamp(int(top) >> kBandShift, 0, bands - 1));
    };
    for (size_t k = 0; k < n; ++k)
        for (unsigned i = draws[k].first; i < draws[k].first + draws[k].count; i += 6) ++bandStarts[bandOf(&verts[i]) + 1];
    for (size_t b = 1; b <= size_t(bands); ++b) bandStarts[b] += bandStarts[b - 1];
    placed.resize(quads);
    for (size_t k = 0; k < n; ++k)
        for (unsigned i = draws[k].first; i < draws[k].first + draws[k].count; i += 6)
            placed[bandStarts[bandOf(&verts[i])]++] = Placed{uint32_t(k), i};
    drawn.clear();
    for (const DeferredDraw& d : std::span(draws, n)) drawn.push_back(Row{&kept.at(d.texture), readsLevels(d, verts)});
    for (const Placed& p : placed)
        addSparkQuad(&verts[p.vert], *drawn[p.draw].texels, draws[p.draw].linear, drawn[p.draw].levels, kx, ky, shown,
                     texels.data());
    sendSpans(spans, shown, texels, layer, kx, ky);
    drawRun(layer.texture, kBlendAdd, false, false);
    ++frameCost.layers;
    return true;
}

namespace {
// A mixed row's layers: the premultiplied one over the frame, and each channel's bound.
GrowingTexture mixedLayer, boundLayer;
std::vector<uint32_t> bounds;
std::vector<uint8_t> bounded;  // the tiles where a bound can tell (an added share darkened)
std::vector<Rect> boundSpans;
}  // namespace

// Sparks added and smoke blended in one row (a broadside's balls trailing both): drawn by the
// driver, each is a few small turned triangles, and every tile one touches loses its cheaper
// path. Here they go into a layer in their order, which then goes over the frame upright.
bool drawMixedLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts || !programs.usable() || !blendSeparate || !blendEquation) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    size_t quads = 0;
    rowReaches.clear();
    for (const DeferredDraw& d : std::span(draws, n)) {
        const Rect r = reach(d, verts, kx, ky);
        if (r.w > kMostSpark + 2 || r.h > kMostSpark + 2 || d.count % 6 != 0) return false;
        quads += d.count / 6;
        rowReaches.push_back(r);
    }
    if (quads < kLeastMixedQuads) return false;
    const int cols = ((applied.dw - 1) >> kTileShift) + 1;
    const Rect shown = reachedTiles(cols);
    if (shown.w <= 0) return true;  // nothing of it shows
    if (!fitReachedLayer(mixedLayer, kLayerStep, shown, reached, cols, kTileShift, texels, spans)) return false;
    boundLayer.fit(shown.w, shown.h, kLayerStep);
    bounds.reserve(size_t(boundLayer.w) * size_t(boundLayer.h) + kSparkLayerSpare);
    bounds.resize(texels.size());
    for (const Rect& r : spans)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(&bounds[size_t(y - shown.y) * size_t(shown.w) + size_t(r.x - shown.x)], r.w, 0x00FFFFFFu);
    for (size_t k = 0; k < n; ++k) {
        const DeferredDraw& d = draws[k];
        const SparkTexels& t = kept.at(d.texture);
        const bool levels = readsLevels(d, verts), adds = d.blend == LIGHTBLEND;
        for (unsigned i = d.first; i < d.first + d.count; i += 6)
            mixSparkQuad(&verts[i], t, d.linear, levels, adds, kx, ky, shown, texels.data(), bounds.data());
    }
    // Where an added share was darkened after, the driver's sum was held at a byte's most
    // first: there each channel goes no higher than its bound.
    bounded.assign(reached.size(), 0);
    bool anyBound = false;
    for (const Rect& r : spans)
        for (int y = r.y; y < r.y + r.h; ++y) {
            uint32_t* b = &bounds[size_t(y - shown.y) * size_t(shown.w) + size_t(r.x - shown.x)];
            for (int x = r.x; x < r.x + r.w; ++x, ++b) {
                if ((*b >> 24) == 2) {
                    bounded[size_t(y >> kTileShift) * size_t(cols) + size_t(x >> kTileShift)] = 1;
                    anyBound = true;
                }
                *b |= 0xFF000000u;
            }
        }
    sendSpans(spans, shown, texels, mixedLayer, kx, ky);
    drawRun(mixedLayer.texture, kBlendLayer, false, false);
    if (anyBound) {
        boundSpans.clear();
        for (const Rect& r : spans)
            for (int tx = r.x >> kTileShift; tx <= (r.x + r.w - 1) >> kTileShift; ++tx)
                if (bounded[size_t(r.y >> kTileShift) * size_t(cols) + size_t(tx)]) {
                    const int x0 = std::max(r.x, tx << kTileShift), x1 = std::min(r.x + r.w, (tx + 1) << kTileShift);
                    if (!boundSpans.empty() && boundSpans.back().y == r.y && boundSpans.back().x + boundSpans.back().w == x0)
                        boundSpans.back().w = x1 - boundSpans.back().x;
                    else
                        boundSpans.push_back(Rect{x0, r.y, x1 - x0, r.h});
                }
        sendSpans(boundSpans, shown, bounds, boundLayer, kx, ky);
        drawRun(boundLayer.texture, kBlendLeast, false, false);
    }
    ++frameCost.layers;
    return true;
}

bool fitReachedLayer(GrowingTexture& layer, int step, const Rect& shown, const std::vector<uint8_t>& reached,
                     int cols, int shift, std::vector<uint32_t>& texels, std::vector<Rect>& spans) {
    if (shown.w > maxTextureSize || shown.h > maxTextureSize) return false;
    layer.fit(shown.w, shown.h, step);
    // The texels grow with the texture, a tile at a time, not a row or two each frame of a
    // zoom (each growth a fresh block of memory the system must hand over page by page).
    texels.reserve(size_t(layer.w) * size_t(layer.h) + kSparkLayerSpare);
    texels.resize(size_t(shown.w) * size_t(shown.h) + kSparkLayerSpare);
    reachedSpans(reached, cols, shift, shown, texels, spans);
    return true;
}

void reachedSpans(const std::vector<uint8_t>& reached, int cols, int shift, const Rect& shown,
                  std::vector<uint32_t>& texels, std::vector<Rect>& spans) {
    spans.clear();
    for (int ty = shown.y >> shift; ty <= (shown.y + shown.h - 1) >> shift; ++ty) {
        const int y0 = std::max(shown.y, ty << shift), y1 = std::min(shown.y + shown.h, (ty + 1) << shift);
        for (int tx = shown.x >> shift, end = (shown.x + shown.w - 1) >> shift; tx <= end; ++tx) {
            if (!reached[size_t(ty) * size_t(cols) + size_t(tx)]) continue;
            const int from = tx;
            while (tx < end && reached[size_t(ty) * size_t(cols) + size_t(tx + 1)]) ++tx;
            const int x0 = std::max(shown.x, from << shift), x1 = std::min(shown.x + shown.w, (tx + 1) << shift);
            spans.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
            for (int y = y0; y < y1; ++y)
                std::fill_n(&texels[size_t(y - shown.y) * size_t(shown.w) + size_t(x0 - shown.x)], x1 - x0, 0u);
        }
    }
}

void sendSpans(const std::vector<Rect>& spans, const Rect& shown, const std::vector<uint32_t>& texels,
               const GrowingTexture& layer, float kx, float ky) {
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, shown.w);
    for (const Rect& r : spans) {
        const int lx = r.x - shown.x, ly = r.y - shown.y;
        glTexSubImage2D(GL_TEXTURE_2D, 0, lx, ly, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE,
                        &texels[size_t(ly) * size_t(shown.w) + size_t(lx)]);
        appendQuad(run, float(r.x) / kx, float(r.y) / ky, float(r.x + r.w) / kx, float(r.y + r.h) / ky,
                   float(lx) / float(layer.w), float(ly) / float(layer.h), float(lx + r.w) / float(layer.w),
                   float(ly + r.h) / float(layer.h), 0xFFFFFFFFu);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

namespace {
// The buffers a frame of sparks fills, given back with the layer's texture.
void releaseSparkBuffers() {
    texels = {};
    placed = {};
    bandStarts = {};
    drawn = {};
    reached = {};
    spans = {};
    rowReaches = {};
}
}  // namespace

void forgetIdleLightLayer() {
    if (layer.dropIfIdle(kLightIdleFrames)) releaseSparkBuffers();
    if (mixedLayer.dropIfIdle(kLightIdleFrames)) {
        bounds = {};
        bounded = {};
        boundSpans = {};
    }
    boundLayer.dropIfIdle(kLightIdleFrames);
}

void forgetLightLayer() {
    mixedLayer.forget();
    boundLayer.forget();
    bounds = {};
    layer.forget();
    releaseSparkBuffers();
    kept.clear();
}

}  // namespace gfx::gl
