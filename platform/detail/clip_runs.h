#pragma once
// A software driver sends the vertices of a draw through its clipping stages whenever one of
// them lies outside what it draws on, and those stages cost more the longer the draw: llvmpipe
// walks all of the draw's vertices again each time its small triangle buffer fills. A hall full
// of sparks, a few of them over the edge, paid most of a millisecond a frame for it. So a run of
// triangles goes to GL cut where they start and stop reaching outside: the long stretches
// inside go the fast way, the same triangles in the same order. Pure, no GL.
#include <cstddef>
#include <vector>

#include "platform/detail/gfx_internal.h"

namespace gfx {

struct VertexRange {
    size_t first = 0, count = 0;  // vertices
};

// Consecutive ranges of `tris` (triangles, three vertices each) covering all of it in order:
// each either wholly inside [0, w] x [0, h] or holding a triangle with a corner outside. A
// stretch inside of fewer than `fewest` triangles between ones outside goes with them (not
// worth a draw of its own). A run whose length is not whole triangles is one range.
void splitAtOutside(const std::vector<Vertex>& tris, float w, float h, size_t fewest, std::vector<VertexRange>& out);

}  // namespace gfx
