// Rows of large turned smoothed pictures, which with the filtered shortcuts on are drawn on
// our side into a layer of their own and laid over the frame, checked with real OpenGL
// against the same rows drawn by the driver: within the filtered tolerance in every case of
// the table, and the layer must really have been taken. The pictures' outermost texels show
// nothing (a field), or show something up to one edge (a frond cut off at its side) or to all
// four (a card): filtering at such an edge reads the texels beyond it (a neighbour's on a
// shared page, the edge again at a texture's own), which the layer must read as the driver
// does. And rows of them drawn right after a large scaled picture with a translucent one over
// it, which go as one layer of ours: what of them lies on that layer must be blended into its
// texels, each in its order, with the driver's alpha blending (no layer of their own), and
// what lies off it must still be drawn; such a row over a ground in two strips side by side,
// nothing translucent over them, still makes that layer, of both strips. Exit codes: 0 pass, 1 a difference, 77 no GL here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;

// Every channel of every texel a little different, so that the filtering between them counts.
uint32_t colourAt(int x, int y, uint32_t seed) { return golden::noise(uint32_t(x), uint32_t(y), seed) & 0xFFFFFFu; }

// A round field whose outermost texels are clear.
uint32_t fieldTexel(int x, int y) {
    const float dx = float(x) + 0.5f - 100, dy = float(y) + 0.5f - 100;
    const float r = std::sqrt(dx * dx + dy * dy);
    const uint32_t a = r < 80 ? 255u : r < 96 ? uint32_t(std::lround(255 * (96 - r) / 16)) : 0u;
    return a << 24 | colourAt(x, y, 3);
}

// A frond lying along its picture, opaque out to its left edge and its right one but a column.
uint32_t frondTexel(int x, int y) {
    const float t = (float(x) - 64) / 66, half = 125 * (1 - t * t);
    const float off = std::fabs(float(y) + 0.5f - 135);
    const uint32_t a = x > 128 ? 0u : off < half - 4 ? 255u : off < half ? uint32_t(std::lround(255 * (half - off) / 4)) : 0u;
    return a << 24 | colourAt(x, y, 5);
}

// A card opaque to all four edges, a window of half its opacity in its middle.
uint32_t cardTexel(int x, int y) {
    const bool window = x >= 40 && x < 110 && y >= 50 && y < 140;
    return (window ? 0x80000000u : 0xFF000000u) | colourAt(x, y, 9);
}

struct Turned {
    int picture;  // of the case's pictures
    float x, y, scale, turn;
};

struct Case {
    const char* what;
    std::vector<Turned> row;
};

const Case kCases[] = {
    {"fields, their edges clear", {{0, 260, 250, 1.0f, 20}, {0, 700, 420, 1.3f, -35}, {0, 420, 560, 0.9f, 65}}},
    {"fronds opaque to their edges",
     {{1, 240, 300, 1.0f, 25}, {1, 330, 320, 0.8f, -18}, {1, 620, 420, 1.2f, 52}, {1, 820, 360, 0.9f, -71}}},
    {"cards opaque all round", {{2, 300, 380, 1.0f, 12}, {2, 640, 300, 1.1f, -40}, {2, 760, 560, 0.8f, 101}}},
    // Side by side on their page: each one's edge next to the other's texels.
    {"fronds, fields and cards in a row",
     {{0, 200, 200, 1.1f, 30}, {1, 400, 380, 1.0f, -24}, {2, 560, 260, 0.9f, 8}, {1, 760, 480, 1.2f, 140},
      {2, 880, 620, 0.9f, -60}, {0, 300, 600, 0.8f, 75}}},
};

// The row's pictures in order, each at its scale and turn; the drawing state plain after.
void drawRow(const std::vector<Turned>& row, const TImage* pictures) {
    for (const Turned& t : row) {
        SetScale(t.scale, t.scale);
        SetRotation(t.turn);
        DrawImage(pictures[t.picture], t.x, t.y);
    }
    SetScale(1, 1);
    SetRotation(0);
}

// Turned pictures over a scaled layer: the ground enlarged and panned as a story's panorama,
// the translucent bags over it, then the row; `layers` the frame must take (one: the row
// went into the scaled layer, two: what lay off it went as a turned layer after it).
struct OverCase {
    const char* what;
    std::vector<Turned> row;
    int layers;
    // The ground in two strips side by side with nothing translucent over them (a flight's end,
    // its plane gone): the row alone makes the layer worth it, and both strips go into it, so
    // the driver filters next to nothing.
    bool strips = false;
};

