// Frames drawn again only where they changed.
// A frame is kept as a record of its steps (clears, and runs of draws with the mapping and
// clip they were made under) and handed to GL at the flip: where the last frame was kept on
// what draws land on (the picture, or a window back buffer that survives the swap) and this
// one begins with clearing all of it, only the rectangles covering the steps either frame
// has alone are drawn again, each through the scissor; everywhere else the last frame's
// pixels are this one's. What must reach GL before the flip (a read-back, a texture that
// goes or changes) has the frame drawn whole.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

// Whether the window's back buffer keeps its pixels across a swap (the driver copies it to
// the screen instead of swapping buffers); found out as a display opens.
bool keptBackBuffer = false;

bool lastKept = false;  // frameLast is what draws land on now, pixel for pixel

// Steps the two frames have alone, past which the coarser marking below: a story's flight has
// some 280 (its moving puffs and fronds, and a caption's glyphs fading).
constexpr size_t kMostAlone = 384;
constexpr size_t kMostParts = 8;     // rectangles drawn again
// The same for the coarser marking: parts drawn again have no layers standing in for the
// draws (a whole frame has), and what that marking takes in is more than changed.
constexpr long kMostCoarseArea = 35;
constexpr int kCoarseRest = 8;  // frames without the coarser marking after it did not pay
int coarseRest = 0;             // of them still to come

bool retaining() { return culling && (picture.active || keptBackBuffer); }

// Forgets the last frame: what draws land on may no longer hold it.
void forgetLastFrame() {
    lastKept = false;
    unshownAll = true;
}

// The last frame used a texture whose texels changed or went.
void textureChanged(unsigned texture) {
    forgetScaledTexels(texture);
    forgetTurnedTexels(texture);
    forgetStillsOf(texture);
    forgetSoftLayerOf(texture);
    if (std::binary_search(frameLast.textures.begin(), frameLast.textures.end(), texture)) lastKept = false;
}

uint64_t mixKey(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }
constexpr uint64_t kHiddenDrawKey = 0x68696464656eull;  // a draw's key when nothing of it shows
constexpr size_t kMostCovers = 64;  // opaque rectangles a step's draws are tested against

uint64_t placeKey(const Applied& at) {
    uint64_t h = 14695981039346656037ull;
    for (long long v : {(long long)at.dw, (long long)at.dh, (long long)at.clip.x, (long long)at.clip.y,
                        (long long)at.clip.w, (long long)at.clip.h})
        h = mixKey(h, uint64_t(v));
    uint32_t w = 0, hh = 0;
    std::memcpy(&w, &at.vw, sizeof w);
    std::memcpy(&hh, &at.vh, sizeof hh);
    return mixKey(mixKey(h, w), hh);
}

// Where a row of sparks that starts at draw i (of the step's draws up to end) ends: the
// draws after the last of them, or i itself when they are too few to be worth a key.
size_t lightRowEnd(const FrameRecord& f, size_t i, size_t end) {
    size_t j = i, quads = 0;
    for (; j < end && lightDraw(f.draws[j - f.drawBase]); ++j) quads += f.draws[j - f.drawBase].count / 6;
    return quads >= kLeastLightQuads ? j : i;
}

// The draw's key folded into h: its texture, blend, filter and vertices.
uint64_t hashDraw(const FrameRecord& f, uint64_t h, const DeferredDraw& d) {
    h = mixKey(mixKey(h, uint64_t(d.texture) << 8 | uint64_t(d.blend) << 1 | uint64_t(d.linear)), d.count);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&f.verts[d.first]);
    for (size_t k = 0; k + 8 <= d.count * sizeof(Vertex); k += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + k, sizeof word);
        h = mixKey(h, word);
    }
    return h;
}

// Opaque rectangles of a step and the draws making them, the latest first.
using Covers = std::vector<std::pair<size_t, Rect>>;

// What of r, reached by draw i, the covers of later draws leave to show: where a later cover
// takes a band off its edge, nothing it does there shows (the story's scenes under their
// frame's top and bottom bars); once more after a trim, as it can bring another cover over an
// edge.
Rect uncovered(Rect r, const Covers& covers, size_t i) {
    for (int round = 0; round < 2 && r.w > 0 && r.h > 0; ++round) {
        const Rect before = r;
        for (size_t k = 0; k < covers.size() && covers[k].first > i && r.h > 0 && r.w > 0; ++k)
            r = outsideCover(r, covers[k].second);
        if (r.w == before.w && r.h == before.h) break;  // a trim only ever shrinks it
    }
    return r;
}

