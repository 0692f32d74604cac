// A frame of many small changes all over, drawn again in the cells they touch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

// A frame of many small changes all over (the map's sea sparkles, each moving every frame)
// is drawn again in the cells of this many pixels they touch: its upright quads of one colour
// go cut to the cells, any other draw reaching into them has all of its reach among them,
// and clears go as quads of their colour. Few rectangles of the scissor would take in most
// of the frame, and many would each be a change of state, which a software rasteriser pays
// for dearly (kRedrawCell).
constexpr size_t kMostCellRects = 512;  // bounds the pieces one draw is cut into

// The clear's colour as vertex bytes, when a quad of them fills as the clear does.
bool clearBytes(const Step& st, uint32_t& rgba) {
    uint32_t out = 0xFF000000u;
    const float rgb[3] = {st.r, st.g, st.b};
    for (int k = 0; k < 3; ++k) {
        const float byte = std::round(rgb[k] * 255.0f);
        if (!(byte >= 0 && byte <= 255) || std::fabs(rgb[k] * 255.0f - byte) > 1e-3f) return false;
        out |= uint32_t(byte) << (8 * k);
    }
    rgba = out;
    return true;
}

// Draws of a frame drawn again in cells: quads, whole or cut to the cells. A clear that can
// go as quads goes only where nothing later surely covers a cell of it, and waits for the
// draws after it, to go with them where it lies within their clip under the same mapping.
struct CellDraws {
    CellDraws(const CellMask& m, const std::vector<Rect>& r, const std::vector<Rect>& reach,
              const std::vector<std::vector<Rect>>& cleared)
        : mask(m), rects(r), reaches(reach), clearRects(cleared) {}
    const CellMask& mask;
    const std::vector<Rect>& rects;                      // the marked cells
    const std::vector<Rect>& reaches;                    // of each step's draws, a clear's its clip
    const std::vector<std::vector<Rect>>& clearRects;    // each clear's cells left to it
    size_t at = 0, clearAt = 0;                          // into reaches and clearRects
    struct Waiting {
        const Step* st;
        size_t cells;   // into clearRects
        uint32_t rgba;  // its colour as vertex bytes
    };
    std::vector<Waiting> clears;

