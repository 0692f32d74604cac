#pragma once
// What the real-GL picture tests share: the expected colour type, plain test images, the
// colour comparison, one board frame, and the switch from the headless recording run to an
// offscreen GL display of the same size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "game/board/level.h"
#include "game/board/links.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/support/gl_shot.h"

namespace golden {

struct Rgb {
    float r, g, b;
};

inline Pixmap filled(int w, int h, uint32_t argb) {
    Pixmap pm;
    pm.width = w;
    pm.height = h;
    pm.pixels.assign(size_t(w) * size_t(h), argb);
    return pm;
}

// A w x h picture whose texel (x, y) is texel(x, y).
inline Pixmap texelPicture(int w, int h, const std::function<uint32_t(int, int)>& texel) {
    Pixmap pm = filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pm.pixels[size_t(y) * size_t(w) + size_t(x)] = texel(x, y);
    return pm;
}

// The picture saved into `dir` as `name` and loaded back with `flags`; an empty image, said,
// when it cannot be written or read.
inline TImage savedPicture(const Pixmap& pm, const std::string& dir, const std::string& name, int flags) {
    TImage img;
    if (SavePixmapPNG(pm, dir + "/" + name)) img = LoadImage(dir + "/" + name, flags);
    if (!img) std::fprintf(stderr, "cannot make the test picture %s\n", name.c_str());
    return img;
}

// The built asset tree next to a test program (build/tests/e2e/<program> -> build/assets),
// or $ZERKON_ASSET_DIR; "" when the program's own path cannot be resolved.
inline std::string findAssets(const char* argv0) {
    if (const char* env = std::getenv("ZERKON_ASSET_DIR")) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical(std::filesystem::path(argv0), ec);
    if (ec) return "";
    return (exe.parent_path().parent_path().parent_path() / "assets").string();
}

inline bool near(uint32_t p, const Rgb& e, int tolerance) {
    return std::abs(int((p >> 16) & 0xFF) - int(std::lround(e.r))) <= tolerance &&
           std::abs(int((p >> 8) & 0xFF) - int(std::lround(e.g))) <= tolerance &&
           std::abs(int(p & 0xFF) - int(std::lround(e.b))) <= tolerance;
}

// Filtered draws (smoothed, scaled, turned or tinted) may come out a few levels off the
// exact ones: at most this many a channel, and under one level on average over a frame.
constexpr int kFilteredMost = 6;
constexpr double kFilteredMean = 1.0;

// How far two shots of one size lie apart: the most any channel of a pixel differs, the
// mean over every channel of every pixel, and the pixels that differ at all.
struct Difference {
    int most = 0;
    double mean = 0;
    int pixels = 0;
    bool withinFiltered() const { return most <= kFilteredMost && mean < kFilteredMean; }
};

inline Difference difference(const Pixmap& a, const Pixmap& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        d.most = 255;
        d.mean = 255;
        d.pixels = std::max(1, a.width * a.height);
        return d;
    }
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = std::abs(int((a.pixels[i] >> shift) & 0xFFu) - int((b.pixels[i] >> shift) & 0xFFu));
            most = std::max(most, c);
            sum += c;
        }
        d.most = std::max(d.most, most);
        if (most) ++d.pixels;
    }
    d.mean = sum / (3.0 * double(a.pixels.size()));
    return d;
}

// "most 4, mean 0.12, 1234 pixels differ" and, against the filtered tolerance, "ok" or "FAIL".
inline void printDifference(const char* what, const Difference& d) {
    std::printf("%s: most %d, mean %.3f, %d pixels differ %s\n", what, d.most, d.mean, d.pixels,
                d.withinFiltered() ? "ok" : "FAIL");
}

// A case of a layer drawn on our side: its frame drawn (by `draw`, not flipped) with the
// filtered shortcuts off, so by the driver alone, and on, so through a layer of our own, must
// come out within the filtered tolerance, and only the second through a layer. False, said,
// when not; the failing case's two shots are then written to shotPath (and ".exact.png").
inline bool layeredWithinFiltered(const char* what, const std::function<void()>& draw, const std::string& shotPath) {
    Pixmap shots[2];
    FrameCost costs[2];
    for (int on = 0; on < 2; ++on) {
        SetFilteredShortcuts(on == 1);
        draw();
        const bool read = GrabScreen(shots[on]);
        Flip();
        costs[on] = LastFrameCost();
        if (!read) {
            std::printf("FAIL: the back buffer could not be read\n");
            SetFilteredShortcuts(true);
            return false;
        }
    }
    SetFilteredShortcuts(true);
    const Difference d = difference(shots[0], shots[1]);
    const bool taken = costs[1].layers > 0 && costs[0].layers == 0;
    std::printf("%-30s layer %s, ", what, taken ? "taken" : "NOT TAKEN");
    printDifference("against the driver", d);
    if (taken && d.withinFiltered()) return true;
    SavePixmapPNG(shots[1], shotPath);
    SavePixmapPNG(shots[0], shotPath + ".exact.png");
    return false;
}

// Pixels whose colour differs between two shots; shots of different sizes differ in all.
inline int differingPixels(const Pixmap& a, const Pixmap& b) {
    if (a.width != b.width || a.height != b.height) return std::max(1, a.width * a.height);
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if ((a.pixels[i] ^ b.pixels[i]) & 0x00FFFFFFu) ++n;
    return n;
}

