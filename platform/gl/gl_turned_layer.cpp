// Large turned pictures drawn on the CPU. A software rasteriser shades a tile on its cheap
// path only when every draw in it is an upright rectangle: one large turned picture (the
// film's game fields, each grown to several hundred pixels and drawn twice a frame) takes
// its tiles, and everything drawn in them, onto the slow one, and shades it there at some
// 8 ns a pixel. A row of such pictures (smoothed, alpha blended, without smaller levels) is
// drawn here instead, each pixel sampled as the driver samples it (spark_raster) and blended
// in order into a layer of premultiplied texels, which goes over the frame as one upright
// copy (one, one minus its opacity): blending in order and then over the frame is the same
// as blending each over the frame, to the rounding of a level.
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

// Smaller turned pictures (device pixels of their quad) gain too little for a layer.
constexpr double kLeastTurnedArea = 128.0 * 128.0;
// What the pictures' texels kept on the CPU may hold together, and how long they are kept
// unused; the layer's texture goes after as long.
constexpr size_t kMostTurnedBytes = 6u << 20;
constexpr unsigned kTurnedIdleFrames = 120;
constexpr int kTurnedStep = 64;

// A picture's rectangle of a texture, its texels kept here.
struct TurnedKey {
    unsigned texture;
    int x, y, w, h;
    bool operator==(const TurnedKey& o) const {
        return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};
struct TurnedKeyHash {
    size_t operator()(const TurnedKey& k) const {
        size_t h = std::hash<unsigned>()(k.texture);
        for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};
struct TurnedTexels {
    SparkTexels texels;  // none: it cannot go so
    Rect read;           // the texture's texels the level holds: the picture's, or a texel more round it
    size_t bytes = 0;
    unsigned lastFrame = 0;
};
std::unordered_map<TurnedKey, TurnedTexels, TurnedKeyHash> turnedKept;
size_t turnedKeptBytes = 0;


GrowingTexture turnedLayer;
std::vector<uint32_t> turnedTexels;  // the layer, premultiplied 0xAARRGGBB
std::vector<Vertex> turnedQuads;     // the draws' vertices, on their pictures' kept texels

// Only the layer's tiles of 64 x 64 pixels (the target's grid, as the driver's tiles lie) that
// a picture reaches are cleared, sent and laid over the frame: fields far apart leave most of
// the box between them empty, and a turned picture its corners.
constexpr int kTurnedTileShift = 6;
std::vector<uint8_t> turnedReached;  // one a tile of the target, row by row
std::vector<Rect> turnedSpans;       // runs of reached tiles in a row of them

// A row taken into an opaque layer's texels (takeTurnedOver): its pictures, their quads on
// them, where each reaches on the layer.
std::vector<const SparkTexels*> overPictures;
std::vector<Vertex> overQuads;
std::vector<Rect> overReach;
Rect overRegion{0, 0, 0, 0};
bool overTaken = false;

// Whether the quad (device pixels, corners in turn) may cover a pixel of the rectangle, a
// pixel to spare: no edge of the quad has the whole rectangle outside it.
bool quadMeets(const double* px, const double* py, const Rect& r) {
    const double x0 = r.x - 1.0, y0 = r.y - 1.0, x1 = r.x + r.w + 1.0, y1 = r.y + r.h + 1.0;
    // Wound either way: the inside is on the side of the quad's centre.
    const double cx = (px[0] + px[1] + px[2] + px[3]) / 4, cy = (py[0] + py[1] + py[2] + py[3]) / 4;
    for (int i = 0; i < 4; ++i) {
        const double ax = px[i], ay = py[i], ex = px[(i + 1) % 4] - ax, ey = py[(i + 1) % 4] - ay;
        const double inside = ex * (cy - ay) - ey * (cx - ax);
        bool any = false;
        for (const double x : {x0, x1})
            for (const double y : {y0, y1}) any = any || (ex * (y - ay) - ey * (x - ax)) * inside > 0;
        if (!any) return false;
    }
    return true;
}

// Whether the quad's four corners (0 1 2 5) lie on an upright rectangle.
bool uprightQuad(const Vertex* q) {
    const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[5];
    return (a.x == d.x && b.x == c.x && a.y == b.y && d.y == c.y) || (a.y == d.y && b.y == c.y && a.x == b.x && d.x == c.x);
}

// The rectangle of its texture the quad shows, on whole texels; false where it does not lie so.
bool turnedPicture(const DeferredDraw& d, const std::vector<Vertex>& verts, TurnedKey& key) {
    auto it = sampling.find(d.texture);
    if (it == sampling.end()) return false;
    const double tw = it->second.w, th = it->second.h;
    const Vertex* q = &verts[d.first];
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (int i = 0; i < 6; ++i) {
        u0 = std::min(u0, double(q[i].u) * tw);
        u1 = std::max(u1, double(q[i].u) * tw);
        v0 = std::min(v0, double(q[i].v) * th);
        v1 = std::max(v1, double(q[i].v) * th);
    }
    key = TurnedKey{d.texture, int(std::lround(u0)), int(std::lround(v0)), int(std::lround(u1 - u0)),
                     int(std::lround(v1 - v0))};
    const bool whole = std::fabs(u0 - key.x) < 1e-3 && std::fabs(v0 - key.y) < 1e-3 &&
                       std::fabs(u1 - u0 - key.w) < 1e-3 && std::fabs(v1 - v0 - key.h) < 1e-3;
    return whole && key.w >= 2 && key.h >= 2 && key.x >= 0 && key.y >= 0 && key.x + key.w <= int(tw) &&
           key.y + key.h <= int(th);
}

// The picture's texels, read back once; null where they cannot be had or it cannot go so.
const TurnedTexels* turnedTexelsOf(const TurnedKey& k) {
    auto it = turnedKept.find(k);
    if (it != turnedKept.end()) {
        it->second.lastFrame = frameNumber;
        return it->second.texels.level.empty() ? nullptr : &it->second;
    }
    auto s = sampling.find(k.texture);
    if (s == sampling.end() || !readsTextureRects()) return nullptr;
    // Filtering at the picture's edges reads a texel beyond them: its neighbours on a shared
    // page (a cell's border copies its edge), or at the texture's own edge the edge again, as
    // the level's border does. Read with them, the level mixes in what the driver mixes in.
    const int x0 = std::max(0, k.x - 1), y0 = std::max(0, k.y - 1);
    const Rect grown{x0, y0, std::min(s->second.w, k.x + k.w + 1) - x0, std::min(s->second.h, k.y + k.h + 1) - y0};
    // The texels, a border and the blocks of four (see SparkLevel): some 21 bytes a texel.
    const size_t bytes = size_t(grown.w + 2) * size_t(grown.h + 2) * 21;
    if (turnedKeptBytes + bytes > kMostTurnedBytes) return nullptr;
    std::vector<uint32_t> px(size_t(grown.w) * size_t(grown.h));
    readTextureRect(k.texture, grown, px.data());
    const int dx = k.x - grown.x, dy = k.y - grown.y;
    auto at = [&](int x, int y) { return px[size_t(y + dy) * size_t(grown.w) + size_t(x + dx)]; };
    // A picture whose outermost texels show nothing never mixes in what lies beyond them into a
    // pixel that shows anything: its own texels alone will do, as ever.
    bool clear = true;
    for (int x = 0; x < k.w && clear; ++x) clear = (at(x, 0) >> 24) == 0 && (at(x, k.h - 1) >> 24) == 0;
    for (int y = 0; y < k.h && clear; ++y) clear = (at(0, y) >> 24) == 0 && (at(k.w - 1, y) >> 24) == 0;
    TurnedTexels& e = turnedKept[k];  // one that cannot go is remembered, not read again
    e.lastFrame = frameNumber;
    if (clear) {
        std::vector<uint32_t> own(size_t(k.w) * size_t(k.h));
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) own[size_t(y) * size_t(k.w) + size_t(x)] = at(x, y);
        e.texels.level.push_back(makeSparkLevel(own, k.w, k.h));
        e.read = Rect{k.x, k.y, k.w, k.h};
    } else {
        e.texels.level.push_back(makeSparkLevel(px, grown.w, grown.h));
        e.read = grown;
    }
    e.bytes = size_t(e.read.w + 2) * size_t(e.read.h + 2) * 21;
    turnedKeptBytes += e.bytes;
    return &e;
}

void dropTurnedKept(std::unordered_map<TurnedKey, TurnedTexels, TurnedKeyHash>::iterator it) {
    turnedKeptBytes -= it->second.bytes;
    turnedKept.erase(it);
}

}  // namespace

