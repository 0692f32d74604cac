// A mip-mapped picture drawn smaller with real OpenGL (offscreen): its smaller levels, made by
// the platform, are the average of the picture. A one-pixel red and blue checkerboard shown
// at a half, a quarter and an eighth of its size reads as an even purple everywhere; a
// missing or wrong level, or the levels left unread, would show red, blue, black or another
// colour. Then a large picture with a transparent margin around an opaque core and a
// translucent ring, drawn enlarged, one to one and turned, smoothed or not: drawn only where
// it can show (in pieces where upright), and turned every way, it must come out as the
// picture sampled in full, with no pixel of a hole or blended twice where parts meet. Exit
// codes: 0 pass, 1 mismatch, 77 no GL context here (skipped).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

// 240 x 200: an opaque orange disc, a blue ring fading out around it, an opaque bar above it
// (a hard edge where what can show ends), the rest transparent (a green that tints only the
// filtered edges).
Pixmap ringPicture() {
    Pixmap pm = golden::filled(240, 200, 0x0000FF00u);
    for (int y = 0; y < pm.height; ++y)
        for (int x = 0; x < pm.width; ++x) {
            const double r = std::hypot(x + 0.5 - 120, y + 0.5 - 100);
            if (r < 45)
                pm.pixels[size_t(y) * 240 + size_t(x)] = 0xFFE08020u;
            else if (r < 75)
                pm.pixels[size_t(y) * 240 + size_t(x)] = (uint32_t(255 * (75 - r) / 30) << 24) | 0x2850DCu;
            if (y >= 12 && y < 22 && x >= 60 && x < 180) pm.pixels[size_t(y) * 240 + size_t(x)] = 0xFFE08020u;
        }
    return pm;
}

struct Placed {
    TImage img;
    float x, y, scale, degrees;
};

// The picture's texel under a display pixel's centre, filtered as linear sampling does, laid
// over what lies there.
void composite(const Pixmap& pm, const Placed& d, double& r, double& g, double& b, int px, int py) {
    const double rad = double(d.degrees) * 3.14159265358979 / 180.0;
    const double dx = px + 0.5 - d.x, dy = py + 0.5 - d.y;
    const double u = (dx * std::cos(rad) + dy * std::sin(rad)) / d.scale;
    const double v = (-dx * std::sin(rad) + dy * std::cos(rad)) / d.scale;
    if (u < 0 || v < 0 || u >= pm.width || v >= pm.height) return;
    const double tu = u - 0.5, tv = v - 0.5;
    const int i0 = int(std::floor(tu)), j0 = int(std::floor(tv));
    const double fu = tu - i0, fv = tv - j0;
    double sum[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int x = std::clamp(i0 + i, 0, pm.width - 1), y = std::clamp(j0 + j, 0, pm.height - 1);
            const uint32_t p = pm.at(x, y);
            const double w = (i ? fu : 1 - fu) * (j ? fv : 1 - fv);
            for (int c = 0; c < 4; ++c) sum[c] += w * double((p >> (8 * c)) & 0xFF);
        }
    const double a = sum[3] / 255;
    b = sum[0] * a + b * (1 - a);
    g = sum[1] * a + g * (1 - a);
    r = sum[2] * a + r * (1 - a);
}

