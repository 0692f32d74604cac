// Copies made with GL itself, through a framebuffer: layers standing in for draws a frame
// repeats.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

// Copies made with GL itself (layers, the picture, gathered pages), through a framebuffer.
Framebuffers fb;

constexpr unsigned kCopyIdleFrames = 60;  // a layer not drawn for this long goes
// After a crowded frame (see kMostRecordVerts), what was not drawn in the last two: the screen
// changed too much for it to come back soon, and the crowd needs the room.
constexpr unsigned kCrowdedIdleFrames = 2;

bool copiesBroken = false;  // the driver could not render into a texture: never again

constexpr size_t kMaxLayers = 4;
constexpr long kMaxLayerPixels = 1024 * 1024;
std::vector<Layer> layers;

void dropLayer(Layer& l) {
    if (l.texture) {
        glDeleteTextures(1, &l.texture);
        sampling.erase(l.texture);
    }
    l.texture = 0;
}

// Layers made from a texture whose texels changed (or that went) no longer hold them.
void dropCopiesOf(unsigned source) {
    for (size_t i = layers.size(); i-- > 0;)
        if (std::any_of(layers[i].draws.begin(), layers[i].draws.end(),
                        [&](const DeferredDraw& d) { return d.texture == source; })) {
            dropLayer(layers[i]);
            layers.erase(layers.begin() + long(i));
        }
}

