// Still pictures on a display the draws are scaled onto (the cut-scenes on a smaller window):
// a large picture drawn upright and filtered in the same place frame after frame, whatever its
// opacity, is filtered once into a texture of the display pixels its quads surely cover, and
// from then on copied from there, unfiltered and on the pixel grid, at its own colour and
// blend. A software rasteriser filters a scaled picture on its cheap path by stretching each
// row from pairs of texels, far dearer than copying rows; the hall fading out under the map
// scales three pictures the window's size every frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

// Smaller pictures are not worth a texture and a draw of their own.
constexpr long kLeastStillPixels = 128 * 128;
// A copy not drawn for this many frames goes.
constexpr unsigned kStillIdleFrames = 2;

// A quad's corners that place it: its top-left and bottom-right, colour aside.
struct Corners {
    float x0, y0, u0, v0, x1, y1, u1, v1;
    bool operator==(const Corners&) const = default;
    bool sameTexels(const Corners& o) const { return u0 == o.u0 && v0 == o.v0 && u1 == o.u1 && v1 == o.v1; }
};

struct Still {
    unsigned source = 0;           // the picture's texture
    std::vector<Corners> quads;    // its quads (a picture's pieces), in order
    int dw = 0, dh = 0;            // the target's pixels
    float vw = 0, vh = 0;          // and the virtual space on them
    unsigned lastFrame = 0;        // the last frame it was drawn in
    bool moving = false;           // drawn elsewhere the frame before
    bool declined = false;         // not worth a copy (an edge unsure, too small, no room)
    GLuint copy = 0;               // 0 until made
    Rect box;                      // the copy's pixels on the target
    std::vector<Rect> sure;        // each quad's pixels it surely covers, within box
};

std::vector<Still> stills;
long stillHeldPixels = 0;

// Copies let go, kept a while for the next of their size: a picture copied, then moved (a
// zoom), is copied again where it comes to rest, a scene's next picture at rest is copied at
// the size of the last, and a texture made anew has its pages brought in again (some 6 ms
// for a window's worth on the machine measured). Together no larger than twice the display:
// a caption's copy let go after a picture's does not push it out.
constexpr unsigned kSpareIdleFrames = 600;
struct Spare {
    GLuint texture = 0;
    int w = 0, h = 0;
    unsigned since = 0;
};
std::vector<Spare> spares;  // the oldest first

void dropSpare(size_t i) {
    glDeleteTextures(1, &spares[i].texture);
    sampling.erase(spares[i].texture);
    spares.erase(spares.begin() + long(i));
}

void keepSpare(GLuint texture, int w, int h) {
    spares.push_back(Spare{texture, w, h, frameNumber});
    long held = 0;
    for (const Spare& sp : spares) held += long(sp.w) * sp.h;
    for (const long most = 2 * long(applied.dw) * applied.dh; held > most && !spares.empty();) {
        held -= long(spares[0].w) * spares[0].h;
        dropSpare(0);
    }
}

// A spare of exactly w x h, taken out of the spares; 0 when there is none.
GLuint takeSpare(int w, int h) {
    for (size_t i = spares.size(); i-- > 0;)
        if (spares[i].w == w && spares[i].h == h) {
            const GLuint t = spares[i].texture;
            spares.erase(spares.begin() + long(i));
            return t;
        }
    return 0;
}

// Six vertices as the drawing code emits an upright quad whose texture coordinates follow its
// edges, one colour, its second triangle's corners texelled as the first's, right way round.
bool stillQuad(const Vertex* q, Corners& c) {
    if (!uprightOneColourQuad(q)) return false;
    if (q[0].u != q[3].u || q[0].v != q[3].v || q[2].u != q[4].u || q[2].v != q[4].v) return false;
    if (q[0].x >= q[1].x || q[0].y >= q[5].y) return false;
    c = Corners{q[0].x, q[0].y, q[0].u, q[0].v, q[2].x, q[2].y, q[2].u, q[2].v};
    return true;
}

