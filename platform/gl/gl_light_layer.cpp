// Light layers: a row of many small added pictures (sparks: light blending, each its own
// turn, size and opacity) drawn here, on the CPU, into a layer of their own, which then goes
// over the frame as one upright copy added to it. Adding is the same in any order, and each
// spark's share of a pixel is rounded as the driver rounds it, so the layer adds what the
// sparks would. A software rasteriser shades every 4 x 4 block a small turned triangle
// touches, several times the spark's pixels, and a tile holding one such triangle loses its
// cheaper path for everything drawn in it: here each pixel a spark covers is worked out once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

constexpr size_t kLeastQuads = 256;      // fewer sparks are not worth a layer
constexpr int kMostSpark = 64;           // device pixels a spark may reach along either axis
constexpr int kMostKeptSide = 72;        // textures kept on the CPU: a spark's, border and all
constexpr unsigned kLightIdleFrames = 60;  // the layer's texture goes after this long unused

// A small smoothed picture's texture as the CPU keeps it: each level's texels, 0xAARRGGBB,
// behind a border repeating its edge (as clamping reads it: sampling never leaves the
// array), and where linear sampling can give anything but transparent: a texel whose 2 x 2
// block (it and the next ones right and down) holds some opacity. Both (w + 2) x (h + 2).
struct Level {
    std::vector<uint32_t> texels;
    std::vector<uint8_t> shows;
    int w = 0, h = 0;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;  // texture coordinates outside which nothing shows
};
struct Texels {
    std::vector<Level> level;
};
std::unordered_map<GLuint, Texels> kept;

// The layer's texture: its texels written where the sparks are, a corner of it as large as
// that. It grows a tile at a time, and only grows, while sparks are drawn.
constexpr int kLayerStep = 64;
struct {
    GLuint texture = 0;
    int w = 0, h = 0;
    unsigned lastFrame = 0;
} layer;

std::vector<uint32_t> texels;  // the layer, 0x00RRGGBB, each channel the sum of its sparks' shares

