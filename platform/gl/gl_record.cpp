// The frame's record: its clears and runs of draws, kept until GL must have them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gl/gl_shared.h"

namespace gfx::gl {

FrameRecord frameNow, frameLast;

// Buffers the size of a frame keep what the busiest frame needed (a large board's win: some
// MiB of vertices). Every two seconds, and when a screen ends, what the frame of the moment
// does not need goes.
template <typename T>
void trimBuffer(std::vector<T>& v) {
    if (v.capacity() * sizeof(T) >= (64u << 10) && v.capacity() > 2 * v.size()) v.shrink_to_fit();
}

// Each buffer that grows with a frame, handed to `fn`.
template <typename Fn>
void eachFrameBuffer(Fn&& fn) {
    for (FrameRecord* f : {&frameNow, &frameLast}) {
        fn(f->steps);
        fn(f->draws);
        fn(f->verts);
        fn(f->keys);
        fn(f->reaches);
        fn(f->rows);
        fn(f->rowRects);
        fn(f->textures);
    }
    fn(frameVerts);
    fn(deferred);
    fn(run);
    fn(unshown);
}

void trimFrameBuffers() {
    eachFrameBuffer([](auto& v) { trimBuffer(v); });
}

void recordDraws() {
    Step st;
    st.at = applied;
    st.first = frameNow.drawBase + frameNow.draws.size();
    st.count = deferred.size();
    frameNow.draws.insert(frameNow.draws.end(), deferred.begin(), deferred.end());
    frameNow.steps.push_back(st);
    deferred.clear();
}

// GL set to the step's mapping and the clip `clip` (device pixels, rows from the top).
void applyStep(const Step& st, const Rect& clip) {
    applied.dw = st.at.dw;
    applied.dh = st.at.dh;
    applied.vw = st.at.vw;
    applied.vh = st.at.vh;
    applied.clip = clip;
    glViewport(0, 0, applied.dw, applied.dh);
    targetProjection(applied.vw, applied.vh);
    targetScissor(clip, applied.dh);
}

// Whether step i is a clear that changes no pixel: an earlier clear of the frame in the same
// colour, on the same target, holds all of it, and only clears came between. A screen's own
// clear after the flip's (and a second one of its own) is one: drawn whole, each cost the
// software rasteriser the target's area again.
bool clearsNothingNew(const FrameRecord& f, size_t i) {
    const Step& st = f.steps[i];
    if (!st.clear) return false;
    for (size_t k = i; k-- > 0;) {
        const Step& e = f.steps[k];
        if (!e.clear) return false;
        const Rect in = meetRect(e.at.clip, st.at.clip);
        if (e.r == st.r && e.g == st.g && e.b == st.b && e.at.dw == st.at.dw && e.at.dh == st.at.dh &&
            in.w == st.at.clip.w && in.h == st.at.clip.h)
            return true;
    }
    return false;
}

// One step to GL, whole or (part) only where it meets that rectangle.
void issueStep(const Step& st, const Rect* part) { issueStep(st, part, st.first, st.first + st.count); }

// Its draws from `from` up to `to` alone (all of a clear) in a part.
void issueStep(const Step& st, const Rect* part, size_t from, size_t to) {
    const Rect clip = part ? meetRect(st.at.clip, *part) : st.at.clip;
    if (clip.w <= 0 || clip.h <= 0 || (!st.clear && from >= to)) return;
    applyStep(st, clip);
    if (st.clear) {
        glClearColor(st.r, st.g, st.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ++frameCost.clears;
        return;
    }
    if (!part) {
        // Whole: drawn from the record's own vertices, what drawing adds going after them.
        // Layers are made and mended from whole frames only.
        const auto start = frameNow.draws.begin() + long(from - frameNow.drawBase);
        deferred.assign(start, start + long(to - from));
        frameVerts.swap(frameNow.verts);
        drawDeferred(true, frameVerts.size());
        frameVerts.swap(frameNow.verts);
        return;
    }
    const float kx = float(st.at.dw) / st.at.vw, ky = float(st.at.dh) / st.at.vh;
    for (size_t i = from; i < to; ++i) {
        DeferredDraw d = frameNow.draws[i - frameNow.drawBase];
        const Rect r = meetRect(reach(d, frameNow.verts, kx, ky), clip);
        if (r.w <= 0 || r.h <= 0) continue;
        const unsigned at = unsigned(frameVerts.size());
        frameVerts.insert(frameVerts.end(), frameNow.verts.begin() + d.first, frameNow.verts.begin() + d.first + d.count);
        d.first = at;
        deferred.push_back(d);
    }
    drawDeferred(false);
}

// What the frame has not handed to GL yet goes whole; the rest of it follows as it comes.
// busy: it goes for its size alone, and is still compared with the last frame at the flip,
// to show only where it changed.
void issuePending(bool busy) {
    // Nothing drawn yet: the frame may still be drawn only where it changed.
    if (frameNow.issued == frameNow.steps.size() && (frameNow.whole || frameNow.steps.empty())) return;
    if (!frameNow.whole) frameNow.busy = busy;
    frameNow.whole = true;
    if (!frameNow.busy) unshownAll = true;
    const Applied keep = applied;
    for (; frameNow.issued < frameNow.steps.size(); ++frameNow.issued)
        if (!clearsNothingNew(frameNow, frameNow.issued)) issueStep(frameNow.steps[frameNow.issued], nullptr);
    applyStep(Step{false, 0, 0, 0, keep}, keep.clip);
    applied = keep;
    // What GL has is kept by its keys and reaches alone: a busy frame's vertices (a large
    // board's win holds over a MiB of them) never pile up.
    keySteps(frameNow, frameNow.issued);
    frameNow.drawBase += frameNow.draws.size();
    frameNow.draws.clear();
    frameNow.verts.clear();
}

// A run of draws ends (the mapping or the clip changes, a clear or the flip comes): kept in
// the frame's record, and handed on at once when this frame goes whole anyway.
void flushBatch() {
    if (deferred.empty()) return;
    recordDraws();
    if (!retaining() || frameNow.whole) issuePending();
}

// Everything drawn so far must reach GL now.
void drawPending() {
    flushBatch();
    issuePending();
    // It may be shown or read before the flip: what it changed is no longer for the flip's
    // comparison to say.
    if (frameNow.busy) {
        frameNow.busy = false;
        unshownAll = true;
    }
}

void recordClear(float r, float g, float b) {
    flushBatch();
    Step st;
    st.clear = true;
    st.r = r;
    st.g = g;
    st.b = b;
    st.at = applied;
    st.first = frameNow.drawBase + frameNow.draws.size();
    frameNow.steps.push_back(st);
    if (!retaining() || frameNow.whole) issuePending();
}

size_t frameMemory() {
    size_t bytes = 0;
    eachFrameBuffer([&](const auto& v) { bytes += v.capacity() * sizeof(v[0]); });
    return bytes;
}

}  // namespace gfx::gl
