// An opaque picture faded by a white colour goes to the driver as the texture copied as it is,
// its opacity a blend constant, where the driver can (a software rasteriser then draws it on
// its cheap path). With real OpenGL (offscreen), it must come out as the fixed-function
// shading draws it, pixel for pixel, at every opacity from 1 to 254: over a busy picture,
// where every draw of a tile is cheap and where a tinted draw shares the tile, and with the
// translucent parts of a picture (drawn the usual way) beside its opaque ones. Scaled (so
// filtered) and faded, such pictures go the same way only with the filtered shortcuts on: they
// must then come out within the filtered tolerance of the fixed-function shading, at every
// opacity, and a picture with translucent parts must never be faded as if it were opaque.
// Exit codes: 0 pass, 1 a difference, 77 no GL.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kCellW = 128, kCellH = 96;  // one opacity a cell: 8 x 8 cells a frame

// Opaque in the middle, a translucent band round it, a transparent edge.
constexpr int kPatchW = 192, kPatchH = 144;
Pixmap patchy() {
    Pixmap pm = golden::busy(kPatchW, kPatchH, 7);
    for (int y = 0; y < kPatchH; ++y)
        for (int x = 0; x < kPatchW; ++x) {
            const int edge = std::min({x, y, kPatchW - 1 - x, kPatchH - 1 - y});
            uint32_t& p = pm.pixels[size_t(y) * kPatchW + x];
            if (edge < 8) p &= 0x00FFFFFFu;
            else if (edge < 24) p = (p & 0x00FFFFFFu) | (uint32_t(40 + edge * 8) << 24);
        }
    return pm;
}

struct Pictures {
    TImage back, photo, patch;
};

// Opacities first..first+63, one a cell; the right half of the frame under a tinted picture
// first, so its tiles are never all cheap.
void drawFrame(const Pictures& p, int first) {
    golden::freshFrame(kW, kH, 0, 0, 0);
    DrawImage(p.back, 0, 0);
    SetColor(255, 200, 120);
    SetAlpha(0.6f);
    DrawImage(p.photo, 640, 0);
    DrawImage(p.photo, 640, 384);
    SetColor(255, 255, 255);
    for (int i = 0; i < 64; ++i) {
        const int k = first + i;
        if (k > 254) break;
        SetAlpha(float(k) / 255.0f);
        const float x = float((i % 8) * kCellW), y = float((i / 8) * kCellH);
        DrawSubImageRect(p.photo, x, y, kCellW, kCellH, float(i % 4) * 16, float(i % 3) * 8, kCellW, kCellH);
        // The patchy picture overlaps the cells beside and below, over the other half.
        DrawImage(p.patch, float((7 - i % 8) * kCellW), y + kCellH / 2);
    }
    SetAlpha(1);
}

// The same opacities with the pictures scaled (filtered): a photo enlarged off the pixel grid
// in each cell, and the patchy picture shrunk over the cells beside it.
void drawScaledFrame(const Pictures& p, int first) {
    golden::freshFrame(kW, kH, 0, 0, 0);
    DrawImage(p.back, 0, 0);
    for (int i = 0; i < 64; ++i) {
        const int k = first + i;
        if (k > 254) break;
        SetAlpha(float(k) / 255.0f);
        const float x = float((i % 8) * kCellW), y = float((i / 8) * kCellH);
        SetScale(1.37f, 1.29f);
        DrawSubImageRect(p.photo, x + 0.3f, y + 0.6f, 94, 75, float(i % 4) * 16, float(i % 3) * 8, 94, 75);
        SetScale(0.71f, 0.83f);
        DrawImage(p.patch, float((7 - i % 8) * kCellW) + 0.45f, y + kCellH / 2 + 0.2f);
    }
    SetScale(1, 1);
    SetAlpha(1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_faded_pictures.png";
    const std::string dir = golden::scratchDir("zerkon_golden_faded_");
    if (!SavePixmapPNG(golden::busy(kW, kH, 1), dir + "/back.png") ||
        !SavePixmapPNG(golden::busy(512, 384, 2), dir + "/photo.png") || !SavePixmapPNG(patchy(), dir + "/patch.png")) {
        std::fprintf(stderr, "cannot write the test images\n");
        return 1;
    }
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    Pictures p{LoadImage(dir + "/back.png"), LoadImage(dir + "/photo.png"), LoadImage(dir + "/patch.png")};
    if (!p.back || !p.photo || !p.patch) {
        std::printf("FAIL: the test pictures did not load\n");
        return 1;
    }
    // A frame drawn with `turn` off, then on: its two shots; false when one could not be read.
    auto bothWays = [&](void (*turn)(bool), const std::function<void()>& draw, Pixmap (&shots)[2]) {
        for (bool on : {false, true}) {
            turn(on);
            draw();
            if (!golden::grabShot(shots[on], shotPath)) return false;
            Flip();
        }
        return true;
    };
    int failures = 0;
    for (int first = 1; first <= 254; first += 64) {
        Pixmap shots[2];
        if (!bothWays(SetExactSavings, [&] { drawFrame(p, first); }, shots)) return 1;
        if (const int n = golden::differingPixels(shots[0], shots[1])) {
            std::printf("FAIL: opacities %d to %d: %d pixels differ from the fixed-function shading\n", first,
                        std::min(first + 63, 254), n);
            ++failures;
        } else {
            std::printf("opacities %3d to %3d: the same ok\n", first, std::min(first + 63, 254));
        }
    }
    SetExactSavings(true);
    for (int first = 1; first <= 254; first += 64) {
        Pixmap shots[2];
        if (!bothWays(SetFilteredShortcuts, [&] { drawScaledFrame(p, first); }, shots)) return 1;
        const golden::Difference d = golden::difference(shots[0], shots[1]);
        char what[64];
        std::snprintf(what, sizeof what, "scaled, opacities %d to %d", first, std::min(first + 63, 254));
        golden::printDifference(what, d);
        if (!d.withinFiltered()) ++failures;
    }
    SetFilteredShortcuts(true);
    std::filesystem::remove_all(dir);
    if (failures) return 1;
    std::printf("PASS: %s\n", shotPath.c_str());
    return 0;
}
