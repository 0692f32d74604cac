// Draws handed to GL: runs of one texture, blend and filter, and the parts a frame goes to the
// driver in.
#include <algorithm>
#include <span>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/detail/clip_runs.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

// The draws being handed to GL, each with its texture, blend and filter, and the vertices
// they index (what later opaque draws hide left out, and stand-ins, go after them).
std::vector<Vertex> frameVerts;
std::vector<DeferredDraw> deferred;
std::vector<Vertex> run;  // one glDrawArrays' vertices
// Vertices a glDrawArrays takes at most: a large board's win has runs of tens of thousands,
// and the copy for one would be a MiB. Split at draws, in order, the pixels are the same.
// A part of the frame ends at this many too: the driver bins what a part holds until it is
// drawn, and half of 6 K kept the win's burst most of a MiB lighter for the same time.
constexpr size_t kMostRunVerts = 3 * 1024;

// A frame goes in parts of kFirstPart draws, then kDrawsPerPart: llvmpipe keeps a 64 KiB
// block for every draw that changes state until its part is drawn, so small parts keep a
// busy frame (a win's particles) a few MiB lighter, for no more time a frame.
constexpr int kFirstPart = 8;
constexpr int kDrawsPerPart = 8;
// Parts of a frame handed to the driver and not drawn yet: it draws them on threads of its
// own while we go on, and keeps every draw of them until then. With more than these waiting,
// the oldest is waited for.
constexpr size_t kPartsInFlight = 2;
DriverParts parts;

void handOverPart() {
    if (parts.usable())
        if (GLsync s = parts.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) parts.waiting.push_back(s);
    glFlush();
    while (parts.waiting.size() > kPartsInFlight) {
        parts.wait(parts.waiting.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
        parts.del(parts.waiting.front());
        parts.waiting.pop_front();
    }
}

// The swap waits for the whole frame: every part is drawn by then.
void forgetParts() {
    if (parts.usable())
        for (GLsync s : parts.waiting) parts.del(s);
    parts.waiting.clear();
}

// Fewer changes of state than this are not worth sorting the draws for.
constexpr size_t kBatchFrom = 64;
int drawsUnflushed = 0;     // draws handed to GL since the last flush or swap
size_t vertsUnflushed = 0;  // and their vertices
bool partedFrame = false;  // the frame has been handed over in parts

// The mapping from virtual units onto GL's window rows (upward).
void setProjection(float left, float right, float bottom, float top) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void pointArrays(const std::vector<Vertex>& v) {
    const char* base = reinterpret_cast<const char*>(v.data());
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, rgba));
}

// Whether linear sampling of the draw may read the smaller levels of its texture: not when
// it shows nowhere more than a texel a pixel (then only the largest is read anyway).
bool readsLevels(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    if (!exactSavings || !d.linear) return true;
    auto it = sampling.find(d.texture);
    if (it == sampling.end() || !it->second.mipmapped) return true;
    // On a display smaller than the virtual space, a picture at its size reads only its
    // largest level, as it would drawn into the picture and scaled down with it.
    return !enlargedOnly(&verts[d.first], d.count, std::max(1.0f, float(applied.dw) / applied.vw),
                         std::max(1.0f, float(applied.dh) / applied.vh), it->second.w, it->second.h);
}

double cheapArea = 0;  // pixels the programs shaded since fixed-function shading last came

// The device pixels the run covers inside the clip.
double runArea() {
    // Vertices are in virtual units: the draws were made under the mapping GL has now. A quad
    // (or triangle) counts only inside the clip: the part of its bounds there, times the
    // share of its bounds it fills.
    const double kx = double(applied.dw) / double(applied.vw), ky = double(applied.dh) / double(applied.vh);
    const Rect& clip = applied.clip;
    double area = 0;
    const size_t step = run.size() % 6 == 0 ? 6 : 3;
    for (size_t i = 0; i + step <= run.size(); i += step) {
        double filled = 0, x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
        for (size_t t = i; t < i + step; t += 3) {
            const Vertex &a = run[t], &b = run[t + 1], &c = run[t + 2];
            filled += 0.5 * std::fabs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y));
        }
        for (size_t t = i; t < i + step; ++t) {
            x0 = std::min(x0, double(run[t].x));
            y0 = std::min(y0, double(run[t].y));
            x1 = std::max(x1, double(run[t].x));
            y1 = std::max(y1, double(run[t].y));
        }
        const double box = (x1 - x0) * (y1 - y0) * kx * ky;
        const double mx0 = std::max(x0 * kx, double(clip.x)), my0 = std::max(y0 * ky, double(clip.y));
        const double mx1 = std::min(x1 * kx, double(clip.x + clip.w)), my1 = std::min(y1 * ky, double(clip.y + clip.h));
        if (box > 0 && mx1 > mx0 && my1 > my0) area += filled * kx * ky * (mx1 - mx0) * (my1 - my0) / box;
    }
    return area;
}

