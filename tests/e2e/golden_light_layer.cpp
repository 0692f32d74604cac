// Rows of many small added pictures (sparks), which with the filtered shortcuts on are drawn
// on our side into a layer of their own and added over the frame, checked with real OpenGL
// against the same rows drawn by the driver: within the filtered tolerance in every case of
// the table (shrunk and turned, in fires apart with nothing between them, tinted, enlarged,
// over the display's edges, inside a smaller viewport, crowded until the adding saturates,
// and rows mixing sparks with alpha-blended smoke, darkening sums already held at a byte's
// most), over a busy background; and the layer must really have been taken. Exit codes: 0 pass, 1 a
// difference, 77 no GL here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kSide = 24;     // the spark's texels a side
constexpr int kSparks = 400;  // enough for a row to be layered

// A soft round spark, orange at its rim to pale yellow at its heart, each texel a little
// different so that every channel and the filtering between texels count.
uint32_t sparkTexel(int x, int y) {
    const float dx = float(x) + 0.5f - kSide / 2.0f, dy = float(y) + 0.5f - kSide / 2.0f;
    const float r = std::sqrt(dx * dx + dy * dy) / (kSide / 2.0f);
    const float a = std::max(0.0f, 1 - r);
    const uint32_t alpha = uint32_t(std::lround(255 * a * std::sqrt(a)));
    const uint32_t red = 255u - uint32_t(x * 2), green = uint32_t(120 + 130 * a) - uint32_t(y),
                   blue = uint32_t(40 + 180 * a * a) + uint32_t((x * 5 + y * 3) % 16);
    return alpha << 24 | red << 16 | green << 8 | blue;
}

struct Spark {
    float x, y, scale, turn, alpha;
    int r, g, b;
    bool smoke = false;  // alpha blended, not added
};

struct Case {
    const char* what;
    // The n-th spark of the row, from the random generator seeded alike for both draws.
    std::function<Spark()> spark;
    int vpX = 0, vpY = 0, vpW = kW, vpH = kH;
    int backR = -1, backG = 0, backB = 0;  // a plain background instead of the busy one
};

float rnd(float a, float b) { return a + (b - a) * float(Rand(0, 10000)) / 10000.0f; }

