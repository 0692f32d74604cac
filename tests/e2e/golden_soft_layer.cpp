// Rows of soft pictures (mist), magnified enough that with the filtered shortcuts on they are
// drawn into a layer at a lower resolution and scaled up over the frame, checked with real
// OpenGL against the same rows drawn by the driver one by one: within the filtered tolerance
// in every case of the table, played in its order over one layer's texture (which only
// grows): at half and at a quarter of the resolution, a dense mist over all the frame and
// then a smaller one in a corner (nothing the larger left in the texture may show round it),
// moved by a fraction of a pixel, inside a smaller viewport; and the layer must really have
// been taken. Exit codes: 0 pass, 1 a difference, 77 no GL here.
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
    return golden::endLayerCases(dir, failures);
}