// Large pictures drawn only where they can show: every pixel as the whole picture gives it.
// Each set is drawn in a frame of its own, its draws apart from one another.
int checkTrimmedPictures(const std::string& dir) {
    const Pixmap ring = ringPicture();
    TImage smooth = CreateImageFromPixmap(ring, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    TImage plain = CreateImageFromPixmap(ring, FILTEREDIMAGE);
    if (!smooth || !plain) {
        std::printf("FAIL: the ring picture could not be made\n");
        return 1;
    }
    struct Case {
        Placed d;
        const char* what;
    };
    const std::vector<std::vector<Case>> sets = {
        {{{smooth, 40.3f, 30.6f, 1.6f, 0}, "smoothed, enlarged"},
         {{smooth, 600.4f, 60.2f, 1.25f, 23}, "smoothed, enlarged and turned"},
         {{plain, 300.7f, 410.1f, 1.25f, 23}, "enlarged and turned"},
         {{smooth, 700, 450, 1, 0}, "smoothed, one to one"}},
        // Turned every way, so that the edges of its parts cross pixels at every slant.
        {{{plain, 40.3f, 220.7f, 1.5f, -37}, "enlarged, turned back"},
         {{smooth, 760.6f, 30.2f, 1.05f, 61}, "smoothed, barely enlarged, turned steeply"},
         {{plain, 300.5f, 480.25f, 1, 90}, "one to one, turned a right angle"},
         {{smooth, 1010.1f, 630.4f, 1.3f, 171}, "smoothed, enlarged, nearly upside down"}},
    };
    int failures = 0;
    for (size_t set = 0; set < sets.size(); ++set) {
        SetClsColor(90, 90, 90);
        Cls();
        for (const Case& c : sets[set]) {
            SetScale(c.d.scale, c.d.scale);
            SetRotation(c.d.degrees);
            DrawImage(c.d.img, c.d.x, c.d.y);
        }
        SetScale(1, 1);
        SetRotation(0);
        Pixmap shot;
        if (!golden::grabShot(shot, dir + "/trimmed-" + std::to_string(set + 1) + ".png")) return 1;
        Flip();
        for (const Case& c : sets[set]) {
            int wrong = 0;
            for (int y = 0; y < shot.height; ++y)
                for (int x = 0; x < shot.width; ++x) {
                    double r = 90, g = 90, b = 90;
                    composite(ring, c.d, r, g, b, x, y);
                    if (r == 90 && g == 90 && b == 90) continue;  // outside this draw
                    if (golden::near(shot.at(x, y), golden::Rgb{float(r), float(g), float(b)}, 4)) continue;
                    if (wrong++ < 3)
                        std::printf("FAIL: %s: (%d, %d) is %06X, not %02X%02X%02X\n", c.what, x, y,
                                    unsigned(shot.at(x, y) & 0xFFFFFF), unsigned(std::lround(r)),
                                    unsigned(std::lround(g)), unsigned(std::lround(b)));
                }
            if (wrong) ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main() {
    const std::string dir = golden::scratchDir("zerkon_golden_mipmaps_");
    InitPlatform(true);
    if (int rc = golden::openOffscreenGl(1024, 768, dir)) return rc;
    SetVirtualResolution(1024, 768);

    Pixmap checker;
    checker.width = checker.height = 128;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) checker.pixels.push_back((x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu);
    TImage img = CreateImageFromPixmap(checker, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    if (!img) {
        std::printf("FAIL: the picture could not be made\n");
        return 1;
    }

    SetClsColor(0, 0, 0);
    Cls();
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    const float scales[] = {0.5f, 0.25f, 0.125f};
    // Each size twice: on whole pixels, and a quarter of a pixel off them, where sampling
    // the picture itself without its smaller levels would hit single red or blue pixels.
    const float offsets[] = {0, 0.25f};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            SetScale(scales[i], scales[i]);
            DrawImage(img, 100.0f + 200.0f * float(i) + offsets[row], 100.0f + 200.0f * float(row) + offsets[row]);
        }
    SetScale(1, 1);
    Pixmap shot;
    if (!golden::grabShot(shot, dir + "/mipmaps.png")) return 1;
    Flip();

    int failures = 0;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            const int size = int(128 * scales[i]), top = 100 + 200 * row;
            // Inside each drawn square, away from its edges.
            for (int y = top + 2; y < top + size - 2; y += 3)
                for (int x = 102 + 200 * i; x < 100 + 200 * i + size - 2; x += 3) {
                    const uint32_t p = shot.at(x, y);
                    if (!golden::near(p, golden::Rgb{127.5f, 0, 127.5f}, 24)) {
                        if (failures++ < 5)
                            std::printf("FAIL: at a scale of %.3f, (%d, %d) is %06X, not an even purple\n",
                                        double(scales[i]), x, y, unsigned(p & 0xFFFFFF));
                    }
                }
        }
    if (failures) return 1;
    if (checkTrimmedPictures(dir)) return 1;
    std::filesystem::remove_all(dir);
    std::printf("PASS: the smaller levels average the picture; pictures drawn only where they show\n");
    return 0;
}
