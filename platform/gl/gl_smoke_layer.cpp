// Smoke layers: a row of puffs (SMOKEBLEND: the story's plane leaves a trail of some hundred,
// each turned and grown, overlapping a dozen deep) drawn here, on the CPU: what lies under
// them is read back from the frame, each puff's pixels are sampled as the driver samples them
// (spark_raster) and blended over it in order as the driver blends, and the box goes back as
// one opaque upright copy. The driver shades every turned puff on its slow path, some 8 ns a
// pixel. Blended into a transparent 8-bit layer laid over the frame instead, the rounding of
// the many faint shares deep in the trail added up to 7-8 levels off the driver's drawing.
// On a display that enlarges the picture enough the puffs (soft, magnified) are blended at
// half its resolution each way into a layer of 16 bits a channel, which is enlarged (filtered)
// over the frame read back, one rounding a channel: a quarter of the pixels blended. Laid over
// the frame by the driver instead (rounded to bytes, enlarged by its filtering), it came out 7
// levels off.
// Drawn right after an opaque layer of ours (the story's panorama, with the fronds blended into
// it) and lying wholly on it, the puffs are blended into that layer's bands as it is made: the
// same arithmetic over the same texels, without reading the frame back or copying the box.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/detail/spark_raster.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

// Fewer or smaller puffs than these (device pixels of their quads summed) gain too little.
constexpr size_t kLeastPuffs = 16;
constexpr double kLeastSmokeArea = 256.0 * 256.0;
constexpr unsigned kSmokeIdleFrames = 60;  // the layer's texture goes after this long unused
constexpr int kSmokeStep = 64;
// Device pixels a unit from which the puffs go at half resolution (1920 x 1080 takes it): a
// puff's 64 texels then still span some 45 half pixels or more. At 1280 x 1024 (1.25) the half
// came out 7 levels off the driver over sharp stripes, so there and in the window every puff
// is blended at the display's own resolution.
constexpr float kLeastHalfScale = 1.4f;

GrowingTexture smokeLayer;
std::vector<uint32_t> smokeTexels;         // the puffs' box, opaque 0xFFRRGGBB
std::vector<const SparkTexels*> pictures;  // each puff's
std::vector<Vertex> onTexels;              // each puff's vertices, on its picture's texels

std::vector<uint32_t> underSmoke;  // the frame under the puffs' box as read, GL's rows
std::vector<Rect> smokeSpans;
std::vector<uint16_t> fineSmoke;  // at half resolution: 16 bits a channel, premultiplied

bool halfSmoke = true;
unsigned lastTaken = 0;  // the frame the row last went into another layer's texels

// A row taken into an opaque layer's texels (takeSmokeOver): where it reaches, whether at half
// resolution (fineSmoke then holds it, blended), each puff's reach and linear sampling.
Rect overShown{0, 0, 0, 0}, overHalf{0, 0, 0, 0};
bool overAtHalf = false, smokeTaken = false;
std::vector<Rect> puffReach;
std::vector<uint8_t> puffLinear;

void releaseSmokeBuffers() {
    fineSmoke = {};
    puffReach = {};
    puffLinear = {};
    smokeTexels = {};
    pictures = {};
    onTexels = {};
    underSmoke = {};
    smokeSpans = {};
}

// The frame under the puffs' box, opaque, into smokeTexels (shown's pixels row by row, and
// the raster's spare); the layer's texture fitted to it.
void readUnderSmoke(const Rect& shown) {
    smokeLayer.fit(shown.w, shown.h, kSmokeStep);
    smokeTexels.reserve(size_t(smokeLayer.w) * size_t(smokeLayer.h) + kSparkLayerSpare);
    smokeTexels.resize(size_t(shown.w) * size_t(shown.h) + kSparkLayerSpare);
    underSmoke.resize(size_t(shown.w) * size_t(shown.h));
    // What the frame holds there now (the driver finishes what it was given first). The
    // window's rows run bottom-up, the picture's top-down as ours.
    const bool upward = readTarget(shown, underSmoke.data());
    for (int row = 0; row < shown.h; ++row) {
        const uint32_t* from = &underSmoke[size_t(upward ? shown.h - 1 - row : row) * size_t(shown.w)];
        uint32_t* to = &smokeTexels[size_t(row) * size_t(shown.w)];
        for (int x = 0; x < shown.w; ++x) to[x] = from[x] | 0xFF000000u;
    }
    std::fill(smokeTexels.end() - long(kSparkLayerSpare), smokeTexels.end(), 0u);
}

