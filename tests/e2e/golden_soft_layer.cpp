// Rows of soft pictures (mist), magnified enough that with the filtered shortcuts on they are
// drawn into a layer at a lower resolution and scaled up over the frame, checked with real
// OpenGL against the same rows drawn by the driver one by one: within the filtered tolerance
// in every case of the table, played in its order over one layer's texture (which only
// grows): at half and at a quarter of the resolution, a dense mist over all the frame and
// then a smaller one in a corner (nothing the larger left in the texture may show round it),
// moved by a fraction of a pixel, inside a smaller viewport; and the layer must really have
// been taken. Then a layer kept from frame to frame: a row drawn the same again is not drawn
// into the layer again, and every frame, kept or not, comes out pixel for pixel as the same
// frame drawn with the layer made anew (the mist still over a ground that changes, moved a
// fraction, fainter by a level, another picture in its place, the layer's texture gone idle).
// Exit codes: 0 pass, 1 a difference, 77 no GL here.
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
constexpr int kMistW = 130, kMistH = 42;  // the soft picture's texels

// A soft cloud: opaque nowhere, thinning smoothly to nothing at its rim, its colour a gentle
// gradient across it (the layer holds no detail finer than its own pixels, as mist has none).
uint32_t mistTexel(int x, int y) {
    const float fx = (float(x) + 0.5f) / kMistW, fy = (float(y) + 0.5f) / kMistH;
    const float dx = 2 * fx - 1, dy = 2 * fy - 1;
    const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
    const float a = 1 - r * r * (3 - 2 * r);  // smooth at the heart and at the rim
    const uint32_t alpha = uint32_t(std::lround(235 * a));
    const uint32_t red = uint32_t(std::lround(190 + 50 * fx)), green = uint32_t(std::lround(200 + 40 * fy)),
                   blue = uint32_t(std::lround(240 - 30 * fx * fy));
    return alpha << 24 | red << 16 | green << 8 | blue;
}

struct Cloud {
    float x, y, scale, alpha;
};

struct Case {
    const char* what;
    std::vector<Cloud> clouds;
    int vpX = 0, vpY = 0, vpW = kW, vpH = kH;
};

// Played in this order: the layer's texture is the one of the case before, grown if need be.
const Case kCases[] = {
    {"enlarged three times (half)", {{160, 300, 3, 0.9f}, {700, 420, 3.2f, 1}, {420, 560, 2.8f, 0.95f}}},
    {"enlarged five times (quarter)", {{300, 250, 5, 0.92f}, {760, 500, 5.5f, 1}}},
    {"dense over all the frame",
     {{100, 100, 7, 1}, {600, 120, 7, 1}, {120, 400, 7, 1}, {640, 420, 7, 1}, {300, 650, 7, 1}, {800, 700, 7, 1}}},
    {"smaller, in a corner", {{170, 140, 4.2f, 1}, {230, 230, 4.4f, 0.9f}}},
    {"moved a fraction", {{170.37f, 140.61f, 4.2f, 1}, {230.83f, 230.12f, 4.4f, 0.9f}}},
    {"in a smaller viewport", {{420, 380, 4.5f, 1}, {560, 330, 4, 0.93f}}, 200, 150, 600, 420},
};

// The layer kept: frames played in order over one layer, each drawn over a ground shifted
// anew (so that it is drawn whole), `kept` when its row is the last frame's.
struct KeptFrame {
    const char* what;
    std::vector<Cloud> clouds;
    bool kept;
    bool other = false;  // the second picture (the same size and page, another colour) drawn
    int idleBefore = 0;  // frames without the mist before it
};

const std::vector<Cloud> kStill = {{300, 250, 5, 0.92f}, {760, 500, 5.5f, 1}, {520, 380, 4.5f, 0.8f}};
const std::vector<Cloud> kMoved = {{300.37f, 250.21f, 5, 0.92f}, {760, 500, 5.5f, 1}, {520, 380, 4.5f, 0.8f}};
const std::vector<Cloud> kFainter = {{300.37f, 250.21f, 5, 0.92f}, {760, 500, 5.5f, 1}, {520, 380, 4.5f, 0.79f}};