// One board frame on a black w x h display, drawn as the play screen draws the board.
inline void drawBoard(TLevel& level, int w, int h) {
    SetViewport(0, 0, w, h);
    SetOrigin(0, 0);
    SetClsColor(0, 0, 0);
    Cls();
    level.drawBack();
    level.drawTiles();
    SetRotation(0);
    level.drawNumbers();
    level.drawOver(playLink().overTile());
}

// A hash of (x, y, seed): every byte value in every channel, in no order a blend or a
// filter could hide a fault behind.
inline uint32_t noise(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 73856093u ^ y * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// An opaque w x h picture of noise.
inline Pixmap busy(int w, int h, uint32_t seed) {
    Pixmap pm = filled(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pm.pixels[size_t(y) * w + x] = 0xFF000000u | (noise(x, y, seed) & 0xFFFFFFu);
    return pm;
}

// A layer test's pictures, saved into `dir` and loaded: a smoothed w x h picture of `texel`
// named `name`, handled at its middle, and an opaque ground of noise `seed` the frame's size.
// False when either did not load.
inline bool layerPictures(const std::string& dir, const std::string& name, int w, int h,
                          const std::function<uint32_t(int, int)>& texel, int frameW, int frameH, uint32_t seed,
                          TImage& picture, TImage& ground) {
    picture = savedPicture(texelPicture(w, h, texel), dir, name, FILTEREDIMAGE | MIPMAPPEDIMAGE);
    ground = savedPicture(busy(frameW, frameH, seed), dir, "ground.png", 0);
    if (!picture || !ground) return false;
    MidHandleImage(picture);
    return true;
}

// A layer test's end once its cases ran: the shortcuts back on, its scratch folder gone and
// the platform shut; PASS or FAIL said, and the exit code.
inline int endLayerCases(const std::string& dir, int failures) {
    SetFilteredShortcuts(true);
    std::filesystem::remove_all(dir);
    ShutdownPlatform();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}

// Drawing state back to plain: alpha blending, white, opaque, unscaled, unrotated.
inline void plainDrawState() {
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}

// A w x h frame cleared to (r, g, b), drawing state back to plain.
inline void freshFrame(int w, int h, int r, int g, int b) {
    SetViewport(0, 0, w, h);
    SetOrigin(0, 0);
    SetClsColor(r, g, b);
    Cls();
    plainDrawState();
}

// A fresh scratch folder of this process, named with `prefix`.
inline std::string scratchDir(const std::string& prefix) {
    std::string dir = (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    return dir;
}

// The back buffer into `shot`, also written to `path`; false (reported) when it cannot be read.
inline bool grabShot(Pixmap& shot, const std::string& path) {
    if (!GrabScreen(shot)) {
        std::printf("FAIL: the back buffer could not be read\n");
        return false;
    }
    SavePixmapPNG(shot, path);
    return true;
}

// Closes the headless display and opens an offscreen GL one of w x h. Returns 0 when it is
// open, 77 (skipped; the scratch folder is removed) when no such display can be had here.
inline int openOffscreenGl(int w, int h, const std::string& scratchDir) {
    CloseGraphics();
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    InitPlatform(false);
    if (!Graphics(w, h, 0)) {
        std::printf("SKIP: no OpenGL context could be created here\n");
        std::filesystem::remove_all(scratchDir);
        return 77;
    }
    ResetGraphicsState();
    if (GraphicsWidth() != w || GraphicsHeight() != h) {
        std::printf("SKIP: the display is %dx%d, not %dx%d\n", GraphicsWidth(), GraphicsHeight(), w, h);
        std::filesystem::remove_all(scratchDir);
        return 77;
    }
    return 0;
}

// A real GL display over the built asset tree, which must hold `needed` (a path in it), and
// the fake clock `now`. 0 when open, else 77 (skipped) once the reason is printed.
inline int openAssetTree(const char* argv0, const std::string& needed, int32_t& now) {
    const std::string assets = findAssets(argv0);
    if (assets.empty() || !std::filesystem::exists(std::filesystem::path(assets) / needed)) {
        std::printf("SKIP: no built asset tree at '%s'\n", assets.c_str());
        return 77;
    }
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string tree = assets + "/";
    if (!glshot::open(tree.c_str())) {
        std::printf("SKIP: no OpenGL context could be created here\n");
        return 77;
    }
    SetClockSource([&now] { return now; });
    return 0;
}

// The shipped 25 x 25 level on the play screen at stage `stage`, level `levelNr`, with real
// GL over the built asset tree and the fake clock `now`. 0 when ready, else the exit code
// (77 skipped, 1 failed) once the reason is printed.
inline int openHardBoard(const char* argv0, int32_t& now, int stage, int levelNr,
                         std::shared_ptr<TLevel>& level) {
    if (int code = openAssetTree(argv0, "data/levels/hard/021.lvl", now)) return code;
    level = glshot::playLevel("data/levels/hard/021.lvl", stage, levelNr);
    if (!level) {
        std::printf("FAIL: the level could not be read\n");
        return 1;
    }
    return 0;
}

}  // namespace golden