// The copy's texture let go, or kept as a spare: one let go as its picture moved on, and one
// as large as a scene's picture (half the display or more) no longer drawn or whose picture
// went (see dropStillsWhere).
void dropStillCopy(Still& s, bool spare) {
    if (!s.copy) return;
    textureChanged(s.copy);
    if (spare) {
        keepSpare(s.copy, s.box.w, s.box.h);
    } else {
        glDeleteTextures(1, &s.copy);
        sampling.erase(s.copy);
    }
    stillHeldPixels -= long(s.box.w) * s.box.h;
    s.copy = 0;
}

// The pixels a quad surely covers (an edge the rasteriser may take either way fails it) and
// those it may touch at all, within the target.
bool quadPixels(const Corners& c, float kx, float ky, Rect& reach, Rect& sure) {
    const double x0 = double(c.x0) * kx, x1 = double(c.x1) * kx, y0 = double(c.y0) * ky, y1 = double(c.y1) * ky;
    int px0 = 0, px1 = 0, py0 = 0, py1 = 0;
    if (!edgeBetweenCentres(x0, true, px0) || !edgeBetweenCentres(x1, true, px1) ||
        !edgeBetweenCentres(y0, false, py0) || !edgeBetweenCentres(y1, false, py1))
        return false;
    const Rect all{0, 0, applied.dw, applied.dh};
    sure = meetRect(Rect{px0, py0, px1 - px0, py1 - py0}, all);
    const int bx0 = int(std::floor(x0)) - 1, by0 = int(std::floor(y0)) - 1;
    reach = meetRect(Rect{bx0, by0, int(std::ceil(x1)) + 1 - bx0, int(std::ceil(y1)) + 1 - by0}, all);
    return true;
}

// The picture's quads filtered into a fresh texture of their box, alone and unblended: each
// pixel what the driver's filtering gives it there.
bool makeStillCopy(Still& s, const Vertex* verts, float kx, float ky) {
    Rect box;
    long area = 0;
    s.sure.clear();
    for (const Corners& c : s.quads) {
        Rect reach, sure;
        if (!quadPixels(c, kx, ky, reach, sure)) return false;
        if (reach.w > 0 && reach.h > 0) box = joinRect(box, reach);
        s.sure.push_back(sure);
        area += long(sure.w) * sure.h;
    }
    if (area < kLeastStillPixels || box.w <= 0 || box.h <= 0) return false;
    // Together no more than the picture held that the display is drawn on instead of.
    const long most = long(std::ceil(applied.vw - 0.01f)) * long(std::ceil(applied.vh - 0.01f));
    if (stillHeldPixels + long(box.w) * box.h > most) return false;
    static std::vector<Vertex> white;
    static std::vector<DeferredDraw> draws;
    white.assign(verts, verts + 6 * s.quads.size());
    for (Vertex& v : white) v.rgba = 0xFFFFFFFFu;
    draws.clear();
    for (size_t i = 0; i < s.quads.size(); ++i) draws.push_back(DeferredDraw{s.source, SOLIDBLEND, true, unsigned(6 * i), 6});
    const Applied keep = applied;
    const GLuint spare = takeSpare(box.w, box.h);
    if (spare) textureChanged(spare);  // new texels under a name the last frame may have drawn
    s.copy = renderToTexture(box.w, box.h, [&] {
        setProjection(float(box.x) / kx, float(box.x + box.w) / kx, float(box.y) / ky, float(box.y + box.h) / ky);
        issueRuns(draws.data(), draws.size(), white);
    }, spare);
    applied = keep;
    if (!s.copy) return false;
    s.box = box;
    stillHeldPixels += long(box.w) * box.h;
    return true;
}

}  // namespace

