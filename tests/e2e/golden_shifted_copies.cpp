// An opaque picture at its own size off the pixel grid along one axis only (a pan) goes to
// the driver as two unfiltered copies. With real OpenGL (offscreen), every pixel must come
// out as the filtered draw gives it, to within the rounding of the filter's weights, the
// picture's first and last rows and columns too (a copy a pixel too far or too short shows
// the busy background there): at fractions either side of a half, along either axis, left
// and above the viewport, solid, blended and tinted, whole and a part of the picture whose
// neighbours the filter reads; and the opaque pieces of a large translucent picture, its
// translucent rim filtered beside them. Exit codes: 0 pass, 1 a difference, 77 no GL.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kPicW = 96, kPicH = 64;
// Neighbouring texels differ by up to the whole byte: the filter's weights and the copy's
// opacity are each rounded to a byte's step, and a blend rounds once more.
constexpr int kTolerance = 2;

struct Look {
    const char* what;
    int blend;
    uint8_t r, g, b;
    bool part;  // a part of the picture, away from its edges
};
const Look kLooks[] = {
    {"blended", ALPHABLEND, 255, 255, 255, false},
    {"solid", SOLIDBLEND, 255, 255, 255, false},
    {"tinted", ALPHABLEND, 255, 200, 120, false},
    {"a part", ALPHABLEND, 255, 255, 255, true},
};
const float kFractions[] = {0.1f, 0.25f, 0.5f, 0.51f, 0.75f, 0.97f};

// Every look at every fraction, along x in the top half and along y in the bottom half; each
// column of cells begins left of and above the viewport by a fraction too, once.
void drawFrame(const TImage& back, const TImage& pic) {
    golden::freshFrame(kW, kH, 0, 0, 0);
    DrawImage(back, 0, 0);
    for (int axis = 0; axis < 2; ++axis)
        for (int l = 0; l < 4; ++l)
            for (int f = 0; f < 6; ++f) {
                const Look& look = kLooks[l];
                const float cellX = float(f * 170 + 20), cellY = float(axis * 384 + l * 92 + 12);
                float x = f == 0 && l == 0 ? -30 : cellX, y = axis == 1 && f == 1 && l == 0 ? -20 : cellY;
                (axis == 0 ? x : y) += kFractions[f] * (l == 3 ? -1.0f : 1.0f);
                SetBlend(look.blend);
                SetColor(look.r, look.g, look.b);
                if (look.part)
                    DrawSubImageRect(pic, x, y, 60, 40, 17, 11, 60, 40);
                else
                    DrawImage(pic, x, y);
            }
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
}

// Opaque in the middle, a translucent rim, transparent corners: large enough to be drawn as
// pieces, the opaque ones apart from the rest.
constexpr int kRimmedW = 256, kRimmedH = 200;
Pixmap rimmed() {
    Pixmap pm = golden::busy(kRimmedW, kRimmedH, 3);
    for (int y = 0; y < kRimmedH; ++y)
        for (int x = 0; x < kRimmedW; ++x) {
            const int ex = std::min(x, kRimmedW - 1 - x), ey = std::min(y, kRimmedH - 1 - y);
            uint32_t& p = pm.pixels[size_t(y) * kRimmedW + x];
            if (ex < 24 && ey < 24)
                p &= 0x00FFFFFFu;
            else if (std::min(ex, ey) < 40)
                p = (p & 0x00FFFFFFu) | 0x8C000000u;
        }
    return pm;
}

void drawRimmed(const TImage& back, const TImage& pic) {
    golden::freshFrame(kW, kH, 0, 0, 0);
    DrawImage(back, 0, 0);
    DrawImage(pic, 40.3f, 40);
    DrawImage(pic, 540.8f, 40);
    DrawImage(pic, 40, 400.3f);
    SetColor(255, 200, 120);
    DrawImage(pic, 540, 400.8f);
    SetColor(255, 255, 255);
}

// Pixels of two shots further apart than the tolerance, reported.
int differing(const Pixmap& filtered, const Pixmap& copies, const char* what) {
    int wrong = 0, worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t a = filtered.at(x, y), b = copies.at(x, y);
            int d = 0;
            for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
            worst = std::max(worst, d);
            if (d > kTolerance && wrong++ < 5) std::printf("  (%d, %d): %06x filtered, %06x as copies\n", x, y, a, b);
        }
    std::printf("%s: %d pixels off by more than %d (most %d)\n", what, wrong, kTolerance, worst);
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_shifted_copies.png";
    const std::string dir = golden::scratchDir("zerkon_golden_shifted_");
    if (!SavePixmapPNG(golden::busy(kW, kH, 1), dir + "/back.png") ||
        !SavePixmapPNG(golden::busy(kPicW, kPicH, 2), dir + "/pic.png") || !SavePixmapPNG(rimmed(), dir + "/rim.png")) {
        std::fprintf(stderr, "cannot write the test images\n");
        return 1;
    }
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    // The filtering the copies stand in for is the exact one: the driver's cheaper ways round
    // it a few levels off, as golden_filtered_draws allows.
    SetFilteredShortcuts(false);
    const TImage back = LoadImage(dir + "/back.png"), pic = LoadImage(dir + "/pic.png", FILTEREDIMAGE),
                 rim = LoadImage(dir + "/rim.png", FILTEREDIMAGE);
    if (!back || !pic || !rim) {
        std::printf("FAIL: the test pictures did not load\n");
        return 1;
    }
    // Each frame drawn filtered, then with the copies: the shots and the pixels filtered.
    Pixmap shots[2][2];
    double filtered[2][2] = {};
    for (int frame = 0; frame < 2; ++frame)
        for (bool copies : {false, true}) {
            SetShiftedCopies(copies);
            if (frame == 0)
                drawFrame(back, pic);
            else
                drawRimmed(back, rim);
            if (!golden::grabShot(shots[frame][copies], shotPath)) return 1;
            Flip();
            filtered[frame][copies] = LastFrameCost().filteredPixels;
        }
    SetShiftedCopies(true);
    std::filesystem::remove_all(dir);
    int failures = 0;
    // The copies must have been drawn: only the cells half way between two grid positions
    // stay filtered (which pixels a draw there covers is the rasteriser's to choose), and of
    // the rimmed picture its translucent pieces.
    const double halfWay = 2.0 * (3 * kPicW * kPicH + 60 * 40);
    if (filtered[0][0] <= halfWay || filtered[0][1] != halfWay) {
        std::printf("FAIL: %.0f pixels filtered, %.0f with the copies (want more than %.0f, then %.0f)\n",
                    filtered[0][0], filtered[0][1], halfWay, halfWay);
        ++failures;
    }
    if (filtered[1][1] <= 0 || filtered[1][1] >= filtered[1][0]) {
        std::printf("FAIL: the rimmed picture: %.0f pixels filtered, %.0f with the copies (want fewer, not none)\n",
                    filtered[1][0], filtered[1][1]);
        ++failures;
    }
    if (differing(shots[0][0], shots[0][1], "opaque pictures")) ++failures;
    if (differing(shots[1][0], shots[1][1], "a translucent picture's opaque pieces")) ++failures;
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
