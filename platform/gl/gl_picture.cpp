// What draws land on: the mapping and clip, and the picture a display of another size is
// drawn through, scaled onto it at the flip.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

Applied applied;
Picture picture;

Target target;
int shownW = -1, shownH = -1;  // the window the picture was last shown on
constexpr int kDriverTile = 64;  // a software rasteriser's tile, from the buffer's top-left
// A draw of its own costs the software rasteriser about what copying a tile and a half does.
constexpr long kDrawPixels = kDriverTile * kDriverTile * 3 / 2;
// The copy goes in cells of this many display pixels the changes touch, all in one draw, up
// to this many rectangles of them (past that, in parts of whole driver tiles).
constexpr int kCopyCell = 16;
constexpr size_t kMostCopyCells = 2048;

// Whether a display smaller than the virtual space, and a larger one, is drawn on itself
// (see setDrawOnDisplay).
bool drawOnDisplay = false, drawOnLarger = false;

// Rectangles of the picture drawn since it was last shown (all of it when `unshownAll`),
// and whether the window's back buffer holds the picture as last shown.
std::vector<Rect> unshown;
bool unshownAll = true;
bool windowHoldsPicture = false;

// Whether a drawable of winW x winH showing the virtual space vw x vh goes through the
// picture, and the size the picture then has: as the display is drawn now, or as it would
// be drawn on itself (`onDisplay`, `larger`: see setDrawOnDisplay).
bool wantPicture(int winW, int winH, float vw, float vh, bool onDisplay, bool larger, int& w, int& h) {
    if (!fb.usable() || copiesBroken || !(vw > 0) || !(vh > 0)) return false;
    if (std::fabs(float(winW) - vw) < 0.01f && std::fabs(float(winH) - vh) < 0.01f) return false;
    if (onDisplay && (larger || float(winW) < vw)) return false;
    w = int(std::ceil(vw - 0.01f));
    h = int(std::ceil(vh - 0.01f));
    return w > 0 && h > 0 && w <= maxTextureSize && h <= maxTextureSize;
}

void dropPicture() {
    forgetLastFrame();
    if (picture.fbo) fb.del(1, &picture.fbo);
    if (picture.texture) {
        glDeleteTextures(1, &picture.texture);
        sampling.erase(picture.texture);
    }
    picture = {};
}

// The picture of w x h texels for the virtual space vw x vh, bound to draw on; false (and
// the window drawn on) when the driver cannot.
bool usePicture(int w, int h, float vw, float vh) {
    if (picture.texture && (picture.w != w || picture.h != h)) dropPicture();
    if (!picture.texture) {
        picture.texture = makeTexture(w, h, false, nullptr);
        fb.gen(1, &picture.fbo);
        fb.bind(GL_FRAMEBUFFER, picture.fbo);
        fb.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
        if (fb.status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            fb.bind(GL_FRAMEBUFFER, 0);
            dropPicture();
            copiesBroken = true;
            return false;
        }
        picture.w = w;
        picture.h = h;
    }
    fb.bind(GL_FRAMEBUFFER, picture.fbo);
    picture.vw = vw;
    picture.vh = vh;
    picture.active = true;
    return true;
}

// The copy onto a display of w x h pixels, in the kCopyCell-pixel cells the changed
// rectangles touch, as quads of one draw; false (nothing drawn) when they are too many.
// Scissored parts of whole driver tiles were each a draw of their own, and small changes all
// over (the sea map's sparkles) touched most tiles: the display copied nearly whole, 55 draws
// a frame at 1920 x 1080. Each quad's texture coordinates are its own, so its filtering may
// round a level or two off the whole copy's, within the filtered tolerance.
bool copyCells(const std::vector<Rect>& changed, int w, int h, float u1, float v1) {
    static CellMask cells;
    static std::vector<Rect> rects;
    cells.reset(w, h, kCopyCell);
    for (const Rect& r : changed) cells.mark(r);
    cells.rects(rects);
    if (rects.size() > kMostCopyCells) return false;
    run.clear();
    const float fw = float(w), fh = float(h);
    for (const Rect& r : rects) {
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        appendQuad(run, x0, y0, x1, y1, x0 / fw * u1, y0 / fh * v1, x1 / fw * u1, y1 / fh * v1, 0xFFFFFFFFu);
    }
    if (run.empty()) return true;
    pointArrays(run);
    glScissor(0, 0, w, h);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(run.size()));
    ++frameCost.draws;
    frameCost.pixels += double(cells.area());
    frameCost.filteredPixels += double(cells.area());
    return true;
}

