// Soft layers: a row of soft pictures (mist), each magnified at least twice, drawn into a
// layer at a half or a quarter of the resolution, their colour premultiplied by their
// opacity, and the layer scaled up over what is drawn, filtered. A picture magnified so
// holds no detail finer than the layer's pixels: the layer comes out within a few levels of
// drawing them one by one, and the driver shades and blends a fourth or a sixteenth of their
// pixels, then the layer's once. A row drawn as the frame before into the same layer is not
// drawn into it again: the layer still holds it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

// The least magnification of a row of soft draws for a layer at half and at a quarter of
// the resolution.
constexpr float kHalfFrom = 2.5f;
constexpr float kQuarterFrom = 3.95f;
constexpr long kLeastSoftArea = 128 * 1024;  // pixels a row of soft draws must reach to pay
constexpr unsigned kSoftIdleFrames = 60;   // the layer's texture goes after this long unused
constexpr int kSoftLayerStep = 32;         // the layer's texture grows by this many texels a side

GrowingTexture layer;

// What the layer's texture holds: the draws last made into it, and where and how, so that a
// row drawn the same again (the hall's mist lying still while the hall fades in over it and
// the sea zooms under it) is laid over the frame from it as it is, not drawn into it again.
struct Placing {
    GLuint texture = 0;
    int texW = 0, texH = 0, lx0 = 0, ly0 = 0, lw = 0, lh = 0, dw = 0, dh = 0;
    float fx = 0, fy = 0, vw = 0, vh = 0;
    bool exact = false, culled = false;  // how the draws into it were shaded
    bool operator==(const Placing&) const = default;
};
struct Held {
    bool valid = false;
    Placing at;
    std::vector<DeferredDraw> draws;
    std::vector<Vertex> verts;
};
Held held;

bool sameDraw(const DeferredDraw& a, const DeferredDraw& b) {
    return a.texture == b.texture && a.blend == b.blend && a.linear == b.linear && a.first == b.first &&
           a.count == b.count && a.opaque == b.opaque && a.fade == b.fade;
}

// The least magnification (display pixels a texel, along either axis) of the draws, or 0
// when one is turned, or not made of quads.
float leastMagnification(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, float kx, float ky) {
    float least = 1e30f;
    for (const DeferredDraw& d : std::span(draws, n)) {
        int tw = 0, th = 0;
        if (d.count == 0 || d.count % 6 != 0 || !d.linear || !textureSize(d.texture, tw, th)) return 0;
        for (unsigned i = d.first; i < d.first + d.count; i += 6) {
            const Vertex* q = &verts[i];
            if (q[0].y != q[1].y || q[0].x != q[5].x) return 0;  // turned
            const float du = std::fabs(q[1].u - q[0].u) * float(tw), dv = std::fabs(q[5].v - q[0].v) * float(th);
            if (!(du > 0) || !(dv > 0)) return 0;
            least = std::min({least, std::fabs(q[1].x - q[0].x) * kx / du, std::fabs(q[5].y - q[0].y) * ky / dv});
        }
    }
    return least;
}

// A picture's quads as one: an upright quad's mapping from texture coordinates to virtual
// units, x = u * sx + tx, y = v * sy + ty.
struct Mapping {
    float sx, tx, sy, ty;
    bool same(const Mapping& o) const {
        auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); };
        return near(sx, o.sx) && near(tx, o.tx) && near(sy, o.sy) && near(ty, o.ty);
    }
};

Mapping mappingOf(const Vertex* q) {
    Mapping m;
    m.sx = (q[1].x - q[0].x) / (q[1].u - q[0].u);
    m.tx = q[0].x - q[0].u * m.sx;
    m.sy = (q[5].y - q[0].y) / (q[5].v - q[0].v);
    m.ty = q[0].y - q[0].v * m.sy;
    return m;
}

