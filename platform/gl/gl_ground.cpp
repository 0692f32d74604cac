// The ground kept under a run on top: a frame whose changes where they lie are only a run of
// blended draws at its end (a caption growing over a still scene) keeps what lies under that
// run there as a copy, lays it back each frame and draws the run over it, where drawing the
// part again handed every draw reaching into it to the driver once more.
#include <algorithm>
#include <vector>

#include "platform/detail/frame_diff.h"
#include "platform/gl/gl_shared.h"

namespace gfx::gl {

namespace {

// The copy holds at most a quarter of the target, and this many pixels round what changed
// on top, so that a run growing a little each frame stays inside it for a while.
constexpr long kGroundShare = 4;
constexpr int kGroundSpare = 32;
constexpr unsigned kGroundIdleFrames = 60;  // unused this long, the copy goes
constexpr size_t kMostTopParts = 2;
constexpr size_t kMostUnderParts = 8;  // as a frame drawn again in parts
constexpr size_t kMostStale = 4;

struct KeptGround {
    GrowingTexture copy;
    Rect rect;              // the target's pixels it holds, rows from the top
    size_t boundary = 0;    // the keys of the frame it was kept in that drew what it holds
    unsigned keptOn = 0;    // frameNumber of that frame
    unsigned toppedOn = 0;  // the last frame that changed on top
    Target on;              // what it was copied from
    std::vector<Rect> stale;  // where the ground changed since it was copied
    std::vector<uint32_t> read;  // the target's pixels on their way into the copy
};
KeptGround ground;

// Where a key of the frame's record begins: its step and, for a draw, its first draw.
struct KeyStart {
    size_t step = 0, draw = 0;
    bool clear = false, row = false;  // a clear; a row of sparks keyed as one
};

void keyStarts(const FrameRecord& f, std::vector<KeyStart>& out) {
    out.clear();
    for (size_t s = 0; s < f.steps.size(); ++s) {
        const Step& st = f.steps[s];
        if (st.clear) {
            out.push_back(KeyStart{s, st.first, true, false});
            continue;
        }
        for (size_t i = st.first; i < st.first + st.count; ++i) {
            const size_t end = lightRowEnd(f, i, st.first + st.count);
            out.push_back(KeyStart{s, i, false, end > i});
            if (end > i) i = end - 1;
        }
    }
}

// A draw that may lie on top of the kept ground: blended (a cover would hide changes under it
// from the comparison), not in a row of sparks or of soft pictures.
bool onTopOfGround(const FrameRecord& f, const KeyStart& p) {
    if (p.clear || p.row) return false;
    const DeferredDraw& d = f.draws[p.draw - f.drawBase];
    return d.blend != SOLIDBLEND && d.blend != SOFTBLEND;
}

// The position just after the rank-th key (from 1) not alone.
size_t afterShared(const std::vector<bool>& alone, size_t rank) {
    size_t seen = 0;
    for (size_t k = 0; k < alone.size(); ++k)
        if (!alone[k] && ++seen == rank) return k + 1;
    return alone.size();
}

size_t sharedBefore(const std::vector<bool>& alone, size_t end) {
    return size_t(std::count(alone.begin(), alone.begin() + long(end), false));
}

long rectsArea(const std::vector<Rect>& rects) {
    long a = 0;
    for (const Rect& r : rects) a += long(r.w) * r.h;
    return a;
}

// The frame's draws before the run on top (`top`: its first), or those from it on, in the part.
void issueUnderTop(const KeyStart& top, const Rect& part) {
    for (size_t s = 0; s < top.step; ++s) issueStep(frameNow.steps[s], &part);
    const Step& st = frameNow.steps[top.step];
    if (top.draw > st.first) issueStep(st, &part, st.first, top.draw);
}

void issueTop(const KeyStart& top, const Rect& part) {
    const Step& st = frameNow.steps[top.step];
    issueStep(st, &part, top.draw, st.first + st.count);
    for (size_t s = top.step + 1; s < frameNow.steps.size(); ++s) issueStep(frameNow.steps[s], &part);
}

// The copy's pixels laid back over the part, unscaled and unfiltered: the very pixels.
void layGroundBack(const Rect& part) {
    Step at;
    at.at = applied;
    at.at.vw = float(applied.dw);
    at.at.vh = float(applied.dh);
    applyStep(at, part);
    const float tw = float(ground.copy.w), th = float(ground.copy.h);
    const float u0 = float(part.x - ground.rect.x) / tw, v0 = float(part.y - ground.rect.y) / th;
    deferred.push_back(DeferredDraw{ground.copy.texture, SOLIDBLEND, false, unsigned(frameVerts.size()), 6, true});
    appendQuad(frameVerts, float(part.x), float(part.y), float(part.x + part.w), float(part.y + part.h), u0, v0,
               u0 + float(part.w) / tw, v0 + float(part.h) / th, 0xFFFFFFFFu);
    drawDeferred(false);
}

// The target's pixels of r (inside the copy's rectangle) copied into the copy, its first row
// the rectangle's top one, as the window's memory and the picture hold them: read back and
// sent up, byte for byte. A blit had a software renderer compile a shading for it first,
// some 50 ms in the frame that kept the first ground (or ahead, in the film's first frame);
// the read waits only for what the frame drew before it.
void copyIntoGround(const Rect& r) {
    std::vector<uint32_t>& texels = ground.read;
    texels.resize(size_t(r.w) * size_t(r.h));
    if (readTarget(r, texels.data()))
        for (int y = 0; y < r.h / 2; ++y) {
            uint32_t* a = &texels[size_t(y) * size_t(r.w)];
            std::swap_ranges(a, a + r.w, &texels[size_t(r.h - 1 - y) * size_t(r.w)]);
        }
    glBindTexture(GL_TEXTURE_2D, ground.copy.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x - ground.rect.x, r.y - ground.rect.y, r.w, r.h, GL_BGRA, GL_UNSIGNED_BYTE,
                    texels.data());
}

}  // namespace

bool drawOverGround(const std::vector<bool>& lastAlone, const std::vector<bool>& nowAlone) {
    const bool held = ground.copy.texture && ground.keptOn + 1 == frameNumber && ground.on.picture == target.picture &&
                      ground.on.w == target.w && ground.on.h == target.h && ground.boundary <= lastAlone.size();
    if (frameNow.whole || frameNow.steps.empty()) return false;
    for (const Step& st : frameNow.steps)
        if (st.at.dw != applied.dw || st.at.dh != applied.dh) return false;
    static std::vector<KeyStart> places;
    keyStarts(frameNow, places);
    const size_t n = places.size();
    if (n != nowAlone.size()) return false;
    // Where the ground ends: held, where it ended in the last frame, carried over by the keys
    // the two frames share; else as far back in the frame's last draws on top as what changed
    // among them fits a copy.
    size_t top = n, lastTop = 0, rank = 0;
    if (held) {
        lastTop = ground.boundary;
        rank = sharedBefore(lastAlone, lastTop);
        top = afterShared(nowAlone, rank);
        // Keys alone between the shared ones there may be under the run or in it: those that
        // cannot lie on top go under it.
        for (size_t k = top; k < n && nowAlone[k]; ++k)
            if (!onTopOfGround(frameNow, places[k])) top = k + 1;
    } else {
        // From the end back over the draws on top, as far as what changed among them stays
        // within what a copy may hold.
        const long most = long(applied.dw) * applied.dh / kGroundShare;
        Rect box;
        for (size_t k = n; k-- > 0 && onTopOfGround(frameNow, places[k]);) {
            if (!nowAlone[k]) continue;
            const Rect r = meetRect(frameNow.reaches[k], Rect{0, 0, applied.dw, applied.dh});
            const Rect grown = r.w > 0 && r.h > 0 ? joinRect(box, r) : box;
            if (long(grown.w + 2 * kGroundSpare) * (grown.h + 2 * kGroundSpare) > most) break;
            box = grown;
            top = k;
        }
        rank = sharedBefore(nowAlone, top);
        lastTop = afterShared(lastAlone, rank);
    }
    if (rank == 0 || top >= n) return false;
    for (size_t k = top; k < n; ++k)
        if (!onTopOfGround(frameNow, places[k])) return false;
    // Drawn in two lots, the step's draws must come out as in one (no layer cut in two).
    const KeyStart& first = places[top];
    const Step& split = frameNow.steps[first.step];
    if (!splitsCleanly(&frameNow.draws[split.first - frameNow.drawBase], split.count, first.draw - split.first,
                       frameNow.verts))
        return false;
    static std::vector<Rect> under, over;  // what changed under the run and on top
    under.clear();
    over.clear();
    const Rect all{0, 0, applied.dw, applied.dh};
    auto add = [&](std::vector<Rect>& to, const Rect& r) {
        const Rect m = meetRect(r, all);
        if (m.w > 0 && m.h > 0) to.push_back(m);
    };
    for (size_t k = 0; k < lastAlone.size(); ++k)
        if (lastAlone[k]) add(k < lastTop ? under : over, frameLast.reaches[k]);
    for (size_t k = 0; k < n; ++k)
        if (nowAlone[k]) add(k < top ? under : over, frameNow.reaches[k]);
    if (scaledOnDisplay()) {
        wholeDriverTileColumns(under);
        wholeDriverTileColumns(over);
    }
    // Where the ground changed, the copy no longer holds it: drawn whole wherever the run is
    // drawn there, until the copy is made again (copying it there as it is drawn would have
    // the driver draw all before it first, every frame the ground changes under the run).
    auto goStale = [&] {
        for (const Rect& r : under) {
            const Rect m = meetRect(r, ground.rect);
            if (m.w > 0 && m.h > 0) ground.stale.push_back(m);
        }
        if (ground.stale.size() > kMostStale) ground.stale = coverRects(ground.stale, kMostStale);
    };
    if (over.empty()) {
        // Nothing changed on top: the copy is kept for the frames to come.
        if (held) {
            goStale();
            ground.boundary = top;
            ground.keptOn = frameNumber;
            ground.copy.lastFrame = frameNumber;
        }
        return false;
    }
    const bool toppedBefore = ground.toppedOn + 1 == frameNumber;
    ground.toppedOn = frameNumber;
    Rect box;
    for (const Rect& r : over) box = joinRect(box, r);
    const std::vector<Rect> onTop = coverRects(over, kMostTopParts);
    std::vector<Rect> redrawn = under;  // drawn again whole
    bool fits = held && insideRect(box, ground.rect);
    if (fits) {
        long staleArea = 0;
        for (const Rect& st : ground.stale)
            for (const Rect& part : onTop) {
                const Rect m = meetRect(st, part);
                if (m.w <= 0 || m.h <= 0) continue;
                redrawn.push_back(m);
                staleArea += long(m.w) * m.h;
            }
        // Mostly stale where the run is: made again.
        fits = staleArea * 4 <= rectsArea(onTop);
    }
    Rect rect = ground.rect;
    if (!fits) {
        // A new copy round what changed on top, once it changed on top two frames in a row.
        if (!toppedBefore) return false;
        redrawn = under;
        rect = meetRect(Rect{box.x - kGroundSpare, box.y - kGroundSpare, box.w + 2 * kGroundSpare,
                             box.h + 2 * kGroundSpare},
                        all);
        if (scaledOnDisplay()) {
            std::vector<Rect> one{rect};
            wholeDriverTileColumns(one);
            rect = one[0];
        }
        if (long(rect.w) * rect.h * kGroundShare > long(applied.dw) * applied.dh) return false;
    }
    // What else changed is drawn again whole, in parts as ever (and once, where the copy is made).
    std::vector<Rect> whole = coverRects(redrawn, kMostUnderParts);
    if (rectsArea(whole) * 100 > mostPartsArea() * long(applied.dw) * applied.dh) return false;
    if (!fits) {
        whole.push_back(rect);
        ground.copy.fit(rect.w, rect.h, 64);
        if (!ground.copy.texture) return false;
        ground.rect = rect;
        ground.stale.clear();
    }
    ground.copy.lastFrame = frameNumber;
    const Applied was = applied;
    if (fits)
        for (const Rect& part : onTop) {
            layGroundBack(part);
            issueTop(first, part);
        }
    for (size_t k = 0; k < whole.size(); ++k) {
        issueUnderTop(first, whole[k]);
        if (!fits && k + 1 == whole.size()) copyIntoGround(rect);
        issueTop(first, whole[k]);
    }
    frameNow.issued = frameNow.steps.size();
    applyStep(Step{false, 0, 0, 0, was}, was.clip);
    applied = was;
    if (fits) goStale();
    ground.boundary = top;
    ground.keptOn = frameNumber;
    ground.on = target;
    return true;
}

void forgetIdleGround() {
    if (ground.copy.dropIfIdle(kGroundIdleFrames)) ground.read = {};
}

void forgetGround() { ground = KeptGround{}; }  // its texture went with the context

}  // namespace gfx::gl