const SparkTexels* pictureTexelsOf(const DeferredDraw& d, const std::vector<Vertex>& verts, Vertex* onTexels) {
    TurnedKey k;
    if (d.count != 6 || !turnedPicture(d, verts, k)) return nullptr;
    const TurnedTexels* t = turnedTexelsOf(k);
    if (!t) return nullptr;
    const Rect& r = t->read;
    const double tw = sampling[d.texture].w, th = sampling[d.texture].h;
    for (int i = 0; i < 6; ++i) {
        Vertex v = verts[d.first + unsigned(i)];
        v.u = float((double(v.u) * tw - r.x) / r.w);
        v.v = float((double(v.v) * th - r.y) / r.h);
        onTexels[i] = v;
    }
    return &t->texels;
}

bool turnedDraw(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts || !programs.usable() || !blendSeparate || !d.linear || d.blend != ALPHABLEND ||
        d.count != 6 || !d.texture || uprightQuad(&verts[d.first]))
        return false;
    auto it = sampling.find(d.texture);
    if (it == sampling.end() || it->second.mipmapped || it->second.alphaOnly) return false;
    const double kx = double(applied.dw) / double(applied.vw), ky = double(applied.dh) / double(applied.vh);
    const Vertex* q = &verts[d.first];
    const double area = std::fabs((double(q[1].x) - q[0].x) * (double(q[5].y) - q[0].y) -
                                  (double(q[1].y) - q[0].y) * (double(q[5].x) - q[0].x)) *
                        kx * ky;
    return area >= kLeastTurnedArea;
}