// Triangles inside in a row worth a draw of their own between ones reaching outside.
constexpr size_t kFewestInside = 64;

// The run's triangles to GL: one glDrawArrays, or a few where some reach outside.
void drawRun(GLuint texture, int blend, bool linear, bool levels, uint8_t fade) {
    if (run.empty()) return;
    // An opaque picture faded by white: the texture copied as it is, its opacity the blend's
    // constant. The blend then works on the same bytes, so the same pixels; and a software
    // rasteriser draws it on its cheap path, which tinted shading never takes. A filtered one
    // (the story's scaled backgrounds fading in) goes so with the filtered shortcuts on: its
    // filtering then rounds as the cheaper copy's does.
    if (fade && (!exactSavings || !blendColour || blend != ALPHABLEND || !programs.usable() ||
                 (linear && !filteredShortcuts)))
        fade = 0;
    const uint32_t first = run.front().rgba;
    const bool same = std::all_of(run.begin(), run.end(), [&](const Vertex& v) { return v.rgba == first; });
    const bool cheap = shade(texture, fade || (texture && same && first == 0xFFFFFFFFu), linear, same ? &first : nullptr);
    // A software rasteriser shades a tile on its cheap path only when every draw the driver
    // has for it can take that path: one fixed-function draw has the whole tile shaded the
    // slow way. So what the programs drew is handed over on its own before fixed-function
    // shading follows, once it covers an eighth of what draws land on.
    if (!cheap) {
        if (cheapArea * 8 >= double(applied.dw) * double(applied.dh)) glFlush();
        cheapArea = 0;
    }
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        setSampling(texture, linear, levels);
    }
    switch (blend) {
        case SOLIDBLEND:
            glDisable(GL_BLEND);
            break;
        case LIGHTBLEND:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case kBlendIntoLayer:
            glEnable(GL_BLEND);
            blendSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kBlendLayer:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kBlendAdd:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case kBlendLeast:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            blendEquation(GL_MIN);
            break;
        default:
            glEnable(GL_BLEND);
            if (fade) {
                blendColour(0, 0, 0, float(fade) / 255.0f);
                glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            break;
    }
    pointArrays(run);
    // Cut where the triangles reach outside: see clip_runs.h.
    static std::vector<VertexRange> ranges;
    splitAtOutside(run, applied.vw, applied.vh, kFewestInside, ranges);
    for (const VertexRange& r : ranges) {
        glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
        ++frameCost.draws;
    }
    if (blend == kBlendLeast) blendEquation(GL_FUNC_ADD);
    // A software driver keeps every draw's state until the frame is drawn: a frame of
    // thousands of draws (a large board's win) would hold a hundred MiB. Handing it over in
    // parts, no more than a few of them waiting to be drawn, bounds that and changes no pixel.
    // Its triangles binned into every tile they touch cost the driver more than the draw:
    // a part ends at a run's worth of vertices too (a win's pieces, 2 MiB less at their peak).
    vertsUnflushed += run.size();
    if (++drawsUnflushed >= (partedFrame ? kDrawsPerPart : kFirstPart) || vertsUnflushed >= kMostRunVerts) {
        partedFrame = true;
        handOverPart();
        drawsUnflushed = 0;
        vertsUnflushed = 0;
    }
    const double area = runArea();
    frameCost.pixels += area;
    if (blend != SOLIDBLEND) frameCost.blendedPixels += area;
    if (texture && linear) frameCost.filteredPixels += area;
    if (cheap) cheapArea += area;
    run.clear();
}

bool blendsAlong(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    if (!d.opaque) return false;
    const Rect r = reach(d, verts);
    return long(r.w) * r.h <= kBlendedOpaqueArea;
}