// A channel byte times another, rounded, as the driver blends bytes.
inline int mulBytes(int a, int b) {
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A texel's channel times the vertices' colour: what the shading gives, as a byte.
inline int tint(uint32_t texel, int colour) { return colour == 255 ? int(texel) : mulBytes(int(texel), colour); }

// Two texels' channels mixed, the second's weight w of 256, rounded.
inline uint32_t mixTexels(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
    const uint32_t ag = ((a >> 8 & 0xFF00FFu) * (256 - w) + (b >> 8 & 0xFF00FFu) * w + 0x800080u) >> 8;
    return (rb & 0xFF00FFu) | (ag & 0xFF00FFu) << 8;
}

// Sampling a level at (x, y), in 1/65536 texel units from the padded array's corner, the
// texel centres at half units: nearest, or linear with weights of 1/256; 0 (transparent)
// where nothing shows.
inline uint32_t nearest(const Level& l, int32_t x, int32_t y) {
    const int ix = std::clamp(x >> 16, 1, l.w), iy = std::clamp(y >> 16, 1, l.h);
    return l.texels[size_t(iy) * size_t(l.w + 2) + size_t(ix)];
}
// Where linear sampling at (x, y) reads: the block's first texel, and its weights.
struct Block {
    size_t at;
    uint32_t wx, wy;
};
inline Block blockAt(const Level& l, int32_t x, int32_t y) {
    x -= 32768;  // from the centres
    y -= 32768;
    const int ix = std::clamp(x >> 16, 0, l.w), iy = std::clamp(y >> 16, 0, l.h);
    return Block{size_t(iy) * size_t(l.w + 2) + size_t(ix), uint32_t(x >> 8 & 0xFF), uint32_t(y >> 8 & 0xFF)};
}
inline uint32_t bilinear(const Level& l, const Block& b) {
    const uint32_t* p = &l.texels[b.at];
    const size_t row = size_t(l.w + 2);
    return mixTexels(mixTexels(p[0], p[1], b.wx), mixTexels(p[row], p[row + 1], b.wx), b.wy);
}
inline uint32_t bilinear(const Level& l, int32_t x, int32_t y) {
    x -= 32768;  // from the centres
    y -= 32768;
    const int ix = std::clamp(x >> 16, 0, l.w), iy = std::clamp(y >> 16, 0, l.h);
    const size_t at = size_t(iy) * size_t(l.w + 2) + size_t(ix);
    if (!l.shows[at]) return 0;
    const uint32_t wx = uint32_t(x >> 8 & 0xFF), wy = uint32_t(y >> 8 & 0xFF);
    const uint32_t* p = &l.texels[at];
    const size_t row = size_t(l.w + 2);
    return mixTexels(mixTexels(p[0], p[1], wx), mixTexels(p[row], p[row + 1], wx), wy);
}

// The level of detail of a quad as the driver works it out, and the two levels it blends
// with the second's share: from the longer of the steps in texels along x and along y,
// half the log of its square, the log taken piece-wise linearly between powers of two.
void levelsOf(const Vertex* q, const Texels& t, bool linear, bool levels, float kx, float ky, int& l0, int& l1,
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

// Rounded half away from zero, as llround, without its call.
inline int64_t roundAway(double v) { return int64_t(v < 0 ? v - 0.5 : v + 0.5); }

// One quad (six vertices: triangles 0 1 2 and 3 4 5, corners 0 1 2 5 in turn) added into the
// layer over `region` (device pixels), `kx` and `ky` device pixels a unit, covering the
// pixels the rasteriser would: its corners on a grid of 1/256 pixel, a pixel's centre inside
// it, or on a top or left edge. Row by row, the span between its edges.
void addQuad(const Vertex* q, const Texels& t, bool linear, bool levels, float kx, float ky, const Rect& region) {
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
    int64_t A[4], B[4], C[4];
    bool ties[4];
    for (int i = 0; i < 4; ++i) {
        int p = i, n = (i + 1) % 4;
        if (turn < 0) std::swap(p, n);
        A[i] = Y[p] - Y[n];
        B[i] = X[n] - X[p];
        C[i] = -(A[i] * X[p] + B[i] * Y[p]);
        ties[i] = (A[i] == 0 && B[i] < 0) || A[i] > 0;
    }
    // Texture coordinates across the quad: the plane through corners 0, 1 and 3.
    const float dx1 = fxs[1] - fxs[0], dy1 = fys[1] - fys[0], dx2 = fxs[3] - fxs[0], dy2 = fys[3] - fys[0];
    const float d = dx1 * dy2 - dy1 * dx2;
    if (!(std::fabs(d) > 1e-12f)) return;
    const Vertex& v0 = *corner[0];
    const float du1 = corner[1]->u - v0.u, du2 = corner[3]->u - v0.u, dv1 = corner[1]->v - v0.v, dv2 = corner[3]->v - v0.v;
    const float ux = (du1 * dy2 - du2 * dy1) / d, uy = (du2 * dx1 - du1 * dx2) / d;
    const float vx = (dv1 * dy2 - dv2 * dy1) / d, vy = (dv2 * dx1 - dv1 * dx2) / d;
    const int py0 = std::max(region.y, int(std::floor(std::min({fys[0], fys[1], fys[2], fys[3]})))),
              py1 = std::min(region.y + region.h, int(std::ceil(std::max({fys[0], fys[1], fys[2], fys[3]}))) + 1);
    const uint32_t c = v0.rgba;
    const int cr = int(c & 0xFFu), cg = int(c >> 8 & 0xFFu), cb = int(c >> 16 & 0xFFu), ca = int(c >> 24);
    const Level& lv0 = t.level[size_t(l0)];
    const Level& lv1 = t.level[size_t(l1)];
    const uint32_t mixWeight = uint32_t(roundAway(double(mix) * 256.0));
    const bool two = linear && mixWeight > 0 && l1 != l0;
    for (int py = py0; py < py1; ++py) {
        const int64_t cy = int64_t(py) * 256 + 128;
        // The pixels whose centres lie inside every edge: cx = 256 px + 128. Where an edge
        // crosses the row is worked out in floating point, then settled exactly.
        int64_t lo = region.x, hi = int64_t(region.x) + region.w - 1;
        for (int i = 0; i < 4 && lo <= hi; ++i) {
            const int64_t k = B[i] * cy + C[i];  // inside: A cx + k > 0 (or = 0 on a tie edge)
            auto in = [&](int64_t px) {
                const int64_t e = A[i] * (px * 256 + 128) + k;
                return e > 0 || (e == 0 && ties[i]);
            };
            if (A[i] == 0) {
                if (!in(0)) hi = lo - 1;
                continue;
            }
            const double at = (double(-k) / double(A[i]) - 128.0) / 256.0;
            int64_t p = int64_t(std::clamp(std::floor(at), double(lo) - 1.0, double(hi) + 1.0));
            if (A[i] > 0) {  // inside from p on
                while (p <= hi && !in(p)) ++p;
                while (p > lo && in(p - 1)) --p;
                lo = std::max(lo, p);
            } else {  // inside up to p
                while (p >= lo && !in(p)) --p;
                while (p < hi && in(p + 1)) ++p;
                hi = std::min(hi, p);
            }
        }
        if (lo > hi) continue;
        // Only where the texture shows anything: u and v inside their bounds, a pixel to spare.
        {
            const float oy = float(py) + 0.5f - fys[0], ox = float(lo) + 0.5f - fxs[0];
            const float u = v0.u + ux * ox + uy * oy, vv = v0.v + vx * ox + vy * oy;
            auto within = [&](float at, float step, float from, float to) {
                // px - lo for which at + step * (px - lo) lies in [from, to]
                if (step == 0) {
                    if (at < from || at > to) hi = lo - 1;
                    return;
                }
                float a = (from - at) / step, b = (to - at) / step;
                if (a > b) std::swap(a, b);
                // Held to a million pixels either way: a step near 0 makes them huge or infinite.
                const int64_t first = lo + int64_t(std::floor(std::clamp(a, -1e6f, 1e6f))) - 1;
                const int64_t last = lo + int64_t(std::ceil(std::clamp(b, -1e6f, 1e6f))) + 1;
                lo = std::max(lo, first);
                hi = std::min(hi, last);
            };
            within(u, ux, std::min(lv0.u0, lv1.u0), std::max(lv0.u1, lv1.u1));
            within(vv, vx, std::min(lv0.v0, lv1.v0), std::max(lv0.v1, lv1.v1));
            if (lo > hi) continue;
        }
        uint32_t* out = &texels[size_t(py - region.y) * size_t(region.w) + size_t(lo - region.x)];
        const float oy = float(py) + 0.5f - fys[0], ox = float(lo) + 0.5f - fxs[0];
        const float u = v0.u + ux * ox + uy * oy, vv = v0.v + vx * ox + vy * oy;
        // Texel positions in the padded arrays (1/65536 units), and their steps along the row.
        auto fixed = [](float f) { return int32_t(roundAway(double(f) * 65536.0)); };
        const Level& a = lv0;
        int32_t x0 = fixed(u * float(a.w) + 1), y0 = fixed(vv * float(a.h) + 1);
        const int32_t sx0 = fixed(ux * float(a.w)), sy0 = fixed(vx * float(a.h));
        int32_t x1 = fixed(u * float(lv1.w) + 1), y1 = fixed(vv * float(lv1.h) + 1);
        const int32_t sx1 = fixed(ux * float(lv1.w)), sy1 = fixed(vx * float(lv1.h));
        for (int64_t px = lo; px <= hi; ++px, ++out, x0 += sx0, y0 += sy0, x1 += sx1, y1 += sy1) {
            uint32_t p;
            if (two) {
                // Both levels whole where either shows: a transparent texel's colour counts too.
                const Block b0 = blockAt(a, x0, y0), b1 = blockAt(lv1, x1, y1);
                if (!a.shows[b0.at] && !lv1.shows[b1.at]) continue;
                p = mixTexels(bilinear(a, b0), bilinear(lv1, b1), mixWeight);
            } else {
                p = !linear ? nearest(a, x0, y0) : bilinear(a, x0, y0);
            }
            if ((p >> 24) == 0) continue;
            // The shading's colour in bytes, then the blend's share of it: its colour times
            // its opacity, added a spark at a time, each sum held at a byte's most (the same
            // as held once).
            const int al = tint(p >> 24, ca);
            if (al == 0) continue;
            const uint32_t was = *out;
            const int r = std::min(255, int(was >> 16 & 0xFFu) + mulBytes(tint(p >> 16 & 0xFFu, cr), al));
            const int g = std::min(255, int(was >> 8 & 0xFFu) + mulBytes(tint(p >> 8 & 0xFFu, cg), al));
            const int bl = std::min(255, int(was & 0xFFu) + mulBytes(tint(p & 0xFFu, cb), al));
            *out = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(bl);
        }
    }
}

}  // namespace

void keepTexels(GLuint texture, int level, const std::vector<uint32_t>& levelTexels, int w, int h) {
    if (level == 0) {
        if (w > kMostKeptSide || h > kMostKeptSide) return;
        kept[texture] = Texels{};
    }
    auto it = kept.find(texture);
    if (it == kept.end() || size_t(level) != it->second.level.size()) return;
    Level l;
    l.w = w;
    l.h = h;
    const size_t pw = size_t(w) + 2;
    l.texels.resize(pw * size_t(h + 2));
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            l.texels[size_t(y + 1) * pw + size_t(x + 1)] =
                levelTexels[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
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
    it->second.level.push_back(std::move(l));
}

void forgetTexels(GLuint texture) { kept.erase(texture); }

bool keepsTexels(GLuint texture) { return kept.count(texture) != 0; }

bool drawLightLayer(const DeferredDraw* draws, size_t n, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts || !programs.usable()) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    size_t quads = 0;
    Rect shown{0, 0, 0, 0};
    for (const DeferredDraw& d : std::span(draws, n)) {
        const Rect r = reach(d, verts, kx, ky);
        if (r.w > kMostSpark + 2 || r.h > kMostSpark + 2 || d.count % 6 != 0) return false;
        quads += d.count / 6;
        const Rect m = meetRect(r, applied.clip);
        if (m.w <= 0 || m.h <= 0) continue;
        shown = joinRect(shown, m);
    }
    if (quads < kLeastQuads) return false;
    if (shown.w <= 0) return true;  // nothing of it shows
    if (shown.w > maxTextureSize || shown.h > maxTextureSize) return false;
    texels.assign(size_t(shown.w) * size_t(shown.h), 0);
    for (const DeferredDraw& d : std::span(draws, n)) {
        const Texels& t = kept.at(d.texture);
        const bool levels = readsLevels(d, verts);
        for (unsigned i = d.first; i < d.first + d.count; i += 6) addQuad(&verts[i], t, d.linear, levels, kx, ky, shown);
    }
    const int hadW = layer.w, hadH = layer.h;
    if (layer.texture && (layer.w < shown.w || layer.h < shown.h)) dropLightLayer();
    if (!layer.texture) {
        auto up = [](int v) { return (v + kLayerStep - 1) / kLayerStep * kLayerStep; };
        layer.w = std::min(maxTextureSize, up(std::max(shown.w, hadW)));
        layer.h = std::min(maxTextureSize, up(std::max(shown.h, hadH)));
        layer.texture = makeTexture(layer.w, layer.h, false, nullptr);
    }
    layer.lastFrame = frameNumber;
    const GLuint tex = layer.texture;
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, shown.w, shown.h, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    appendQuad(run, float(shown.x) / kx, float(shown.y) / ky, float(shown.x + shown.w) / kx,
               float(shown.y + shown.h) / ky, 0, 0, float(shown.w) / float(layer.w), float(shown.h) / float(layer.h),
               0xFFFFFFFFu);
    drawRun(tex, kBlendAdd, false, false);
    ++frameCost.layers;
    return true;
}

void forgetIdleLightLayer() {
    if (layer.texture && layer.lastFrame + kLightIdleFrames < frameNumber) {
        dropLightLayer();
        texels = {};
    }
}

void dropLightLayer() {
    if (layer.texture) {
        glDeleteTextures(1, &layer.texture);
        sampling.erase(layer.texture);
    }
    layer = {};
}

void forgetLightLayer() {
    layer = {};
    texels = {};
    kept.clear();
}

}  // namespace gfx::gl