const KeptFrame kKeptFrames[] = {
    {"first drawn", kStill, false},
    {"still over a new ground", kStill, true},
    {"still again", kStill, true},
    {"moved a fraction", kMoved, false},
    {"still after moving", kMoved, true},
    {"fainter by a level", kFainter, false},
    {"another picture in its place", kFainter, false, true},
    {"after the layer went idle", kFainter, false, true, 70},
    {"still after coming back", kFainter, true, true},
};

// Plays the kept frames; each against the same frame drawn after a frame of another mist,
// which has the layer drawn anew.
int keptFrames(const TImage& mistImg, const TImage& otherMist, const TImage& ground) {
    int failures = 0, shift = 0;
    const std::vector<Cloud> spoiler = {{340, 290, 5, 0.92f}, {720, 460, 5.5f, 1}};  // large enough for a layer
    auto frame = [&](const std::vector<Cloud>& clouds, const TImage& picture, int groundAt) {
        golden::freshFrame(kW, kH, 0, 0, 0);
        DrawImage(ground, float(groundAt % 7), float(groundAt % 5));
        BeginSoftLayer();
        for (const Cloud& k : clouds) {
            SetAlpha(k.alpha);
            SetScale(k.scale, k.scale);
            DrawImage(picture, k.x, k.y);
        }
        EndSoftLayer();
        SetAlpha(1);
        SetScale(1, 1);
    };
    auto shot = [&](Pixmap& pm, FrameCost& cost) {
        const bool read = GrabScreen(pm);
        Flip();
        cost = LastFrameCost();
        return read;
    };
    SetFilteredShortcuts(true);
    for (const KeptFrame& f : kKeptFrames) {
        const TImage& picture = f.other ? otherMist : mistImg;
        for (int i = 0; i < f.idleBefore; ++i) {
            golden::freshFrame(kW, kH, 0, 0, 0);
            DrawImage(ground, float(++shift % 7), 0);
            Flip();
        }
        Pixmap kept, fresh;
        FrameCost keptCost, freshCost;
        frame(f.clouds, picture, ++shift);
        const bool read = shot(kept, keptCost);
        frame(spoiler, mistImg, ++shift);
        Flip();
        frame(f.clouds, picture, shift - 1);
        const bool readFresh = shot(fresh, freshCost);
        const int apart = golden::differingPixels(kept, fresh);
        // Kept, the layer's own drawing is not done again: the frame gives the driver less.
        const bool keptAsSaid = (keptCost.pixels < freshCost.pixels - 1000) == f.kept;
        std::printf("%-30s %s, %.0f pixels drawn against %.0f anew, %d pixels apart\n", f.what,
                    keptCost.pixels < freshCost.pixels - 1000 ? "kept" : "drawn", keptCost.pixels, freshCost.pixels,
                    apart);
        if (!read || !readFresh || apart != 0 || !keptAsSaid || keptCost.layers == 0) {
            std::printf("FAIL: %s\n", f.what);
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_soft_layer.png";
    const std::string dir = golden::scratchDir("zerkon_soft_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    TImage mistImg, ground;
    if (!golden::layerPictures(dir, "mist.png", kMistW, kMistH, mistTexel, kW, kH, 5, mistImg, ground)) return 1;

    int failures = 0;
    for (const Case& c : kCases) {
        const auto draw = [&] {
            golden::freshFrame(kW, kH, 0, 0, 0);
            DrawImage(ground, 0, 0);
            SetViewport(c.vpX, c.vpY, c.vpW, c.vpH);
            BeginSoftLayer();
            for (const Cloud& k : c.clouds) {
                SetAlpha(k.alpha);
                SetScale(k.scale, k.scale);
                DrawImage(mistImg, k.x, k.y);
            }
            EndSoftLayer();
            SetViewport(0, 0, kW, kH);
            SetAlpha(1);
            SetScale(1, 1);
        };
        if (!golden::layeredWithinFiltered(c.what, draw, shotPath)) ++failures;
    }
    // The second picture: the same size, another colour, so that the layer cannot be kept.
    const TImage otherMist = golden::savedPicture(
        golden::texelPicture(kMistW, kMistH, [](int x, int y) { return (mistTexel(x, y) & 0xFF000000u) | 0x00B04030u; }),
        dir, "other.png", FILTEREDIMAGE | MIPMAPPEDIMAGE);
    if (!otherMist) return 1;
    MidHandleImage(otherMist);
    failures += keptFrames(mistImg, otherMist, ground);
    return golden::endLayerCases(dir, failures);
}