const Case kCases[] = {
    {"shrunk and turned, white",
     [] { return Spark{rnd(0, kW), rnd(0, kH), rnd(0.3f, 0.5f), rnd(0, 720), rnd(0.05f, 1), 255, 255, 255}; }},
    // After a row all over the display, so that the layer's memory still holds its sparks
    // between these fires, where nothing is added now; one fire on the corner of four tiles.
    {"fires apart, dark between",
     [] {
         static const float kFires[][2] = {{150, 450}, {640, 384}, {900, 190}, {300, 700}};
         const auto& f = kFires[Rand(0, 3)];
         return Spark{f[0] + rnd(-45, 45), f[1] + rnd(-45, 45), rnd(0.3f, 0.5f), rnd(0, 720), rnd(0.05f, 1), 255, 255,
                      255};
     }},
    {"shrunk and turned, tinted",
     [] {
         return Spark{rnd(0, kW), rnd(0, kH), rnd(0.25f, 0.8f), rnd(0, 360), rnd(0.05f, 1), Rand(0, 255),
                      Rand(0, 255), Rand(0, 255)};
     }},
    {"enlarged and turned",
     [] { return Spark{rnd(0, kW), rnd(0, kH), rnd(1, 1.8f), rnd(0, 360), rnd(0.1f, 1), 255, 255, 255}; }},
    {"at its size, upright",
     [] { return Spark{rnd(0, kW), rnd(0, kH), 1, 0, rnd(0.1f, 1), 255, 255, 255}; }},
    {"over the display's edges",
     [] {
         const bool side = Rand(0, 1) == 1;
         const float along = rnd(-10, side ? kH + 10 : kW + 10), across = Rand(0, 1) ? rnd(-12, 8) : rnd(-8, 12);
         const float x = side ? (across < 0 ? -across - 4 : kW - across + 4) : along;
         const float y = side ? along : (across < 0 ? -across - 4 : kH - across + 4);
         return Spark{x, y, rnd(0.3f, 1.5f), rnd(0, 360), rnd(0.2f, 1), 255, 255, 255};
     }},
    {"in a smaller viewport",
     [] { return Spark{rnd(80, 560), rnd(80, 440), rnd(0.3f, 1.2f), rnd(0, 360), rnd(0.2f, 1), 255, 255, 255}; }, 100,
     100, 440, 320},
    {"crowded on a bright ground",
     [] { return Spark{rnd(480, 540), rnd(360, 410), rnd(0.3f, 0.6f), rnd(0, 360), rnd(0.3f, 1), 255, 230, 200}; }, 0,
     0, kW, kH, 200, 190, 170},
    // Rows mixing added sparks and alpha-blended smoke go as one layer in their order.
    {"trails of sparks and smoke",
     [] {
         static int n = 0;
         const float t = float(n++ % 80) / 80.0f, lane = float((n / 80) % 5);
         const bool smoke = Rand(0, 2) != 0;
         return Spark{100 + 800 * t + rnd(-5, 5), 150 + 110 * lane - 120 * t * (1 - t) + rnd(-5, 5),
                      smoke ? rnd(0.1f, 0.3f) : rnd(0.2f, 0.5f), rnd(-10, 10), rnd(0.05f, 1), smoke ? 0 : 255,
                      smoke ? 0 : 240, smoke ? 0 : 200, smoke};
     }},
    // Sums held at a byte's most, then darkened by smoke: the driver's order must show.
    {"held at the most, then smoke",
     [] {
         const bool smoke = Rand(0, 1) == 1;
         return Spark{rnd(480, 540), rnd(360, 410), rnd(0.3f, 0.6f), rnd(0, 360), rnd(0.3f, 1), smoke ? 0 : 255,
                      smoke ? 0 : 230, smoke ? 0 : 200, smoke};
     },
     0, 0, kW, kH, 200, 190, 170},
    {"tinted smoke, a few sparks",
     [] {
         const bool smoke = Rand(0, 5) != 0;
         return Spark{rnd(0, kW), rnd(0, kH), rnd(0.2f, 0.9f), rnd(0, 360), rnd(0.05f, 1), Rand(0, 255), Rand(0, 255),
                      Rand(0, 255), smoke};
     }},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_light_layer.png";
    const std::string dir = golden::scratchDir("zerkon_light_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    TImage sparkImg, ground;
    if (!golden::layerPictures(dir, "spark.png", kSide, kSide, sparkTexel, kW, kH, 7, sparkImg, ground)) return 1;

    int failures = 0;
    for (const Case& c : kCases) {
        const auto draw = [&] {
            if (c.backR >= 0) golden::freshFrame(kW, kH, c.backR, c.backG, c.backB);
            else {
                golden::freshFrame(kW, kH, 0, 0, 0);
                DrawImage(ground, 0, 0);
            }
            SetViewport(c.vpX, c.vpY, c.vpW, c.vpH);
            SeedRnd(11);
            for (int i = 0; i < kSparks; ++i) {
                const Spark s = c.spark();
                SetBlend(s.smoke ? ALPHABLEND : LIGHTBLEND);
                SetColor(s.r, s.g, s.b);
                SetAlpha(s.alpha);
                SetScale(s.scale, s.scale);
                SetRotation(s.turn);
                DrawImage(sparkImg, s.x, s.y);
            }
            SetViewport(0, 0, kW, kH);
            SetBlend(ALPHABLEND);
            SetColor(255, 255, 255);
            SetAlpha(1);
            SetScale(1, 1);
            SetRotation(0);
        };
        if (!golden::layeredWithinFiltered(c.what, draw, shotPath)) ++failures;
    }
    return golden::endLayerCases(dir, failures);
}