const OverCase kOverCases[] = {
    // Overlapping opaque leaves: blended in another order, or as a premultiplied layer would
    // be, they come out far off.
    {"fronds wholly on a scaled layer", {{1, 300, 360, 1.0f, 25}, {1, 380, 380, 0.98f, -18}, {1, 640, 420, 1.2f, 52}}, 1},
    {"cards and fields overlapping on it",
     {{2, 400, 380, 1.0f, 12}, {0, 460, 400, 1.1f, -40}, {2, 520, 420, 0.9f, 101}, {1, 480, 360, 1.1f, 70}}, 1},
    {"fronds partly off it", {{1, 300, 80, 1.0f, 25}, {1, 700, 700, 1.1f, -30}, {1, 520, 400, 0.9f, 140}}, 2},
    {"fronds over two strips alone",
     {{1, 300, 360, 1.0f, 25}, {1, 700, 380, 0.98f, -18}, {1, 760, 420, 1.2f, 52}}, 1, true},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_turned_layer.png";
    const std::string dir = golden::scratchDir("zerkon_turned_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    const TImage ground = golden::savedPicture(golden::busy(kW, kH, 7), dir, "ground.png", 0);
    const TImage pictures[3] = {
        golden::savedPicture(golden::texelPicture(200, 200, fieldTexel), dir, "field.png", FILTEREDIMAGE),
        golden::savedPicture(golden::texelPicture(130, 270, frondTexel), dir, "frond.png", FILTEREDIMAGE),
        golden::savedPicture(golden::texelPicture(150, 190, cardTexel), dir, "card.png", FILTEREDIMAGE)};
    if (!ground || !pictures[0] || !pictures[1] || !pictures[2]) return 1;
    for (const TImage& p : pictures) MidHandleImage(p);

    int failures = 0;
    for (const Case& c : kCases) {
        const auto draw = [&] {
            golden::freshFrame(kW, kH, 0, 0, 0);
            DrawImage(ground, 0, 0);
            drawRow(c.row, pictures);
        };
        if (!golden::layeredWithinFiltered(c.what, draw, shotPath)) ++failures;
    }
    const TImage panorama = golden::savedPicture(golden::busy(1400, 520, 3), dir, "panorama.png", DEFAULT_IMAGE_FLAGS);
    const TImage bags = golden::savedPicture(golden::busy(640, 220, 13), dir, "bags.png", DEFAULT_IMAGE_FLAGS);
    const TImage strip = golden::savedPicture(golden::busy(1400, 520, 5), dir, "strip.png", DEFAULT_IMAGE_FLAGS);
    if (!panorama || !bags || !strip) return 1;
    SetImageHandle(panorama, 0, 260);
    SetImageHandle(strip, 0, 260);
    MidHandleImage(bags);
    for (const OverCase& c : kOverCases) {
        const auto draw = [&] {
            golden::freshFrame(kW, kH, 0, 0, 0);
            SetScale(1.3f, 1.3f);
            if (c.strips) {
                DrawImage(panorama, -1100.3f, 384);
                DrawImage(strip, -1100.3f + 1400 * 1.3f, 384);
            } else {
                DrawImage(panorama, -300.3f, 384);
                SetAlpha(0.6f);
                SetScale(1.5f, 1.5f);
                DrawImage(bags, 600.6f, 410.3f);
                SetAlpha(1);
            }
            drawRow(c.row, pictures);
        };
        bool ok = golden::layeredWithinFiltered(c.what, draw, shotPath);
        const FrameCost cost = LastFrameCost();
        if (cost.layers != c.layers) {
            std::printf("FAIL: %s: %d layers, not %d\n", c.what, cost.layers, c.layers);
            ok = false;
        }
        if (c.strips && cost.filteredPixels > 0.02 * kW * kH) {
            std::printf("FAIL: %s: the driver filtered %.2f Mpx\n", c.what, cost.filteredPixels / 1e6);
            ok = false;
        }
        if (!ok) ++failures;
    }
    return golden::endLayerCases(dir, failures);
}