// The draws for the layer: each picture's quads (its pieces, of one texture, colour and
// mapping, one after another) as one over all of them, grown by `grow` virtual units on each
// side: its edges then lie on the transparent texels round what it shows, which filtering
// at the layer's resolution reads as drawing it whole would. Cut apart, pieces would each
// end where a layer's pixel happens to fall.
void joinPictures(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts, float growX, float growY,
                  std::vector<DeferredDraw>& out, std::vector<Vertex>& outVerts) {
    out.clear();
    outVerts.clear();
    for (size_t i = 0; i < n;) {
        const DeferredDraw& d = draws[i];
        const Vertex* q = &verts[d.first];
        const Mapping m = mappingOf(q);
        float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
        float y0 = std::min(q[0].y, q[5].y), y1 = std::max(q[0].y, q[5].y);
        size_t j = i;
        for (; j < n; ++j) {
            const DeferredDraw& e = draws[j];
            if (e.texture != d.texture || e.count != d.count) break;
            bool joins = true;
            for (unsigned k = e.first; k < e.first + e.count; k += 6) {
                const Vertex* p = &verts[k];
                if (p[0].rgba != q[0].rgba || !mappingOf(p).same(m)) {
                    joins = false;
                    break;
                }
                x0 = std::min({x0, p[0].x, p[1].x});
                x1 = std::max({x1, p[0].x, p[1].x});
                y0 = std::min({y0, p[0].y, p[5].y});
                y1 = std::max({y1, p[0].y, p[5].y});
            }
            if (!joins) break;
        }
        if (j == i) ++j;  // a draw of several pictures' quads: as one of its own
        x0 -= growX;
        x1 += growX;
        y0 -= growY;
        y1 += growY;
        DeferredDraw joined = d;
        joined.first = unsigned(outVerts.size());
        joined.count = 6;
        joined.blend = kBlendIntoLayer;
        appendQuad(outVerts, x0, y0, x1, y1, (x0 - m.tx) / m.sx, (y0 - m.ty) / m.sy, (x1 - m.tx) / m.sx,
                   (y1 - m.ty) / m.sy, q[0].rgba);
        out.push_back(joined);
        i = j;
    }
}

}  // namespace