// The texture `tex` as what the framebuffer draws on and reads from; false when the driver
// does not take it.
bool framebufferOn(GLuint tex) {
    if (!fb.fbo) fb.gen(1, &fb.fbo);
    fb.bind(GL_FRAMEBUFFER, fb.fbo);
    fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return fb.status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Back to what frames draw on: the window, or the picture.
void framebufferOff() {
    fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    fb.bind(GL_FRAMEBUFFER, picture.active ? picture.fbo : 0);
}

// Draws into the w x h texture through the framebuffer: all of it cleared first, or only
// the rectangle `only` (GL's rows of the texture), drawn over.
bool renderInto(GLuint tex, int w, int h, const Rect* only, const std::function<void()>& draw) {
    if (!fb.usable() || copiesBroken) return false;
    const bool complete = framebufferOn(tex);
    if (complete) {
        glViewport(0, 0, w, h);
        if (only) {
            glScissor(only->x, only->y, only->w, only->h);
        } else {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        draw();
    }
    framebufferOff();
    // Back to the window (or the picture) as applyState left it.
    glEnable(GL_SCISSOR_TEST);
    targetScissor(applied.clip, applied.dh);
    glViewport(0, 0, applied.dw, applied.dh);
    targetProjection(applied.vw, applied.vh);
    if (!complete) copiesBroken = true;
    return complete;
}

// A w x h texture drawn by `draw` (cleared to transparent, unclipped, its window rows the
// texture's rows): `into` where given (one of that size, whose texels go), else a fresh one;
// 0 when the driver cannot, and then never tried again (`into` deleted).
GLuint renderToTexture(int w, int h, const std::function<void()>& draw, GLuint into) {
    const GLuint tex = into ? into : fb.usable() && !copiesBroken ? makeTexture(w, h, false, nullptr) : 0;
    if (tex && renderInto(tex, w, h, nullptr, draw)) return tex;
    if (tex) {
        glDeleteTextures(1, &tex);
        sampling.erase(tex);
    }
    return 0;
}

// crowded: the frame just shown was.
void forgetIdleCopies(bool crowded) {
    ++frameNumber;
    const unsigned idle = crowded ? kCrowdedIdleFrames : kCopyIdleFrames;
    for (size_t i = layers.size(); i-- > 0;)
        if (layers[i].lastFrame + idle < frameNumber) {
            dropLayer(layers[i]);
            layers.erase(layers.begin() + long(i));
        }
}

// What stands in for a group of the deferred draws: a texture and the rectangle (device
// pixels) it covers.
struct StandIn {
    GLuint texture = 0;
    Rect rect;
};

// Each group of the deferred draws that `make` gives a stand-in becomes it: one solid quad of
// the whole texture, its first row the rectangle's top one.
template <class Make>
void standIn(const std::vector<LayerGroup>& ranges, Make make) {
    if (ranges.empty()) return;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    std::vector<DeferredDraw> out;
    out.reserve(deferred.size());
    size_t next = 0;
    for (const LayerGroup& r : ranges) {
        out.insert(out.end(), deferred.begin() + long(next), deferred.begin() + long(r.first));
        next = r.first + r.count;
        StandIn st;
        if (!make(r, st)) {
            out.insert(out.end(), deferred.begin() + long(r.first), deferred.begin() + long(next));
            continue;
        }
        const float x0 = float(st.rect.x) / kx, x1 = float(st.rect.x + st.rect.w) / kx;
        const float y0 = float(st.rect.y) / ky, y1 = float(st.rect.y + st.rect.h) / ky;
        out.push_back(DeferredDraw{st.texture, SOLIDBLEND, false, unsigned(frameVerts.size()), 6});
        appendQuad(frameVerts, x0, y0, x1, y1, 0, 0, 1, 1, 0xFFFFFFFFu);
    }
    out.insert(out.end(), deferred.begin() + long(next), deferred.end());
    deferred.swap(out);
}

// The layer's draws made again into its fresh texture, moved by whole pixels only, its first
// row the rectangle's top one as in the window's memory and the picture's: its stand-in is
// then a plain block copy to a software rasteriser.
void layerProjection(const Rect& r) {
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    setProjection(float(r.x) / kx, float(r.x + r.w) / kx, float(r.y) / ky, float(r.y + r.h) / ky);
}

bool makeLayer(Layer& l) {
    l.texture = renderToTexture(l.rect.w, l.rect.h, [&] {
        layerProjection(l.rect);
        issue(l.draws, l.verts);
    });
    return l.texture != 0;
}

bool sameDraw(const DeferredDraw& a, const std::vector<Vertex>& va, const DeferredDraw& b,
              const std::vector<Vertex>& vb) {
    return a.texture == b.texture && a.blend == b.blend && a.linear == b.linear && a.count == b.count &&
           std::memcmp(&va[a.first], &vb[b.first], a.count * sizeof(Vertex)) == 0;
}

// The group's draws, kept with their own vertices.
void keepDraws(Layer& l, const LayerGroup& g) {
    l.draws.assign(deferred.begin() + long(g.first), deferred.begin() + long(g.first + g.count));
    l.verts.clear();
    for (DeferredDraw& d : l.draws) {
        const unsigned at = unsigned(l.verts.size());
        l.verts.insert(l.verts.end(), frameVerts.begin() + d.first, frameVerts.begin() + d.first + d.count);
        d.first = at;
    }
}

// A made layer the group draws the same but for a few draws in small parts of it (the cells
// the pointer left and entered): those parts alone are drawn again into it, every draw
// reaching into one clipped to it, so the rest stays as the same draws made it.
constexpr size_t kMaxPatchedDraws = 128;
constexpr size_t kMaxPatches = 16;
bool patchLayer(Layer& l, const LayerGroup& g, size_t hash) {
    if (!l.texture || l.draws.size() != g.count || l.rect.x != g.rect.x || l.rect.y != g.rect.y ||
        l.rect.w != g.rect.w || l.rect.h != g.rect.h)
        return false;
    std::vector<Rect> dirty;  // apart from each other
    size_t changed = 0;
    for (size_t i = 0; i < g.count; ++i) {
        const DeferredDraw& now = deferred[g.first + i];
        if (sameDraw(l.draws[i], l.verts, now, frameVerts)) continue;
        if (++changed > kMaxPatchedDraws) return false;
        for (const Rect& part : {reach(l.draws[i], l.verts), reach(now, frameVerts)}) {
            Rect r = meetRect(part, l.rect);
            for (size_t k = dirty.size(); k-- > 0;) {
                const Rect m = meetRect(r, dirty[k]);
                if (m.w > 0 && m.h > 0) {
                    r = joinRect(r, dirty[k]);
                    dirty.erase(dirty.begin() + long(k));
                    k = dirty.size();  // the grown one may meet others now
                }
            }
            if (r.w > 0 && r.h > 0) dirty.push_back(r);
        }
    }
    long area = 0;
    for (const Rect& r : dirty) area += long(r.w) * r.h;
    if (changed == 0 || dirty.size() > kMaxPatches || area * 4 > long(l.rect.w) * l.rect.h) return false;
    keepDraws(l, g);
    l.hash = hash;
    // The texture's rows run down from the rectangle's top row.
    auto rows = [&](const Rect& part) { return Rect{part.x - l.rect.x, part.y - l.rect.y, part.w, part.h}; };
    const Rect firstRows = rows(dirty[0]);
    const bool done = renderInto(l.texture, l.rect.w, l.rect.h, &firstRows, [&] {
        layerProjection(l.rect);
        const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
        std::vector<Rect> reaches;
        reaches.reserve(l.draws.size());
        for (const DeferredDraw& d : l.draws) reaches.push_back(reach(d, l.verts));
        std::vector<DeferredDraw> reaching;
        std::vector<Vertex> cut;
        for (const Rect& part : dirty) {
            // Each draw reaching into the part cut down to it (whole where it cannot be cut,
            // the clip keeps it in).
            reaching.clear();
            cut.clear();
            for (size_t i = 0; i < l.draws.size(); ++i) {
                const Rect r = meetRect(reaches[i], part);
                if (r.w <= 0 || r.h <= 0) continue;
                DeferredDraw d = l.draws[i];
                const unsigned at = unsigned(cut.size());
                const int clipped = clipQuad(&l.verts[d.first], part, kx, ky, cut);
                if (clipped == 0) continue;
                if (clipped < 0)
                    cut.insert(cut.end(), l.verts.begin() + d.first, l.verts.begin() + d.first + d.count);
                d.first = at;
                d.count = unsigned(cut.size()) - at;
                reaching.push_back(d);
            }
            const Rect only = rows(part);
            glScissor(only.x, only.y, only.w, only.h);
            issue(reaching, cut);
        }
    });
    if (!done) dropLayer(l);
    return done;
}

// The layer's texture for a group of the deferred draws, or 0: draw them as they are.
GLuint layerFor(const LayerGroup& g) {
    size_t h = std::hash<long long>()((long long)g.rect.x << 32 | unsigned(g.rect.y));
    const DeferredDraw* first = &deferred[g.first];
    for (size_t i = 0; i < g.count; ++i) {
        const DeferredDraw& d = first[i];
        h = h * 1099511628211ull ^ (size_t(d.texture) << 8 | size_t(d.blend) << 1 | size_t(d.linear));
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&frameVerts[d.first]);
        for (size_t b = 0; b < d.count * sizeof(Vertex); b += sizeof(uint32_t)) {
            uint32_t word;
            std::memcpy(&word, bytes + b, sizeof word);
            h = (h ^ word) * 1099511628211ull;
        }
    }
    auto same = [&](const Layer& l) {
        if (l.hash != h || l.draws.size() != g.count || l.rect.x != g.rect.x || l.rect.y != g.rect.y ||
            l.rect.w != g.rect.w || l.rect.h != g.rect.h)
            return false;
        for (size_t i = 0; i < g.count; ++i)
            if (!sameDraw(l.draws[i], l.verts, first[i], frameVerts)) return false;
        return true;
    };
    for (Layer& l : layers)
        if (same(l)) {
            const bool again = l.lastFrame + 1 >= frameNumber;
            l.lastFrame = frameNumber;
            if (!l.texture && again && !makeLayer(l)) return 0;
            return l.texture;
        }
    // The latest made layer may be mended.
    Layer* latest = nullptr;
    for (Layer& l : layers)
        if (l.texture && (!latest || l.lastFrame > latest->lastFrame)) latest = &l;
    if (latest && patchLayer(*latest, g, h)) {
        latest->lastFrame = frameNumber;
        return latest->texture;
    }
    if (long(g.rect.w) * g.rect.h > kMaxLayerPixels) return 0;
    // New: remembered, made if it comes again. The longest idle one makes room (one not made
    // first, so a board that keeps changing keeps the copy it mends), never one this frame's
    // draws may use.
    if (layers.size() >= kMaxLayers) {
        auto idle = std::min_element(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
            return std::make_pair(a.texture != 0, a.lastFrame) < std::make_pair(b.texture != 0, b.lastFrame);
        });
        if (idle->lastFrame == frameNumber) return 0;
        dropLayer(*idle);
        layers.erase(idle);
    }
    Layer l;
    l.hash = h;
    l.rect = g.rect;
    l.lastFrame = frameNumber;
    keepDraws(l, g);
    layers.push_back(std::move(l));
    return 0;
}

// Groups drawn the same as when their layer was made become one solid copy of it.
void drawLayersAsCopies() {
    if (copiesBroken || !fb.usable()) return;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    standIn(findLayerGroups(deferred, frameVerts, kx, ky, textureSize), [](const LayerGroup& g, StandIn& st) {
        st = StandIn{layerFor(g), g.rect};
        return st.texture != 0;
    });
}

}  // namespace gfx::gl