// The box sent back as one opaque upright copy.
void sendSmokeBox(const Rect& shown, float kx, float ky) {
    smokeSpans.assign(1, shown);
    sendSpans(smokeSpans, shown, smokeTexels, smokeLayer, kx, ky);
    drawRun(smokeLayer.texture, SOLIDBLEND, false, false);
}

// The puffs blended at half the display's resolution (see the top) into fineSmoke, `shown` the
// device pixels they reach; the layer holds a texel more round the half of it (returned),
// which the filtering reads.
Rect blendHalfSmoke(const DeferredDraw* draws, size_t n, const Rect& shown, float kx, float ky) {
    const int hx0 = (shown.x >> 1) - 1, hy0 = (shown.y >> 1) - 1;
    const Rect half{hx0, hy0, ((shown.x + shown.w + 1) >> 1) + 1 - hx0, ((shown.y + shown.h + 1) >> 1) + 1 - hy0};
    fineSmoke.assign(4 * (size_t(half.w) * size_t(half.h) + kSparkLayerSpare), 0);
    for (size_t i = 0; i < n; ++i)
        blendPictureQuadFine(&onTexels[6 * i], *pictures[i], draws[i].linear, kx / 2, ky / 2, half, fineSmoke.data());
    return half;
}

// Those laid over the frame read back under them, and the box sent back.
void drawHalfSmoke(const DeferredDraw* draws, size_t n, const Rect& shown, float kx, float ky) {
    const Rect half = blendHalfSmoke(draws, n, shown, kx, ky);
    readUnderSmoke(shown);
    layFineLayerEnlarged(fineSmoke.data(), half, shown, smokeTexels.data());
    sendSmokeBox(shown, kx, ky);
}

}  // namespace

void setSmokeAtHalf(bool on) { halfSmoke = on; }

namespace {

// The row checked for our side and its pictures' texels had: false where it goes to the driver.
// `shown`: the device pixels it reaches (none: nothing of it shows); `half`: blended at half
// the display's resolution.
bool smokeRowOurs(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, Rect& shown, bool& half) {
    if (!filteredShortcuts || !programs.usable() || !blendSeparate || n < kLeastPuffs) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    double area = 0;
    for (const DeferredDraw& d : std::span(draws, n)) {
        // Each one quad of a picture whose largest level alone is read.
        if (d.count != 6 || !d.texture || d.fade) return false;
        auto it = sampling.find(d.texture);
        if (it == sampling.end() || it->second.alphaOnly || (it->second.mipmapped && readsLevels(d, verts)))
            return false;
        const Vertex* q = &verts[d.first];
        area += std::fabs((double(q[1].x) - q[0].x) * (double(q[5].y) - q[0].y) -
                          (double(q[1].y) - q[0].y) * (double(q[5].x) - q[0].x)) *
                double(kx) * double(ky);
    }
    if (area < kLeastSmokeArea) return false;
    pictures.resize(n);
    onTexels.resize(6 * n);
    for (size_t i = 0; i < n; ++i)
        if (!(pictures[i] = pictureTexelsOf(draws[i], verts, &onTexels[6 * i]))) return false;
    shown = Rect{0, 0, 0, 0};
    for (const DeferredDraw& d : std::span(draws, n)) {
        const Rect m = meetRect(reach(d, verts, kx, ky), applied.clip);
        if (m.w > 0 && m.h > 0) shown = joinRect(shown, m);
    }
    if (shown.w > maxTextureSize || shown.h > maxTextureSize) return false;
    // At half resolution where the sixteen lanes blend it (a pixel at a time would cost more than
    // the whole display's puffs do now).
    half = halfSmoke && kx >= kLeastHalfScale && ky >= kLeastHalfScale && sparkLanesAvailable() == SparkLanes::sixteen &&
           std::all_of(draws, draws + n, [](const DeferredDraw& d) { return d.linear; });
    return true;
}

}  // namespace