bool drawTurnedLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const Rect* done) {
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    static std::vector<const SparkTexels*> pictures;
    pictures.clear();
    turnedQuads.resize(6 * n);
    Rect shown{0, 0, 0, 0};
    const int cols = ((applied.dw - 1) >> kTurnedTileShift) + 1, rows = ((applied.dh - 1) >> kTurnedTileShift) + 1;
    turnedReached.assign(size_t(cols) * size_t(rows), 0);
    for (size_t i = 0; i < n; ++i) {
        const DeferredDraw& d = draws[i];
        const SparkTexels* t = pictureTexelsOf(d, verts, &turnedQuads[6 * i]);
        if (!t) return false;
        pictures.push_back(t);
        const Rect m = meetRect(reach(d, verts, kx, ky), applied.clip);
        if (m.w <= 0 || m.h <= 0 || (done && insideRect(m, *done))) continue;
        shown = joinRect(shown, m);
        const int corner[4] = {0, 1, 2, 5};
        double px[4], py[4];
        for (int c = 0; c < 4; ++c) {
            px[c] = double(verts[d.first + unsigned(corner[c])].x) * kx;
            py[c] = double(verts[d.first + unsigned(corner[c])].y) * ky;
        }
        for (int ty = m.y >> kTurnedTileShift; ty <= (m.y + m.h - 1) >> kTurnedTileShift && ty < rows; ++ty)
            for (int tx = m.x >> kTurnedTileShift; tx <= (m.x + m.w - 1) >> kTurnedTileShift && tx < cols; ++tx) {
                uint8_t& r = turnedReached[size_t(ty) * size_t(cols) + size_t(tx)];
                const int side = 1 << kTurnedTileShift;
                if (done && insideRect(meetRect(Rect{tx << kTurnedTileShift, ty << kTurnedTileShift, side, side}, m), *done))
                    continue;
                if (!r && quadMeets(px, py, Rect{tx << kTurnedTileShift, ty << kTurnedTileShift, side, side})) r = 1;
            }
    }
    if (shown.w <= 0) return true;  // nothing of it shows
    // The reached tiles cleared (the pictures blend nothing elsewhere, and none of it is sent).
    if (!fitReachedLayer(turnedLayer, kTurnedStep, shown, turnedReached, cols, kTurnedTileShift, turnedTexels,
                         turnedSpans))
        return false;
    std::fill(turnedTexels.end() - long(kSparkLayerSpare), turnedTexels.end(), 0u);
    // Where the row is drawn already only the rows above and below it are worked (and its own
    // rows too where the layer reaches past its sides), each a band of whole rows of the layer.
    Rect d = done ? meetRect(*done, shown) : Rect{0, 0, 0, 0};
    if (d.w <= 0 || d.h <= 0) d = Rect{0, 0, 0, 0};
    const bool sides = d.x > shown.x || d.x + d.w < shown.x + shown.w;
    const int bands[3][2] = {{shown.y, d.w > 0 ? d.y : shown.y + shown.h},
                             {d.y, sides ? d.y + d.h : d.y},
                             {d.y + d.h, d.w > 0 ? shown.y + shown.h : d.y + d.h}};
    for (const auto& [y0, y1] : bands) {
        if (y1 <= y0) continue;
        const Rect band{shown.x, y0, shown.w, y1 - y0};
        uint32_t* at = &turnedTexels[size_t(y0 - shown.y) * size_t(shown.w)];
        for (size_t i = 0; i < n; ++i) blendPictureQuad(&turnedQuads[6 * i], *pictures[i], true, kx, ky, band, at);
    }
    // What lies where the row is drawn already, premultiplied nothing: the frame stays there.
    if (d.w > 0 && d.h > 0)
        for (int y = d.y; y < d.y + d.h; ++y)
            std::fill_n(&turnedTexels[size_t(y - shown.y) * size_t(shown.w) + size_t(d.x - shown.x)], d.w, 0u);
    sendSpans(turnedSpans, shown, turnedTexels, turnedLayer, kx, ky);
    drawRun(turnedLayer.texture, kBlendLayer, false, false);
    ++frameCost.layers;
    return true;
}

