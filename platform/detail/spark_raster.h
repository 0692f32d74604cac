#pragma once
// Sparks added on the CPU: small smoothed pictures, each its own turn, size, tint and
// opacity, added into a layer of 0x00RRGGBB texels as the driver would add them with light
// blending (its coverage, its texture sampling and its byte rounding). Pure, no GL.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/detail/gfx_internal.h"

namespace gfx {

constexpr size_t kSparkLayerSpare = 16;

// One level of a small smoothed picture as the CPU keeps it: its texels, 0xAARRGGBB, behind a
// border repeating its edge (as clamping reads it: sampling never leaves the array), and
// where linear sampling can give anything but transparent: a texel whose 2 x 2 block (it and
// the next ones right and down) holds some opacity. Both (w + 2) x (h + 2). And each such
// block's four texels side by side (top left, top right, bottom left, bottom right), so that
// one read takes a block whole.
struct SparkLevel {
    std::vector<uint32_t> texels;
    std::vector<uint32_t> blocks;
    std::vector<uint8_t> shows;
    int w = 0, h = 0;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;  // texture coordinates outside which nothing shows
    // The blocks that show (padded indices, see `shows`): their least and most x and y, and
    // of x + y and x - y, an octagon round a round picture's shown texels. None: x1 < x0.
    int x0 = 1, x1 = 0, y0 = 1, y1 = 0, sum0 = 1, sum1 = 0, diff0 = 1, diff1 = 0;
};
struct SparkTexels {
    std::vector<SparkLevel> level;  // the largest first, each the next level of detail
};

// A level from its w x h texels, row by row.
SparkLevel makeSparkLevel(const std::vector<uint32_t>& texels, int w, int h);

// How many pixels are worked at once: one, what every processor can do, or eight or sixteen
// where the processor has such instructions (asked of it at run time). Every way gives the
// same bytes.
enum class SparkLanes { one = 1, eight = 8, sixteen = 16 };

// Adds one quad (six vertices: triangles 0 1 2 and 3 4 5, corners 0 1 2 5 in turn) into
// `layer`, which holds `region` (device pixels) row by row and then kSparkLayerSpare texels
// more (read and written back unchanged); `kx` and `ky` device pixels a unit.
// `linear`: smoothed sampling; `levels`: from the picture's levels of detail. `most`: the
// most lanes to take, where this processor has them.
void addSparkQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, float kx, float ky,
                  const Rect& region, uint32_t* layer, SparkLanes most = SparkLanes::sixteen);

// The same quad blended over `layer` (alpha blending) instead of added: a picture drawn on
// our side into a layer of premultiplied 0xAARRGGBB texels, its largest level alone, which
// then goes over the frame as one copy (one, one minus its opacity). Sampled as addSparkQuad
// samples; its coverage rounds as the driver's, its blending within a level of it.
void blendPictureQuad(const Vertex* q, const SparkTexels& t, bool linear, float kx, float ky, const Rect& region,
                      uint32_t* layer, SparkLanes most = SparkLanes::sixteen);

// The same quad blended over a finer layer, for pictures drawn at a lower resolution and
// enlarged: four 16-bit channels a pixel (B G R A, a level times 257), premultiplied, `region`
// row by row and then kSparkLayerSpare pixels more. Each share is blendPictureQuad's; only what
// is kept of the layer is finer, so that many faint shares over one another do not each round
// to a level (what is there times one minus the share's opacity is truncated to 1/65536).
void blendPictureQuadFine(const Vertex* q, const SparkTexels& t, bool linear, float kx, float ky, const Rect& region,
                          uint16_t* layer, SparkLanes most = SparkLanes::sixteen);

// A finer layer holding `half` (see blendPictureQuadFine), enlarged twice each way and laid
// over `frame`, opaque texels 0xFFRRGGBB holding `shown` (device pixels, twice the layer's)
// row by row: each pixel filtered from the layer's four nearest texels (a quarter and three
// quarters each way), what lies under it times one minus its opacity, the colour added, one
// rounding a channel. `half` holds the half of `shown` and a texel round it. `stride`: pixels
// from one of the frame's rows to the next where it holds more than `shown` (0: shown's width).
void layFineLayerEnlarged(const uint16_t* fine, const Rect& half, const Rect& shown, uint32_t* frame,
                          SparkLanes most = SparkLanes::sixteen, size_t stride = 0);

// The same quad into a row that mixes added sparks and alpha-blended ones (smoke), drawn in
// their order: `layer` holds premultiplied 0xAARRGGBB texels, the colour the row adds and,
// as its opacity, how much of what lies under it the row hides; `bound` holds each channel's
// most (what it adds held at a byte's most and then darkened stays there: the driver holds
// each sum as it goes), in bytes R G B, byte 3 marking an added share (1) and a darkening
// after one (2). Over a frame: the layer as a premultiplied copy, then the lesser of each
// channel and its bound where byte 3 is 2; to the rounding of a level of the driver's
// drawing each spark over the frame. `adds`: light blending, else alpha blending. A pixel at
// a time.
void mixSparkQuad(const Vertex* q, const SparkTexels& t, bool linear, bool levels, bool adds, float kx, float ky,
                  const Rect& region, uint32_t* layer, uint32_t* bound);

// For tests: whether the eight-lane way keeps each row to the pixels whose blocks can show
// (else to the quad's edges alone), and how many pixels it has worked on this thread.
void keepSparkRowsToShown(bool keep);
size_t sparkPixelsWorked();

// The most lanes this processor takes.
SparkLanes sparkLanesAvailable();

}  // namespace gfx