// The picture scaled onto the window's drawable (its back buffer), unblended: all of it, or
// where it was drawn since it was last shown when the back buffer still holds the rest.
void showPicture() {
    if (!picture.active) {
        unshown.clear();  // drawn on the window itself: there is nothing to show
        return;
    }
    if (!unshownAll && unshown.empty() && windowHoldsPicture) return;
    const int winW = drawableWidth(), winH = drawableHeight();
    fb.bind(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, winW, winH);
    setProjection(0, float(winW), float(winH), 0);
    // The texture's first row holds the virtual space's first.
    const float u1 = picture.vw / float(picture.w), v1 = picture.vh / float(picture.h);
    const float x1 = float(winW), y1 = float(winH);
    run.clear();
    appendQuad(run, 0, 0, x1, y1, 0, 0, u1, v1, 0xFFFFFFFFu);
    // The copy goes with the cheap shading, the one filtered draw it takes well: upright,
    // unmirrored and inside the window.
    shade(picture.texture, true, false);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    setSampling(picture.texture, true);
    glDisable(GL_BLEND);
    pointArrays(run);
    static std::vector<Rect> parts;
    parts.clear();
    if (unshownAll || !windowHoldsPicture || !keptBackBuffer || winW != shownW || winH != shownH) {
        parts.push_back(Rect{0, 0, winW, winH});
    } else {
        // Each changed rectangle of the picture where the copy shows it, a texel's filtering
        // to spare around it, copied in the small cells it touches.
        const float sx = float(winW) / picture.vw, sy = float(winH) / picture.vh;
        for (const Rect& r : unshown) {
            if (r.w <= 0 || r.h <= 0) continue;
            const int px0 = int(std::floor(float(r.x - 1) * sx)), py0 = int(std::floor(float(r.y - 1) * sy));
            const int px1 = int(std::ceil(float(r.x + r.w + 1) * sx)), py1 = int(std::ceil(float(r.y + r.h + 1) * sy));
            parts.push_back(Rect{px0, py0, px1 - px0, py1 - py0});
        }
        // Too many cells: whole tiles of the driver's, joined, each part through the scissor
        // (a filtered copy begun inside a tile can come out a shade off the one begun at its
        // corner, so these come out as the whole copy).
        if (copyCells(parts, winW, winH, u1, v1)) parts.clear();
        else parts = touchedTiles(parts, winW, winH, kDriverTile, kDrawPixels);
    }
    for (const Rect& r : parts) {
        glScissor(r.x, winH - r.y - r.h, r.w, r.h);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++frameCost.draws;
        frameCost.pixels += double(r.w) * double(r.h);
        frameCost.filteredPixels += double(r.w) * double(r.h);
    }
    run.clear();
    unshown.clear();
    unshownAll = false;
    windowHoldsPicture = true;
    shownW = winW;
    shownH = winH;
    // Drawing goes on in the picture as applyState sets it up again.
    applied.winW = -1;
}

// The picture keeps its rows from the top, as the window's back buffer does in memory: a
// software rasteriser takes an unscaled upright copy for a plain block copy, and an unfiltered
// or grid-aligned read for a nearest one, only where the texture's rows run the way the
// target's do, and the pictures drawn on it run from the top too. (Held the other way up,
// the outro's frames cost some 0.7 ms more in the window.)
void targetProjection(float vw, float vh) {
    if (picture.active)
        setProjection(0, vw, 0, vh);
    else
        setProjection(0, vw, vh, 0);
}

void targetScissor(const Rect& clip, int dh) {
    glScissor(clip.x, picture.active ? clip.y : dh - clip.y - clip.h, clip.w, clip.h);
}

// Maps the whole drawable (or the picture) to the virtual resolution and clips to the
// viewport.
void applyState() {
    const State& st = state();
    const int winW = drawableWidth(), winH = drawableHeight();
    if (winW == applied.winW && winH == applied.winH && st.virtW == applied.virtW && st.virtH == applied.virtH &&
        st.vpX == applied.vpX && st.vpY == applied.vpY && st.vpW == applied.vpW &&
        st.vpH == applied.vpH)
        return;
    flushBatch();
    int pw = 0, ph = 0;
    const bool toPicture = wantPicture(winW, winH, st.virtW, st.virtH, drawOnDisplay, drawOnLarger, pw, ph);
    // Drawn on something else now: what the frame has drawn so far goes where it was meant to.
    const Target now{toPicture, toPicture ? pw : winW, toPicture ? ph : winH};
    if (now.picture != target.picture || now.w != target.w || now.h != target.h) {
        drawPending();
        forgetLastFrame();
        target = now;
    }
    int dw = winW, dh = winH;
    float vw = st.virtW, vh = st.virtH;
    if (toPicture && usePicture(pw, ph, st.virtW, st.virtH)) {
        dw = pw;
        dh = ph;
        vw = float(pw);
        vh = float(ph);
    } else if (picture.active) {
        picture.active = false;
        fb.bind(GL_FRAMEBUFFER, 0);
        if (drawOnDisplay) dropPicture();  // its texels are of no use until the switch back
    }
    applied = Applied{dw, dh, vw, vh, st.vpX, st.vpY, st.vpW, st.vpH, Rect{}, winW, winH, st.virtW, st.virtH};
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    targetProjection(vw, vh);
    glLoadIdentity();
    float kx = float(dw) / vw, ky = float(dh) / vh;
    int x0 = int(std::lround(float(st.vpX) * kx)), y0 = int(std::lround(float(st.vpY) * ky));
    int x1 = int(std::lround(float(st.vpX + std::max(0, st.vpW)) * kx));
    int y1 = int(std::lround(float(st.vpY + std::max(0, st.vpH)) * ky));
    applied.clip = Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    targetScissor(applied.clip, dh);
}