// A row of sparks, draws i up to end of the step, keyed as one: thousands of small draws that
// all move every frame change the row whenever one of them does, and comparing them draw by
// draw cost more than a millisecond a frame. It reaches the cells its sparks touch, as the
// sparks themselves would mark them.
void keyLightRow(FrameRecord& f, const Step& st, size_t i, size_t end, const Covers& covers) {
    const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
    static std::vector<Rect> sparks;
    static Covers later;
    static CellMask cells;
    sparks.clear();
    uint64_t h = mixKey(placeKey(st.at), end - i);
    Rect box;
    for (size_t k = i; k < end; ++k) {
        const DeferredDraw& d = f.draws[k - f.drawBase];
        if (k == i || d.texture != f.draws[k - 1 - f.drawBase].texture) f.textures.push_back(d.texture);
        h = hashDraw(f, h, d);
        const Rect r = meetRect(reach(d, f.verts, kx, ky), st.at.clip);
        if (r.w <= 0 || r.h <= 0) continue;
        sparks.push_back(r);
        box = joinRect(box, r);
    }
    // Only covers over the row's box can trim a spark's reach (none between its sparks).
    later.clear();
    for (size_t k = 0; k < covers.size() && covers[k].first >= end; ++k) {
        const Rect m = meetRect(covers[k].second, box);
        if (m.w > 0 && m.h > 0) later.push_back(covers[k]);
    }
    cells.reset(st.at.dw, st.at.dh, kRedrawCell);
    Rect shown;
    for (const Rect& s : sparks) {
        const Rect r = later.empty() ? s : uncovered(s, later, i);
        if (r.w <= 0 || r.h <= 0) continue;
        cells.mark(r);
        shown = joinRect(shown, r);
    }
    if (shown.w <= 0 || shown.h <= 0) {
        f.keys.push_back(mixKey(placeKey(st.at), kHiddenDrawKey));
        f.reaches.push_back(Rect{});
        return;
    }
    FrameRecord::RowReach row;
    row.key = f.keys.size();
    row.first = f.rowRects.size();
    static std::vector<Rect> rects;
    cells.rects(rects);
    f.rowRects.insert(f.rowRects.end(), rects.begin(), rects.end());
    row.count = rects.size();
    f.rows.push_back(row);
    f.keys.push_back(h);
    f.reaches.push_back(shown);
}

