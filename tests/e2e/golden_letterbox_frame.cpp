// One letterboxed frame drawn with real OpenGL (offscreen), checked at probe points against
// a software composite of the same frame as the headless backend recorded it. Exit codes:
// 0 pass, 1 mismatch, 77 no GL context here (skipped).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kDisplayW = 1280, kDisplayH = 720;
constexpr float kPictureW = 1024, kPictureH = 768;
constexpr int kTolerance = 4;

using golden::filled;
using golden::Rgb;

struct Scene {
    TImage square, duo, strip;
    float offX = 0;
};


// Letterbox as the toolkit does it: keep the aspect ratio, centre, bars outside.
float fit() {
    float s = std::min(float(GraphicsWidth()) / kPictureW, float(GraphicsHeight()) / kPictureH);
    float vw = float(GraphicsWidth()) / s, vh = float(GraphicsHeight()) / s;
    SetVirtualResolution(vw, vh);
    return std::floor((vw - kPictureW) * 0.5f);
}

void drawScene(Scene& sc) {
    sc.offX = fit();
    SetViewport(0, 0, int(std::ceil(VirtualResolutionWidth())), int(std::ceil(VirtualResolutionHeight())));
    SetOrigin(0, 0);
    SetClsColor(90, 30, 30);
    Cls();
    SetViewport(int(sc.offX), 0, int(kPictureW), int(kPictureH));
    SetOrigin(sc.offX, 0);
    SetClsColor(20, 40, 80);
    Cls();

    SetBlend(ALPHABLEND);
    SetColor(255, 0, 0);
    SetRotation(45);
    SetScale(2, 2);
    DrawImage(sc.square, 200, 200);  // rotated, scaled, tinted
    SetRotation(0);
    SetScale(1, 1);
    SetColor(0, 255, 0);
    SetAlpha(0.5f);
    DrawImage(sc.square, 500, 200);  // half transparent
    SetBlend(LIGHTBLEND);
    SetColor(0, 0, 255);
    DrawImage(sc.square, 800, 200);  // additive
    DrawImage(sc.square, 830, 230);  // additive over additive
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawSubImageRect(sc.duo, 300, 450, 128, 64, 32, 0, 32, 32);  // the cyan half, stretched
    SetBlend(SOLIDBLEND);
    SetAlpha(0.3f);  // ignored by solid blending
    SetColor(250, 250, 250);
    DrawRect(900, 600, 50, 50);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    DrawImage(sc.strip, 100, 600, 2);  // a cell of a strip, mip-mapped
    SetScale(-1, 1);
    DrawImage(sc.duo, 600, 650);  // mirrored: the cyan half comes first
    SetScale(1, 1);
    DrawImage(sc.square, -10, 720);  // straddles the left edge: the bar stays clear
    SetScale(2, 2);
    DrawText("HHHH", 600, 450);
    SetScale(1, 1);
}

uint32_t texel(const TImage& img, float u, float v) {
    int x = int(std::floor(u)), y = int(std::floor(v));
    return ReadPixel(img, x, y);
}

// The software expectation at a point of the virtual space, from the recorded draws.
Rgb expectedAt(const std::vector<DrawCall>& draws, const Scene& sc, float px, float py) {
    Rgb out{0, 0, 0};
    for (const DrawCall& d : draws) {
        if (px < float(d.vpX) || py < float(d.vpY) || px >= float(d.vpX + d.vpW) ||
            py >= float(d.vpY + d.vpH))
            continue;
        if (d.kind == DrawCall::Clear) {
            out = {float(d.r), float(d.g), float(d.b)};
            continue;
        }
        if (d.kind == DrawCall::Text) continue;  // checked by its box
        double rad = double(d.rotation) * 3.14159265358979 / 180.0;
        float c = float(std::cos(rad)), s = float(std::sin(rad));
        float dx = px - d.x, dy = py - d.y;
        float lx = (dx * c + dy * s) / d.scaleX, ly = (-dx * s + dy * c) / d.scaleY;
        uint32_t t = 0;
        if (d.kind == DrawCall::Image) {
            const TImage& img = d.what.find("duo") != std::string::npos     ? sc.duo
                                : d.what.find("strip") != std::string::npos ? sc.strip
                                                                            : sc.square;
            float u = lx + d.handleX, v = ly + d.handleY;
            if (u < 0 || v < 0 || u >= d.w || v >= d.h) continue;
            t = ReadPixel(img, int(std::floor(u)), int(std::floor(v)), d.frame);
        } else if (d.kind == DrawCall::SubImage) {
            float u = d.sx + lx * d.sw / d.w + d.handleX, v = d.sy + ly * d.sh / d.h + d.handleY;
            if (u < d.sx || v < d.sy || u >= d.sx + d.sw || v >= d.sy + d.sh) continue;
            t = texel(sc.duo, u, v);
        } else if (d.kind == DrawCall::Rect) {
            if (lx < 0 || ly < 0 || lx >= d.w || ly >= d.h) continue;
            t = 0xFFFFFFFFu;
        } else {
            continue;
        }
        float a = float(t >> 24) / 255.0f * d.alpha;
        Rgb src{float((t >> 16) & 0xFF) * float(d.r) / 255.0f,
                float((t >> 8) & 0xFF) * float(d.g) / 255.0f, float(t & 0xFF) * float(d.b) / 255.0f};
        if (d.blend == SOLIDBLEND) {
            out = src;
        } else if (d.blend == LIGHTBLEND) {
            out = {std::min(255.0f, out.r + src.r * a), std::min(255.0f, out.g + src.g * a),
                   std::min(255.0f, out.b + src.b * a)};
        } else {
            out = {src.r * a + out.r * (1 - a), src.g * a + out.g * (1 - a),
                   src.b * a + out.b * (1 - a)};
        }
    }
    return out;
}