bool stillCopy(unsigned texture, const Vertex* verts, size_t quads, std::vector<Vertex>& out, unsigned& copy) {
    if (!filteredShortcuts || !exactSavings || !scaledOnDisplay() || copiesBroken || !fb.usable()) return false;
    const float kx = float(applied.dw) / applied.vw, ky = float(applied.dh) / applied.vh;
    // Only on a display smaller than the virtual space: magnified onto a full screen, a copy's
    // edges came out up to 200 levels off the driver's own filtering of the picture.
    if (kx > 1.001f || ky > 1.001f) return false;
    static std::vector<Corners> quadsNow;
    quadsNow.clear();
    double area = 0;
    for (size_t i = 0; i < quads; ++i) {
        Corners c;
        if (!stillQuad(verts + 6 * i, c)) return false;
        quadsNow.push_back(c);
        area += double(c.x1 - c.x0) * kx * double(c.y1 - c.y0) * ky;
    }
    if (area < double(kLeastStillPixels)) return false;  // not remembered
    auto onTarget = [](const Still& s) {
        return s.dw == applied.dw && s.dh == applied.dh && s.vw == applied.vw && s.vh == applied.vh;
    };
    auto it = std::find_if(stills.begin(), stills.end(),
                           [&](const Still& s) { return s.source == texture && s.quads == quadsNow && onTarget(s); });
    if (it == stills.end()) {
        // The same texels drawn last frame elsewhere and not yet in this one: the picture
        // moves, and is copied once it stays in a place two frames.
        auto moved = std::find_if(stills.begin(), stills.end(), [&](const Still& s) {
            if (s.source != texture || s.lastFrame + 1 != frameNumber || s.quads.size() != quadsNow.size() ||
                !onTarget(s))
                return false;
            for (size_t i = 0; i < quadsNow.size(); ++i)
                if (!s.quads[i].sameTexels(quadsNow[i])) return false;
            return true;
        });
        if (moved != stills.end()) {
            dropStillCopy(*moved, true);
            moved->quads = quadsNow;
            moved->lastFrame = frameNumber;
            moved->moving = true;
            moved->declined = false;
            return false;
        }
        // Come anew: copied at once, so that the frame drawn again as it is comes out the same.
        Still s;
        s.source = texture;
        s.quads = quadsNow;
        s.dw = applied.dw;
        s.dh = applied.dh;
        s.vw = applied.vw;
        s.vh = applied.vh;
        s.lastFrame = frameNumber;
        stills.push_back(std::move(s));
        it = stills.end() - 1;
    }
    Still& s = *it;
    if (s.moving && s.lastFrame + 1 == frameNumber) s.moving = false;  // it stayed
    s.lastFrame = frameNumber;
    if (s.declined || s.moving) return false;
    if (!s.copy && !makeStillCopy(s, verts, kx, ky)) {
        s.declined = true;  // until it moves or goes
        return false;
    }
    out.clear();
    for (size_t i = 0; i < s.quads.size(); ++i) {
        const Rect& r = s.sure[i];
        if (r.w <= 0 || r.h <= 0) continue;
        const float u0 = float(r.x - s.box.x) / float(s.box.w), u1 = float(r.x + r.w - s.box.x) / float(s.box.w);
        const float v0 = float(r.y - s.box.y) / float(s.box.h), v1 = float(r.y + r.h - s.box.y) / float(s.box.h);
        appendQuad(out, float(r.x) / kx, float(r.y) / ky, float(r.x + r.w) / kx, float(r.y + r.h) / ky, u0, v0, u1, v1,
                   verts[6 * i].rgba);
    }
    copy = s.copy;
    return true;
}

namespace {
// By index, from the end: dropping a copy tells the frame its texture changed, which comes
// back here (for the copy's texture, no still's source).
template <typename Gone>
void dropStillsWhere(Gone gone, bool spareLarge = false) {
    for (size_t i = stills.size(); i-- > 0;)
        if (gone(stills[i])) {
            Still& s = stills[i];
            dropStillCopy(s, spareLarge && 2 * long(s.box.w) * s.box.h >= long(applied.dw) * applied.dh);
            stills.erase(stills.begin() + long(i));
        }
}
}  // namespace

void forgetStillsOf(unsigned texture) {
    dropStillsWhere([texture](const Still& s) { return s.source == texture; }, true);
}

void forgetIdleStills() {
    dropStillsWhere([](const Still& s) { return s.lastFrame + kStillIdleFrames < frameNumber; }, true);
    while (!spares.empty() && spares[0].since + kSpareIdleFrames < frameNumber) dropSpare(0);
}

void dropStills() {
    dropStillsWhere([](const Still&) { return true; });
    while (!spares.empty()) dropSpare(0);
}

void forgetStills() {
    stills.clear();
    stillHeldPixels = 0;
    spares.clear();
}

}  // namespace gfx::gl