// Blended into an opaque layer's texels, the pictures need no layer of their own, and the
// driver blends none of their pixels there: over opaque texels the blending is the driver's
// own arithmetic (as the smoke layer's), where a premultiplied layer laid over the frame
// comes within a level of it.
bool takeTurnedOver(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const Rect& region,
                    const std::vector<Rect>& passed) {
    overTaken = false;
    if (n == 0 || !filteredShortcuts) return false;
    // What lies off the layer goes as a turned layer after it, which must then be had.
    if (applied.clip.w > maxTextureSize || applied.clip.h > maxTextureSize) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    overPictures.resize(n);
    overQuads.resize(6 * n);
    overReach.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (!turnedDraw(draws[i], verts) || !(overPictures[i] = pictureTexelsOf(draws[i], verts, &overQuads[6 * i])))
            return false;
        overReach[i] = meetRect(meetRect(reach(draws[i], verts, kx, ky), applied.clip), region);
        // Blended into the layer, they would come under such a draw.
        for (const Rect& p : passed)
            if (meets(p, overReach[i])) return false;
    }
    overRegion = region;
    overTaken = true;
    return true;
}

void blendTurnedOver(const Rect& band, uint32_t* texels) {
    if (!overTaken) return;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    for (size_t i = 0; i < overPictures.size(); ++i)
        if (meets(overReach[i], band)) blendPictureQuad(&overQuads[6 * i], *overPictures[i], true, kx, ky, band, texels);
}

bool drawTurnedRest(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    if (!overTaken) return false;
    overTaken = false;
    const Rect done = overRegion;
    // Its pictures' texels were had and the layer's size checked: this does not fail.
    drawTurnedLayer(draws, n, verts, &done);
    return true;
}

void forgetTurnedTexels(unsigned texture) {
    for (auto it = turnedKept.begin(); it != turnedKept.end();) {
        auto at = it++;
        if (at->first.texture == texture) dropTurnedKept(at);
    }
}

void forgetIdleTurnedLayer() {
    for (auto it = turnedKept.begin(); it != turnedKept.end();) {
        auto at = it++;
        if (at->second.lastFrame + kTurnedIdleFrames < frameNumber) dropTurnedKept(at);
    }
    if (turnedLayer.dropIfIdle(kTurnedIdleFrames)) {
        turnedTexels = {};
        turnedQuads = {};
        turnedReached = {};
        turnedSpans = {};
        overPictures = {};
        overQuads = {};
        overReach = {};
    }
}

void forgetTurnedLayer() {
    turnedLayer.forget();
    turnedTexels = {};
    turnedQuads = {};
    turnedReached = {};
    turnedSpans = {};
    overPictures = {};
    overQuads = {};
    overReach = {};
    overTaken = false;
    turnedKept.clear();
    turnedKeptBytes = 0;
}

}  // namespace gfx::gl
