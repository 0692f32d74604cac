#include "platform/detail/clip_runs.h"

#include <algorithm>

namespace gfx {

namespace {

bool outside(const Vertex& v, float w, float h) { return v.x < 0 || v.y < 0 || v.x > w || v.y > h; }

}  // namespace

void splitAtOutside(const std::vector<Vertex>& tris, float w, float h, size_t fewest, std::vector<VertexRange>& out) {
    out.clear();
    fewest = std::max<size_t>(fewest, 1);
    const size_t n = tris.size();
    if (n == 0) return;
    if (n % 3 != 0) {
        out.push_back({0, n});
        return;
    }
    // A range of triangles outside (with the short stretches inside among them) ends where
    // `fewest` inside in a row follow it.
    size_t start = 0;     // of the range being made
    size_t inside = 0;    // triangles inside in a row just before t
    bool anyOut = false;  // the range being made holds a triangle outside
    for (size_t t = 0; t < n; t += 3) {
        if (!outside(tris[t], w, h) && !outside(tris[t + 1], w, h) && !outside(tris[t + 2], w, h)) {
            ++inside;
            continue;
        }
        if (inside >= fewest) {
            const size_t insideFrom = t - inside * 3;
            if (anyOut) out.push_back({start, insideFrom - start});
            out.push_back({insideFrom, t - insideFrom});
            start = t;
        }
        anyOut = true;
        inside = 0;
    }
    if (anyOut && inside >= fewest) {
        const size_t insideFrom = n - inside * 3;
        out.push_back({start, insideFrom - start});
        out.push_back({insideFrom, n - insideFrom});
    } else {
        out.push_back({start, n - start});
    }
}

}  // namespace gfx