    void addClear(const Step& st, size_t k, uint32_t rgba) {
        const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
        for (const Rect& cell : clearRects[k]) {
            const Rect m = meetRect(cell, st.at.clip);
            if (m.w <= 0 || m.h <= 0) continue;
            deferred.push_back(DeferredDraw{0, SOLIDBLEND, false, unsigned(frameVerts.size()), 6, true});
            appendQuad(frameVerts, float(m.x) / kx, float(m.y) / ky, float(m.x + m.w) / kx, float(m.y + m.h) / ky, 0, 0,
                       0, 0, rgba);
        }
    }
    // The clears waiting, each drawn on its own.
    void flushClears() {
        for (const Waiting& c : clears) {
            applyStep(*c.st, c.st->at.clip);
            addClear(*c.st, c.cells, c.rgba);
            drawDeferred(false);
        }
        clears.clear();
    }
    void step(const Step& st) {
        const Rect& clip = st.at.clip;
        if (st.clear) {
            const Rect& r = reaches[at++];
            const size_t k = clearAt++;
            uint32_t rgba = 0;
            if (clip.w <= 0 || clip.h <= 0 || !mask.meets(r)) return;
            if (clearBytes(st, rgba)) {
                clears.push_back(Waiting{&st, k, rgba});
                return;
            }
            flushClears();
            applyStep(st, clip);  // it lies within the cells
            glClearColor(st.r, st.g, st.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        const bool along = std::all_of(clears.begin(), clears.end(), [&](const Waiting& c) {
            const Applied& was = c.st->at;
            const Rect in = meetRect(was.clip, clip);
            return was.dw == st.at.dw && was.dh == st.at.dh && was.vw == st.at.vw && was.vh == st.at.vh &&
                   in.w == was.clip.w && in.h == was.clip.h;
        });
        if (!along) flushClears();
        applyStep(st, clip);
        for (const Waiting& c : clears) addClear(*c.st, c.cells, c.rgba);
        clears.clear();
        const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
        for (size_t i = st.first; i < st.first + st.count; ++i) {
            DeferredDraw d = frameNow.draws[i - frameNow.drawBase];
            const Rect& r = reaches[at++];
            if (!mask.meets(r)) continue;
            const unsigned first = unsigned(frameVerts.size());
            if (mask.within(r)) {
                frameVerts.insert(frameVerts.end(), frameNow.verts.begin() + d.first,
                                  frameNow.verts.begin() + d.first + d.count);
            } else {
                const Vertex* q = &frameNow.verts[d.first];
                for (const Rect& cell : rects) {
                    const Rect m = meetRect(cell, r);
                    if (m.w > 0 && m.h > 0) clipQuad(q, m, kx, ky, frameVerts);
                }
            }
            d.first = first;
            d.count = unsigned(frameVerts.size()) - first;
            if (d.count > 0) deferred.push_back(d);
        }
        drawDeferred(false);
    }
};

// The frame drawn again only in the cells its changes touch; false (nothing drawn) when
// those, and the reach of what cannot be cut to them, are too much of it.
bool drawInCells(const std::vector<Rect>& changed) {
    static CellMask mask;
    static std::vector<Rect> reaches, rects;
    static std::vector<char> cuttable;
    const int w = applied.dw, h = applied.dh;
    const bool scaled = scaledOnDisplay();
    const long most = mostPartsArea() * long(w) * h / 100;
    mask.reset(w, h, kRedrawCell);
    for (const Rect& r : changed) mask.mark(r);
    if (mask.area() > most) return false;
    reaches.clear();
    cuttable.clear();
    for (const Step& st : frameNow.steps) {
        if (st.at.dw != w || st.at.dh != h) return false;
        if (st.clear) {
            uint32_t rgba = 0;
            reaches.push_back(st.at.clip);
            cuttable.push_back(clearBytes(st, rgba));
            continue;
        }
        const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
        for (size_t i = st.first; i < st.first + st.count; ++i) {
            const DeferredDraw& d = frameNow.draws[i - frameNow.drawBase];
            reaches.push_back(meetRect(reach(d, frameNow.verts, kx, ky), st.at.clip));
            // A filtered piece, cut on pixel boundaries with its texture coordinates
            // interpolated, samples what the whole quad samples there, but the driver may
            // round its weights a level apart: so only where every draw is filtered anyway
            // (on a display the draws are scaled onto), and not a soft one, whose layer's
            // own filtering would bring the cut edge into view.
            cuttable.push_back(d.count == 6 && (!d.linear || (scaled && d.blend != SOFTBLEND)) &&
                               clipsQuad(&frameNow.verts[d.first]));
        }
    }
    if (!growOverUncut(mask, reaches, cuttable, most)) return false;
    mask.rects(rects);
    if (rects.size() > kMostCellRects) return false;
    const Applied keep = applied;
    // What each clear leaves to show: its cells that no later clear or opaque draw covers.
    static CellMask hidden;
    static std::vector<std::vector<Rect>> clearRects;
    hidden.reset(w, h, kRedrawCell);
    size_t clearCount = 0;
    for (size_t k = frameNow.steps.size(); k-- > 0;) {
        const Step& st = frameNow.steps[k];
        if (st.clear) {
            if (clearRects.size() <= clearCount) clearRects.resize(clearCount + 1);
            mask.rects(clearRects[clearCount++], &hidden);
            hidden.markInside(st.at.clip);
            continue;
        }
        const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
        for (size_t i = st.first + st.count; i-- > st.first;) {
            Rect covers;
            if (coverOf(frameNow.draws[i - frameNow.drawBase], frameNow.verts, kx, ky, st.at.clip, covers))
                hidden.markInside(covers);
        }
    }
    std::reverse(clearRects.begin(), clearRects.begin() + long(clearCount));
    CellDraws cells(mask, rects, reaches, clearRects);
    for (const Step& st : frameNow.steps) cells.step(st);
    cells.flushClears();
    frameNow.issued = frameNow.steps.size();
    applyStep(Step{false, 0, 0, 0, keep}, keep.clip);
    applied = keep;
    return true;
}

}  // namespace gfx::gl