// A cut-scene's pictures are nearly all filtered (scaled, turned, faded) on their way into the
// picture, and its scaled copy filters them again. Drawn straight onto a smaller display,
// scaled by the mapping, each is filtered once, a third fewer pixels are shaded (0.50 Mpx
// against 0.79 in an 819 x 614 window) and the copy goes. On a larger display each draw
// shades more pixels than in the picture: it pays for scenes that change in part or pan
// (the outro, a new voyage's story), not for the opening film's hall.
void setDrawOnDisplay(bool on, bool larger) {
    larger = on && larger;
    if (on == drawOnDisplay && larger == drawOnLarger) return;
    drawPending();
    if (!on) dropStills();
    drawOnDisplay = on;
    drawOnLarger = larger;
    applied.winW = -1;  // the next draw chooses what it lands on again
}

// Drawn on the display itself at a scale, every draw is filtered, and the driver steps its
// filtering along a row from where a scissor begins inside one of its tiles: a part of the
// frame drawn again comes out as the whole frame's only when it spans whole tiles across.
bool scaledOnDisplay() { return !picture.active && std::fabs(float(applied.dw) - applied.vw) >= 0.01f; }

bool displaySmallerThanVirtual() { return window && float(drawableWidth()) < state().virtW; }

long mostPartsArea() { return scaledOnDisplay() ? kMostPartsAreaScaled : kMostPartsArea; }

void wholeDriverTileColumns(std::vector<Rect>& rects, const Rect& within) {
    for (Rect& r : rects) r = wholeTileColumns(r, kDriverTile, applied.dw, within);
}

void pixelsPerUnit(float& kx, float& ky) { pixelsPerUnitDrawn(drawOnDisplay, drawOnLarger, kx, ky); }

void pixelsPerUnitDrawn(bool onDisplay, bool larger, float& kx, float& ky) {
    const State& st = state();
    const int winW = drawableWidth(), winH = drawableHeight();
    int pw = 0, ph = 0;
    if (window && wantPicture(winW, winH, st.virtW, st.virtH, onDisplay, larger, pw, ph)) {
        kx = ky = 1;
    } else {
        kx = st.virtW > 0 ? float(winW) / st.virtW : 1;
        ky = st.virtH > 0 ? float(winH) / st.virtH : 1;
    }
}

bool readDisplay(Pixmap& out) {
    if (!window) return false;
    refreshSize();
    applyState();
    drawPending();
    if (!picture.active) return readPixels(0, 0, applied.winW, applied.winH, out);
    showPicture();
    fb.bind(GL_FRAMEBUFFER, 0);
    const bool read = readPixels(0, 0, drawableWidth(), drawableHeight(), out, true);
    applied.winW = -1;  // the picture is bound again by the next draw
    return read;
}

bool readTarget(const Rect& r, uint32_t* out) {
    glReadBuffer(picture.active ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(r.x, picture.active ? r.y : applied.dh - r.y - r.h, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE, out);
    return !picture.active;
}

bool readPixels(int x, int y, int w, int h, Pixmap& out, bool display) {
    if (!window || w <= 0 || h <= 0) return false;
    if (!display) {
        applyState();
        drawPending();
    }
    // What draws land on, or (display) the window's back buffer with the picture on it.
    const bool fromPicture = picture.active && !display;
    int dw = display ? drawableWidth() : applied.dw, dh = display ? drawableHeight() : applied.dh;
    out.width = w;
    out.height = h;
    out.pixels.assign(size_t(w) * h, 0xFF000000u);
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dw, x + w), y1 = std::min(dh, y + h);
    if (x1 <= x0 || y1 <= y0) return true;
    int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint32_t> raw(size_t(rw) * rh);
    glReadBuffer(fromPicture ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(x0, fromPicture ? y0 : dh - y1, rw, rh, GL_BGRA, GL_UNSIGNED_BYTE, raw.data());
    // The window's GL rows run bottom-up, the picture's top-down as ours. The back buffer's
    // alpha means nothing here.
    for (int row = 0; row < rh; ++row) {
        const uint32_t* src = raw.data() + size_t(fromPicture ? row : rh - 1 - row) * rw;
        uint32_t* dst = out.pixels.data() + size_t(y0 - y + row) * w + (x0 - x);
        for (int col = 0; col < rw; ++col) dst[col] = src[col] | 0xFF000000u;
    }
    return true;
}

}  // namespace gfx::gl