bool drawSoftLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts || !blendSeparate || !programs.usable() || copiesBroken || !fb.usable()) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    // How far the layer may lose detail depends on the pictures' texels against its pixels.
    // Its pixel is a whole number of units or of display pixels a side (the same through the
    // picture or one to one), whichever is larger while the pictures stay magnified enough
    // for it: on a window smaller than the virtual space (each unit 0.8 of a pixel) the hall's
    // mist, magnified four times, takes a quarter of the units' resolution, not half the
    // window's. Under two display pixels a side a layer saves too little of the mist's own
    // drawing (a layer of 1.6 was dearer as the mist grows).
    const float least = leastMagnification(draws, n, verts, 1, 1);
    const float k = std::min(kx, ky);
    float fx = 0, fy = 0, units = 0;  // display pixels a layer's pixel, and its units across
    auto consider = [&](int f, bool inUnits) {
        // Magnified less than two and a half times, a picture's sharper features (a seam of
        // the mist's) would come out more than the tolerance off at half the resolution.
        const float need = (f == 4 ? kQuarterFrom : kHalfFrom) / (inUnits ? 1 : k);
        const float wx = inUnits ? float(f) * kx : float(f), wy = inUnits ? float(f) * ky : float(f);
        // On a display larger than the virtual space a pixel is less than a unit: a layer's
        // pixel of f display pixels would be finer than the picture's, and at the thresholds'
        // edge (the mist growing past twice its size, 2.5 pixels a texel) came out 8-9 levels
        // off. There it is reckoned in units alone, as through the picture.
        if (!inUnits && k > 1.001f) return;
        if (least < need || wx < 1.999f || wy < 1.999f || wx / kx <= units) return;
        fx = wx;
        fy = wy;
        units = wx / kx;
    };
    for (int f : {2, 4})
        for (bool inUnits : {false, true}) consider(f, inUnits);
    if (units == 0) return false;
    // Where the draws show, and a layer's pixel round it for the filtering at its edges, on
    // the layer's grid from the target's corner: a pixel then comes out the same whatever
    // part of the frame is drawn.
    Rect shown{0, 0, 0, 0};
    long area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Rect r = meetRect(reach(draws[i], verts, kx, ky), applied.clip);
        if (r.w <= 0 || r.h <= 0) continue;
        area += long(r.w) * r.h;
        shown = joinRect(shown, r);
    }
    if (shown.w <= 0) return true;  // nothing of it shows
    if (area < kLeastSoftArea) return false;
    const int lx0 = int(std::floor(float(shown.x) / fx)) - 1, ly0 = int(std::floor(float(shown.y) / fy)) - 1;
    const int lx1 = int(std::ceil(float(shown.x + shown.w) / fx)) + 1;
    const int ly1 = int(std::ceil(float(shown.y + shown.h) / fy)) + 1;
    const int lw = lx1 - lx0, lh = ly1 - ly0;
    if (lw > maxTextureSize || lh > maxTextureSize) return false;
    // The layer is drawn in its texture's corner.
    layer.fit(lw, lh, kSoftLayerStep);
    // The draws into the layer, its first row the region's bottom one; blended so that the
    // layer holds their colour premultiplied.
    static std::vector<DeferredDraw> into;
    static std::vector<Vertex> intoVerts;
    joinPictures(draws, n, verts, fx / kx, fy / ky, into, intoVerts);
    const float vx0 = float(lx0) * fx / kx, vx1 = float(lx1) * fx / kx, vy0 = float(ly0) * fy / ky,
                vy1 = float(ly1) * fy / ky;
    // Only the region drawn is cleared, and a texel round it that its filtering reads: the
    // rest of a texture grown for a larger mist is never read.
    const Rect region{0, 0, std::min(lw + 1, layer.w), std::min(lh + 1, layer.h)};
    const Placing at{layer.texture, layer.w, layer.h, lx0, ly0, lw, lh, applied.dw, applied.dh,
                     fx, fy, applied.vw, applied.vh, exactSavings, culling};
    const bool kept = held.valid && held.at == at && held.draws.size() == into.size() &&
                      std::equal(into.begin(), into.end(), held.draws.begin(), sameDraw) &&
                      held.verts.size() == intoVerts.size() &&
                      std::memcmp(held.verts.data(), intoVerts.data(), intoVerts.size() * sizeof(Vertex)) == 0;
    held.valid = false;  // until the layer is drawn
    const bool drawn = kept || renderInto(layer.texture, lw, lh, &region, [&] {
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const Applied keep = applied;
        applied.dw = int(float(applied.dw) / fx);
        applied.dh = int(float(applied.dh) / fy);
        applied.clip = Rect{lx0, ly0, lw, lh};
        setProjection(vx0, vx1, vy1, vy0);
        // Shaded exactly: the layer's pixels are rounded twice (into it, then over the frame),
        // and the cheaper path's rounding would add up; it has a fourth of the pixels or fewer.
        filteredShortcuts = false;
        issueRuns(into.data(), into.size(), intoVerts);
        filteredShortcuts = true;
        applied = keep;
    });
    if (!drawn) {
        held = Held{};
        layer.drop();
        return false;
    }
    if (!kept) {
        held.draws = into;
        held.verts = intoVerts;
        held.at = at;
    }
    held.valid = true;
    appendQuad(run, vx0, vy0, vx1, vy1, 0, float(lh) / float(layer.h), float(lw) / float(layer.w), 0, 0xFFFFFFFFu);
    drawRun(layer.texture, kBlendLayer, true, false);
    ++frameCost.layers;
    return true;
}

void forgetIdleSoftLayer() {
    if (layer.dropIfIdle(kSoftIdleFrames)) held = Held{};
}

void forgetSoftLayer() {
    layer.forget();
    held = Held{};
}

void forgetSoftLayerOf(unsigned texture) {
    if (std::any_of(held.draws.begin(), held.draws.end(), [&](const DeferredDraw& d) { return d.texture == texture; }))
        held = Held{};
}

}  // namespace gfx::gl