bool near(uint32_t p, const Rgb& e) { return golden::near(p, e, kTolerance); }

bool loadImages(Scene& sc, const std::string& dir) {
    Pixmap duo = filled(64, 32, 0xFFFFFF00u);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) duo.pixels[size_t(y) * 64 + x] = 0xFF00FFFFu;
    if (!SavePixmapPNG(filled(64, 64, 0xFFFFFFFFu), dir + "/square.png") ||
        !SavePixmapPNG(duo, dir + "/duo.png"))
        return false;
    Pixmap cells = filled(4 * 40, 40, 0xFFFF8000u);
    const uint32_t colours[] = {0xFFFF8000u, 0xFF80FF00u, 0xFF8000FFu, 0xFF00FF80u};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) cells.pixels[size_t(y) * 160 + x] = colours[x / 40];
    if (!SavePixmapPNG(cells, dir + "/strip.png")) return false;
    sc.strip = LoadAnimImage(dir + "/strip.png", 40, 40, 0, 4, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    sc.square = LoadImage(dir + "/square.png");
    sc.duo = LoadImage(dir + "/duo.png");
    MidHandleImage(sc.square);
    return sc.square && sc.duo && sc.strip;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shotPath = argc > 1 ? argv[1] : "golden_letterbox_frame.png";
    std::string dir = golden::scratchDir("zerkon_golden_");

    // The headless run gives the recording the expectation is computed from.
    InitPlatform(true);
    Graphics(kDisplayW, kDisplayH);
    ResetGraphicsState();
    Scene sc;
    if (!loadImages(sc, dir)) {
        std::fprintf(stderr, "cannot write the test images\n");
        return 1;
    }
    ClearRecordedDraws();
    drawScene(sc);
    std::vector<DrawCall> draws = RecordedDraws();
    DrawCall text;
    for (const DrawCall& d : draws)
        if (d.kind == DrawCall::Text) text = d;
    if (int rc = golden::openOffscreenGl(kDisplayW, kDisplayH, dir)) return rc;
    drawScene(sc);
    Pixmap shot;
    if (!golden::grabShot(shot, shotPath)) return 1;

    float k = float(kDisplayW) / VirtualResolutionWidth();  // pixels per virtual unit
    int failures = 0;
    auto probe = [&](const char* what, float pictureX, float pictureY) {
        float vx = pictureX + sc.offX, vy = pictureY;
        int px = int(vx * k), py = int(vy * k);
        // The expectation is taken at the centre of the pixel actually read.
        Rgb e = expectedAt(draws, sc, (float(px) + 0.5f) / k, (float(py) + 0.5f) / k);
        uint32_t got = shot.at(px, py);
        bool ok = near(got, e);
        std::printf("%-28s pixel (%4d,%3d) got %3u %3u %3u want %3ld %3ld %3ld %s\n", what, px, py,
                    (got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF, std::lround(e.r),
                    std::lround(e.g), std::lround(e.b), ok ? "ok" : "MISMATCH");
        if (!ok) ++failures;
    };
    probe("left bar", -100, 384);
    probe("right bar", 1100, 384);
    probe("picture background", 600, 700);
    probe("rotated square centre", 200, 200);
    probe("rotated corner inside", 200, 280);   // only inside once rotated
    probe("unrotated corner outside", 255, 255);  // only inside without the rotation
    probe("scaled beyond the image", 130, 200);   // past 32 units: the scale of 2 reaches it
    probe("half alpha", 500, 200);
    probe("additive", 790, 190);
    probe("additive twice", 815, 215);
    probe("sub-rectangle", 364, 482);
    probe("sub-rectangle edge area", 305, 455);
    probe("solid ignores alpha", 925, 625);
    probe("third cell of a strip", 120, 620);
    probe("mirrored, left part", 550, 666);
    probe("mirrored, right part", 590, 666);
    probe("clipped at the picture edge", -20, 720);
    probe("inside the picture edge", 10, 720);

    // Text: ink inside its box, scaled, and nothing past its right edge.
    int ink = 0;
    float boxW = text.w * text.scaleX, boxH = text.h * text.scaleY;
    for (float y = text.y; y < text.y + boxH; y += 1)
        for (float x = text.x; x < text.x + boxW; x += 1) {
            uint32_t p = shot.at(int(x * k), int(y * k));
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200) ++ink;
        }
    std::printf("text ink pixels: %d\n", ink);
    if (ink < 50) ++failures;
    probe("right of the text", text.x - sc.offX + boxW + 6, text.y + boxH * 0.5f);

    // Grabbing is placed like drawing: the picture's (168, 168) sits under the origin.
    TImage grab = GrabImage(168, 168, 64, 64);
    uint32_t g = ReadPixel(grab, 32, 32);
    Rgb red = expectedAt(draws, sc, 200 + sc.offX, 200);
    std::printf("grabbed centre %08x\n", g);
    if (!near(g, red)) ++failures;
    // And the right way up: the solid square's top edge lies ten rows into this grab, its
    // bottom edge four rows from the grab's end.
    TImage edges = GrabImage(890, 590, 64, 64);
    const Rgb backdrop = expectedAt(draws, sc, 922 + sc.offX, 594);
    const Rgb square = expectedAt(draws, sc, 922 + sc.offX, 602);
    for (const auto& [row, want] : {std::pair{4, backdrop}, std::pair{12, square}, std::pair{57, square},
                                    std::pair{62, backdrop}}) {
        const uint32_t p = ReadPixel(edges, 32, row);
        if (!near(p, want)) {
            std::printf("grabbed row %d: %08x, FAIL\n", row, p);
            ++failures;
        }
    }

    std::filesystem::remove_all(dir);
    ShutdownPlatform();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