bool drawSmokeLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    Rect shown;
    bool half = false;
    if (!smokeRowOurs(draws, n, verts, shown, half)) return false;
    if (shown.w <= 0) return true;  // nothing of it shows
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    if (half) {
        drawHalfSmoke(draws, n, shown, kx, ky);
        ++frameCost.layers;
        return true;
    }
    readUnderSmoke(shown);
    // Over opaque texels the premultiplied blending is the driver's: each channel its share
    // plus what was there times one minus the puff's opacity, each product rounded.
    for (size_t i = 0; i < n; ++i)
        blendPictureQuad(&onTexels[6 * i], *pictures[i], draws[i].linear, kx, ky, shown, smokeTexels.data());
    sendSmokeBox(shown, kx, ky);
    ++frameCost.layers;
    return true;
}

// Blended into an opaque layer's bands, the row needs no read-back of the frame under it, nor
// its box sent and copied: the layer's texels are what the read-back would hold.
bool takeSmokeOver(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, const Rect& region,
                   const std::vector<Rect>& passed) {
    smokeTaken = false;
    Rect shown;
    bool half = false;
    if (n == 0 || !smokeRowOurs(draws, n, verts, shown, half)) return false;
    // All of it on the layer, under nothing the driver draws after the layer.
    if (shown.w > 0 && !insideRect(shown, region)) return false;
    for (const Rect& p : passed)
        if (meets(p, shown)) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    overShown = shown;
    overAtHalf = half;
    if (shown.w > 0 && half) {
        overHalf = blendHalfSmoke(draws, n, shown, kx, ky);
    } else if (shown.w > 0) {
        puffReach.resize(n);
        puffLinear.resize(n);
        for (size_t i = 0; i < n; ++i) {
            puffReach[i] = meetRect(reach(draws[i], verts, kx, ky), shown);
            puffLinear[i] = draws[i].linear;
        }
    }
    smokeTaken = true;
    lastTaken = frameNumber;
    ++frameCost.layers;
    return true;
}

void blendSmokeOver(const Rect& band, uint32_t* texels) {
    if (!smokeTaken || overShown.w <= 0) return;
    const Rect rows = meetRect(overShown, band);
    if (rows.w <= 0 || rows.h <= 0) return;
    if (overAtHalf) {
        layFineLayerEnlarged(fineSmoke.data(), overHalf, rows,
                             texels + size_t(rows.y - band.y) * size_t(band.w) + size_t(rows.x - band.x),
                             SparkLanes::sixteen, size_t(band.w));
        return;
    }
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    for (size_t i = 0; i < puffReach.size(); ++i)
        if (meets(puffReach[i], band))
            blendPictureQuad(&onTexels[6 * i], *pictures[i], puffLinear[i] != 0, kx, ky, band, texels);
}

bool smokeTakenOver() {
    const bool was = smokeTaken;
    smokeTaken = false;
    return was;
}

void forgetIdleSmokeLayer() {
    const bool dropped = smokeLayer.dropIfIdle(kSmokeIdleFrames);
    if ((dropped || !smokeLayer.texture) && lastTaken + kSmokeIdleFrames < frameNumber) releaseSmokeBuffers();
}

void forgetSmokeLayer() {
    smokeLayer.forget();
    smokeTaken = false;
    releaseSmokeBuffers();
}

}  // namespace gfx::gl