// Draws to GL, those of one texture, blend and filter in a row as one.
void issueRuns(const DeferredDraw* from, size_t n, const std::vector<Vertex>& verts) {
    const DeferredDraw* last = nullptr;
    bool lastLevels = true;
    int blend = 0;              // the run's
    bool smallOpaque = false;   // the run is of small opaque draws only, so far
    for (const DeferredDraw& d : std::span(from, n)) {
        const bool levels = readsLevels(d, verts);
        const bool along = culling && blendsAlong(d, verts);
        bool joins = last && d.texture == last->texture && d.linear == last->linear && levels == lastLevels &&
                     d.fade == last->fade && run.size() + d.count <= kMostRunVerts;
        if (joins && d.blend != blend) {
            if (along && blend == ALPHABLEND) {
                // goes blended
            } else if (d.blend == ALPHABLEND && smallOpaque) {
                blend = ALPHABLEND;
            } else {
                joins = false;
            }
        }
        if (last && !joins) drawRun(last->texture, blend, last->linear, lastLevels, last->fade);
        if (!joins) {
            blend = d.blend;
            smallOpaque = true;
        }
        smallOpaque = smallOpaque && along;
        run.insert(run.end(), verts.begin() + d.first, verts.begin() + d.first + d.count);
        last = &d;
        lastLevels = levels;
    }
    if (last) drawRun(last->texture, blend, last->linear, lastLevels, last->fade);
}

// The layer drawn on our side a draw belongs in a row of, if any.
namespace {
enum LayerRow { kOther, kSoft, kLight, kTurned, kScaled, kSmoke, kPuffs, kVeil };
LayerRow layerRowOf(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    if (&d == veilCut.draw) return kVeil;
    if (d.blend == SOFTBLEND) return kSoft;
    if (d.blend == SMOKEBLEND) return kPuffs;
    if (lightDraw(d)) return kLight;
    if (turnedDraw(d, verts)) return kTurned;
    if (alphaSpark(d)) return kSmoke;
    if (scaledDraw(d)) return kScaled;
    return kOther;
}
// Whether the draws round `at` (sparks and smoke, neither alone) may go as one mixed layer.
bool inMixedRow(const DeferredDraw* draws, size_t n, size_t at, const std::vector<Vertex>& verts) {
    auto mixes = [&](size_t k) {
        const LayerRow r = layerRowOf(draws[k], verts);
        return r == kLight || r == kSmoke;
    };
    bool kinds[2] = {false, false};
    for (size_t k = at; k < n && mixes(k); ++k) kinds[layerRowOf(draws[k], verts) == kSmoke] = true;
    for (size_t k = at; k-- > 0 && mixes(k);) kinds[layerRowOf(draws[k], verts) == kSmoke] = true;
    return kinds[0] && kinds[1];
}
}  // namespace

bool splitsCleanly(const DeferredDraw* draws, size_t n, size_t at, const std::vector<Vertex>& verts) {
    if (at == 0 || at >= n) return true;
    const LayerRow row = layerRowOf(draws[at], verts), before = layerRowOf(draws[at - 1], verts);
    const bool mixing = (row == kLight || row == kSmoke) && (before == kLight || before == kSmoke);
    if (mixing && inMixedRow(draws, n, at, verts)) return false;
    if (row == kOther || row == kSmoke || before != row) return true;
    if (row != kScaled) return false;  // a layer of the whole row
    // A scaled layer begins at an opaque picture and takes the pictures after it.
    for (size_t k = at; k-- > 0 && layerRowOf(draws[k], verts) == kScaled;)
        if (draws[k].opaque) return false;
    return true;
}

// Draws to GL, those of one texture, blend and filter in a row as one, and each row of soft
// ones (see SOFTBLEND), or of small added pictures whose texels are kept, as a layer of their
// own where it may be.
void issue(const std::vector<DeferredDraw>& draws, const std::vector<Vertex>& verts) {
    auto rowOf = [&verts](const DeferredDraw& d) { return layerRowOf(d, verts); };
    veilCut.draw = nullptr;
    for (size_t i = 0, j = 0; i < draws.size(); i = j) {
        const LayerRow row = rowOf(draws[i]);
        if (row == kVeil) {
            // Blended into a scaled layer: only what lies elsewhere is left.
            veilCut.draw = nullptr;
            j = i + 1;
            if (veilCut.left.count) issueRuns(&veilCut.left, 1, veilCut.verts);
            continue;
        }
        if (row == kLight || row == kSmoke) {
            // Sparks and smoke mixed: one layer, in their order, where the row holds both and
            // enough of them; else each row of one kind as ever.
            bool smoke = false, sparks = false;
            for (j = i; j < draws.size(); ++j) {
                const LayerRow r = rowOf(draws[j]);
                if (r != kLight && r != kSmoke) break;
                smoke = smoke || r == kSmoke;
                sparks = sparks || r == kLight;
            }
            if (smoke && sparks && drawMixedLayer(&draws[i], j - i, verts)) continue;
            for (size_t k = i, e = i; k < j; k = e) {
                const LayerRow r = rowOf(draws[k]);
                for (e = k + 1; e < j && rowOf(draws[e]) == r; ++e) {
                }
                if (r != kLight || !drawLightLayer(&draws[k], e - k, verts)) issueRuns(&draws[k], e - k, verts);
            }
            continue;
        }
        for (j = i + 1; j < draws.size() && rowOf(draws[j]) == row; ++j) {
        }
        if (row == kScaled) {
            // Each large opaque picture of the row may begin a layer: the draws before it go as ever.
            // A row of turned pictures after it may be blended into the layer's texels.
            size_t turned = j;
            while (turned < draws.size() && rowOf(draws[turned]) == kTurned) ++turned;
            // And a row of puffs after those.
            size_t puffs = turned;
            while (puffs < draws.size() && rowOf(draws[puffs]) == kPuffs) ++puffs;
            for (size_t k = i; k < j;) {
                if (const size_t took = drawScaledLayer(&draws[k], j - k, draws.size() - k, verts, draws.data() + j,
                                                        turned - j, draws.data() + turned, puffs - turned)) {
                    k += took;
                    continue;
                }
                size_t e = k + 1;
                while (e < j && !draws[e].opaque) ++e;
                issueRuns(&draws[k], e - k, verts);
                k = e;
            }
            if (turned > j && drawTurnedRest(&draws[j], turned - j, verts)) j = turned;
            if (smokeTakenOver()) j = puffs;  // taken only where the turned row was, if any
            continue;
        }
        const bool layered = row == kSoft    ? drawSoftLayer(&draws[i], j - i, verts)
                             : row == kLight ? drawLightLayer(&draws[i], j - i, verts)
                             : row == kTurned ? drawTurnedLayer(&draws[i], j - i, verts)
                             : row == kPuffs  ? drawSmokeLayer(&draws[i], j - i, verts)
                                              : false;
        if (!layered) issueRuns(&draws[i], j - i, verts);
    }
    veilCut.draw = nullptr;
}