// Keys of the record's clears and draws, where each reaches (a clear, its clip), and the
// textures the draws use, for its steps up to upTo not taken yet.
void keySteps(FrameRecord& f, size_t upTo) {
    for (; f.keyed < upTo; ++f.keyed) {
        const Step& st = f.steps[f.keyed];
        const uint64_t place = placeKey(st.at);
        const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
        if (st.clear) {
            uint32_t c[3];
            std::memcpy(&c[0], &st.r, 4);
            std::memcpy(&c[1], &st.g, 4);
            std::memcpy(&c[2], &st.b, 4);
            f.keys.push_back(mixKey(mixKey(mixKey(mixKey(place, 1), c[0]), c[1]), c[2]));
            f.reaches.push_back(st.at.clip);
            continue;
        }
        // A draw wholly under a later opaque rectangle changes no pixel, however it changes:
        // all such draws key alike and reach nowhere (a screen over an animated one stays
        // still). The rectangles, from the step's last draw back: few draws are solid.
        static Covers covers;
        covers.clear();
        for (size_t i = st.first + st.count; i-- > st.first && covers.size() < kMostCovers;) {
            Rect r;
            if (coverOf(f.draws[i - f.drawBase], f.verts, kx, ky, st.at.clip, r)) covers.emplace_back(i, r);
        }
        if (covers.size() > 1) {
            // A picture's opaque cells side by side make a band wider than each.
            for (const auto& c : joinedCovers(covers)) covers.push_back(c);
            std::stable_sort(covers.begin(), covers.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        }
        for (size_t i = st.first; i < st.first + st.count; ++i) {
            const DeferredDraw& d = f.draws[i - f.drawBase];
            const size_t rowEnd = lightRowEnd(f, i, st.first + st.count);
            if (rowEnd > i) {
                keyLightRow(f, st, i, rowEnd, covers);
                i = rowEnd - 1;
                continue;
            }
            if (d.texture) f.textures.push_back(d.texture);
            Rect r = meetRect(reach(d, f.verts, kx, ky), st.at.clip);
            r = uncovered(r, covers, i);
            if (r.w <= 0 || r.h <= 0) {
                f.keys.push_back(mixKey(place, kHiddenDrawKey));
                f.reaches.push_back(Rect{});
                continue;
            }
            f.keys.push_back(hashDraw(f, place, d));
            f.reaches.push_back(r);
        }
    }
}

// The whole record keyed, its textures sorted.
void keyRecord(FrameRecord& f) {
    keySteps(f, f.steps.size());
    std::sort(f.textures.begin(), f.textures.end());
    f.textures.erase(std::unique(f.textures.begin(), f.textures.end()), f.textures.end());
}

// The target's pixels each key marked alone may touch (a row of sparks: the cells they
// touch); true when a row of sparks is among them.
bool aloneRects(const FrameRecord& f, const std::vector<bool>& alone, std::vector<Rect>& out) {
    bool sparks = false;
    auto row = f.rows.begin();
    for (size_t k = 0; k < f.keys.size(); ++k) {
        while (row != f.rows.end() && row->key < k) ++row;
        if (!alone[k]) continue;
        if (row != f.rows.end() && row->key == k) {
            out.insert(out.end(), f.rowRects.begin() + long(row->first), f.rowRects.begin() + long(row->first + row->count));
            sparks = true;
        } else {
            out.push_back(f.reaches[k]);
        }
    }
    return sparks;
}

// Whether the frame begins with clearing all that draws land on.
bool clearsAllFirst(const FrameRecord& f) {
    if (f.steps.empty() || !f.steps[0].clear) return false;
    const Applied& at = f.steps[0].at;
    return at.clip.x <= 0 && at.clip.y <= 0 && at.clip.x + at.clip.w >= at.dw && at.clip.y + at.clip.h >= at.dh;
}

// The frame to GL at the flip: only where it differs from the last one when it can be.
void drawFrame() {
    flushBatch();
    keyRecord(frameNow);
    if (coarseRest > 0) --coarseRest;
    if ((frameNow.whole && !frameNow.busy) || !retaining()) {
        issuePending();
        return;
    }
    static std::vector<bool> lastAlone, nowAlone;
    static std::vector<Rect> parts, changed;
    parts.clear();
    changed.clear();
    // Where the two frames differ. Past the limit of the closest marking a coarser one will
    // do: a frame with many small changes (a win's sparks over a darkened screen) is still
    // drawn only where they reach, when that is not most of it.
    bool known = lastKept && clearsAllFirst(frameNow);
    const bool close = known && stepsAlone(frameLast.keys, frameNow.keys, kMostAlone, lastAlone, nowAlone);
    // A frame already gone whole needs the coarser marking only for the picture shown. After
    // one whose coarse parts reached too far (a board being solved, its pieces flying), the
    // next few go without it: it costs a sort of every key.
    const bool tryCoarse = !close && known && (picture.active || (!frameNow.whole && coarseRest == 0));
    known = close || (tryCoarse && stepsAloneByCount(frameLast.keys, frameNow.keys, lastAlone, nowAlone));
    bool sparks = false;
    if (known) {
        sparks = aloneRects(frameLast, lastAlone, changed);
        sparks = aloneRects(frameNow, nowAlone, changed) || sparks;
        const Rect all{0, 0, applied.dw, applied.dh};
        for (Rect& r : changed) r = meetRect(r, all);
    }
    // Parts drawn through the scissor take the driver's whole tile columns on a display the
    // draws are scaled onto; cells go under the step's own scissor, what they take in cut
    // at their edges, and need not.
    static std::vector<Rect> inCells;
    inCells = changed;
    if (known && scaledOnDisplay()) {
        // A letterboxed frame's draws all begin their scissor at its viewport's edge, inside a
        // tile: parts widened only that far are filtered as the whole frame, and the bars
        // beside it, which only a clear reaches, are not taken in (a story's caption changing
        // on its bottom band had its scene drawn in cells, 0.5 ms a frame dearer than parts).
        Rect within;
        for (const Step& st : frameNow.steps)
            if (!st.clear) within = joinRect(within, st.at.clip);
        wholeDriverTileColumns(changed, within);
    }
    // Changed sparks go in cells: drawn part by part, the row would be walked and its layer
    // made again for every part.
    bool few = known && !frameNow.whole && !sparks;
    if (few && close && drawOverGround(lastAlone, nowAlone)) {
        unshown.insert(unshown.end(), changed.begin(), changed.end());
        return;
    }
    if (few) {
        parts = coverRects(changed, kMostParts);
        long area = 0;
        for (const Rect& r : parts) area += long(r.w) * r.h;
        few = area * 100 <= (close ? mostPartsArea() : kMostCoarseArea) * long(applied.dw) * applied.dh;
        if (!few && !close) coarseRest = kCoarseRest;
    }
    // Too many parts, or too much in a few: perhaps a little in many.
    if (!few && known && !frameNow.whole && drawInCells(inCells)) {
        coarseRest = 0;
        unshown.insert(unshown.end(), changed.begin(), changed.end());
        return;
    }
    if (!few) {
        const bool shownAll = unshownAll;
        issuePending();
        // Drawn whole, the same as the last frame wherever no step either has alone reaches.
        unshownAll = known ? shownAll : true;
        if (known) unshown.insert(unshown.end(), changed.begin(), changed.end());
        return;
    }
    const Applied keep = applied;
    for (const Rect& part : parts)
        for (size_t i = 0; i < frameNow.steps.size(); ++i)
            if (!clearsNothingNew(frameNow, i)) issueStep(frameNow.steps[i], &part);
    frameNow.issued = frameNow.steps.size();
    applyStep(Step{false, 0, 0, 0, keep}, keep.clip);
    applied = keep;
    unshown.insert(unshown.end(), changed.begin(), changed.end());
}

// After the flip: this frame is the last one, kept where draws land when it can be.
void endFrame() {
    std::swap(frameLast, frameNow);
    // The last frame is compared by its keys and reaches alone: its draws and vertices (most
    // of a busy frame's record) become the next frame's buffers, and the older ones go (kept,
    // they held a busy frame's stale vertices, too many to be trimmed).
    frameNow.draws = std::move(frameLast.draws);
    frameNow.verts = std::move(frameLast.verts);
    frameLast.draws = {};
    frameLast.verts = {};
    frameNow.reset();
    lastKept = retaining();
}

}  // namespace gfx::gl
