#pragma once
// Upright pictures scaled on the CPU, sampled as a driver's linear filtering samples them.
// An upright scale is separable: each output column reads one pair of source columns at one
// weight, each output row one pair of source rows, fixed for the draw; so each source row
// read is stretched along once and serves every output row that reads it. Pure, no GL.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// One axis of a draw: output pixel i (0 <= i < n) samples texel coordinate first + i * step,
// texel centres at whole numbers (the texture coordinate times the size, less a half). Beyond
// the texels the edge repeats, as clamping reads it.
struct ScaleAxis {
    double first = 0, step = 1;
    int n = 0;
};

// How many pixels are worked at once: one, four (what every x86-64 processor can do) or
// eight where the processor has such instructions (asked of it at run time). Every way gives
// the same bytes.
enum class ScaleLanes { one = 1, four = 4, eight = 8 };
ScaleLanes scaleLanesAvailable();

// The texels of a picture (w x h, `stride` texels a row; each texel four bytes, each byte
// filtered apart, so the channels' order is of no account) scaled into `out` (xs.n x ys.n,
// `outStride` texels a row). Weights are whole 256ths, as the driver's are; each byte comes
// out within a level of exact bilinear filtering at those weights. The scaler keeps its
// stretched rows and tables between calls.
class PictureScaler {
public:
    void scale(const uint32_t* texels, int w, int h, size_t stride, const ScaleAxis& xs, const ScaleAxis& ys,
               uint32_t* out, size_t outStride, ScaleLanes most = ScaleLanes::eight);
    // The same in steps: the output columns of a picture w texels wide, worked out once; then
    // output rows [from, to) (`out` their first), as often as wanted, in any order.
    void columns(const ScaleAxis& xs, int w);
    void rows(const uint32_t* texels, int h, size_t stride, const ScaleAxis& ys, int from, int to, uint32_t* out,
              size_t outStride, ScaleLanes most = ScaleLanes::eight);
    void release();  // gives its buffers back

private:
    int n = 0;                      // output columns
    std::vector<int32_t> col;       // each output column's first source column
    std::vector<uint16_t> colW;     // and its weights, 256 - w and w, each four times
    std::vector<uint16_t> stretched[2];  // two source rows stretched along, 16 bits a byte (value x 256)
    const uint32_t* heldFrom = nullptr;  // of these texels
    int held[2] = {-1, -1};         // which source row each holds
};

// A picture's next smaller mipmap level: each of the (w / 2) x (h / 2) texels (at least 1 x 1)
// the rounded average, byte by byte, of the 2 x 2 texels above it (an odd side's last texel
// read again). Four bytes at once, two to a register: the same bytes as one at a time.
void halvePicture(const uint32_t* above, int w, int h, uint32_t* below);

// A plain colour (0xAARRGGBB, its opacity a the top byte) blended over n pixels as the
// driver's alpha blending gives it, byte for byte: each byte the colour's times a plus the
// pixel's times 255 - a, each product taken to a byte as the driver rounds it (t + 128 +
// t / 256) / 256, the sum held to 255; the opacity's own byte blended so too.
void veilPixels(uint32_t* px, size_t n, uint32_t colour);

}  // namespace gfx