// The device pixels a draw may touch, a pixel to spare on each side.
Rect reach(const DeferredDraw& d, const std::vector<Vertex>& verts, float kx, float ky) {
    float x0 = verts[d.first].x, y0 = verts[d.first].y, x1 = x0, y1 = y0;
    for (unsigned i = d.first + 1; i < d.first + d.count; ++i) {
        x0 = std::min(x0, verts[i].x);
        y0 = std::min(y0, verts[i].y);
        x1 = std::max(x1, verts[i].x);
        y1 = std::max(y1, verts[i].y);
    }
    const int spare = d.blend == SOFTBLEND ? kSoftSpare : 1;
    const int px0 = int(std::floor(x0 * kx)) - spare, py0 = int(std::floor(y0 * ky)) - spare;
    const int px1 = int(std::ceil(x1 * kx)) + spare, py1 = int(std::ceil(y1 * ky)) + spare;
    return Rect{px0, py0, px1 - px0, py1 - py0};
}

Rect reach(const DeferredDraw& d, const std::vector<Vertex>& verts) {
    return reach(d, verts, float(applied.dw) / applied.vw, float(applied.dh) / applied.vh);
}

Rect meetRect(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Changes of texture, blend or filter along the draws as issue hands them on: a row of sparks
// long enough for a light layer counts as one, its order of no account (adding is the same in
// any order), so the hall's thousands of sparks in a few pictures are not sorted for it.
size_t runsToIssue(const std::vector<DeferredDraw>& draws, const std::vector<Vertex>& verts) {
    if (!filteredShortcuts) return countRuns(draws);
    size_t runs = 0;
    for (size_t i = 0, j = 0; i < draws.size(); i = j) {
        size_t quads = 0;
        for (j = i; j < draws.size() && lightDraw(draws[j]); ++j) quads += draws[j].count / 6;
        if (quads >= kLeastLightQuads && takesLightRow(&draws[i], j - i, verts)) {
            ++runs;
            continue;
        }
        j = std::max(j, i + 1);
        for (size_t k = i; k < j; ++k)
            if (startsRun(draws, k)) ++runs;
    }
    return runs;
}

// Hands the deferred draws to GL, what later opaque draws hide left out and (standIns) what
// was made before copied.
// `keep`: the vertices before it stay (the frame's record, drawn in place).
void drawDeferred(bool standIns, size_t keep) {
    if (deferred.empty()) return;
    if (culling) {
        cullHidden(deferred, frameVerts, float(applied.dw) / applied.vw, float(applied.dh) / applied.vh,
                   applied.clip);
        if (standIns) drawLayersAsCopies();
        if (runsToIssue(deferred, frameVerts) > kBatchFrom)
            batchDraws(deferred, frameVerts, float(applied.dw) / applied.vw, float(applied.dh) / applied.vh,
                       applied.clip);
    }
    issue(deferred, frameVerts);
    deferred.clear();
    frameVerts.resize(keep);
}

}  // namespace gfx::gl
