// An upright picture scaled on our side against the driver scaling it: the outro's cave
// (2500 x 600, opaque) at 1.3 times, panned, into the 1024 x 768 frame. Prints the scaler's
// ns a pixel (each way of lanes), the same with the result sent into a texture (the
// driver's upload), what a frame costs (whole-process CPU, the driver's thread included)
// with the cave and the bags over it scaled by the driver and on our side, the cave alone
// by the driver and the scaled rows drawn unscaled, and how far our pixels lie from the
// driver's (the filtered tolerance). The driver's frames are drawn with the filtered
// shortcuts off, as the golden tests draw theirs: what the game saves is zerkon_film_gl's. Run it as the
// film benchmark is run:
//   taskset -c 6,7 xvfb-run -a -s "-screen 0 1024x768x24" zerkon_scale_gl [FRAMES]
// Exit codes: 0 done, 1 the pixels lie outside the tolerance, 77 no asset tree or no display.
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/detail/picture_scale.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/e2e/golden_support.h"

namespace {

int32_t now = 100000;

// The whole process's CPU (every thread's, the driver's too).
double cpuMs() { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr int kW = 1024, kH = 768;
constexpr float kScale = 1.3f, kLeft = -300.3f, kMiddle = 384;

// Where the cave lies: drawn at (kLeft, kMiddle) from its left middle, kScale times.
struct Placed {
    double x0, y0;
};
Placed placed(const Pixmap& cave) { return {kLeft, kMiddle - double(cave.height / 2) * kScale}; }

// The frame's pixel columns and rows as texel coordinates of the cave.
gfx::ScaleAxis axis(double origin, int n) {
    return gfx::ScaleAxis{(0.5 - origin) / kScale - 0.5, 1.0 / kScale, n};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
    std::error_code ec;
    const auto exe = std::filesystem::canonical(std::filesystem::path(argv[0]), ec);
    if (!ec && !std::getenv("ZERKON_ASSET_DIR"))
        setenv("ZERKON_ASSET_DIR", (exe.parent_path().parent_path() / "assets").c_str(), 1);
    const char* kCave = "gfx/story/Outro/sc1/background.png";
    if (int code = golden::openAssetTree(argv[0], kCave, now)) return code;
    const std::string path = golden::findAssets(argv[0]) + "/" + kCave;
    Pixmap cave;
    if (!LoadPixmap(path, cave)) {
        std::printf("SKIP: the cave does not read\n");
        return 77;
    }
    const Placed at = placed(cave);
    // Rows the cave covers (its top and bottom edges lie between pixel centres here).
    const int top = std::max(0, int(std::ceil(at.y0 - 0.5))), bottom = std::min(kH, int(std::ceil(at.y0 + cave.height * kScale - 0.5)));
    const int rows = bottom - top;
    const gfx::ScaleAxis xs = axis(at.x0, kW), ys{axis(at.y0, kH).first + double(top) / kScale, 1.0 / kScale, rows};
    std::vector<uint32_t> out(size_t(kW) * size_t(rows));
    gfx::PictureScaler scaler;

    const double px = double(kW) * rows;
    for (gfx::ScaleLanes lanes : {gfx::ScaleLanes::one, gfx::ScaleLanes::four, gfx::ScaleLanes::eight}) {
        if (lanes > gfx::scaleLanesAvailable()) continue;
        scaler.scale(cave.pixels.data(), cave.width, cave.height, size_t(cave.width), xs, ys, out.data(), kW, lanes);
        const int n = lanes == gfx::ScaleLanes::one ? 10 : frames;
        const double from = wallMs();
        for (int i = 0; i < n; ++i)
            scaler.scale(cave.pixels.data(), cave.width, cave.height, size_t(cave.width), xs, ys, out.data(), kW, lanes);
        std::printf("scaler, %d lanes: %.3f ns a pixel\n", int(lanes), (wallMs() - from) * 1e6 / (px * n));
    }

    // Sent into a texture as a layer would be: CPU of the whole process (the driver's threads
    // too), glFinish each time.
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kW, kH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    {
        double from = cpuMs();
        for (int i = 0; i < frames; ++i) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, rows, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
            glFinish();
        }
        const double upload = (cpuMs() - from) / frames;
        from = cpuMs();
        for (int i = 0; i < frames; ++i) {
            scaler.scale(cave.pixels.data(), cave.width, cave.height, size_t(cave.width), xs, ys, out.data(), kW);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, rows, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
            glFinish();
        }
        const double both = (cpuMs() - from) / frames;
        std::printf("upload alone %.3f ms (%.3f ns a pixel); scaled and uploaded %.3f ms (%.3f ns a pixel)\n", upload,
                    upload * 1e6 / px, both, both * 1e6 / px);
    }
    glDeleteTextures(1, &tex);

    // The driver's frames against the game's: the cave with the bags over it, as the outro's
    // first scene draws them (the layer is made only with translucent pictures over it).
    TImage caveImg = LoadImage(path);
    TImage bagsImg = LoadImage(golden::findAssets(argv[0]) + "/gfx/story/Outro/sc1/bags.png");
    if (!caveImg || !bagsImg) return 77;
    SetImageHandle(caveImg, 0, float(cave.height / 2));
    SetImageHandle(bagsImg, 0, float(ImageHeight(bagsImg) / 2));
    Pixmap layer;
    layer.width = kW;
    layer.height = rows;
    layer.pixels = out;
    for (uint32_t& p : layer.pixels) p |= 0xFF000000u;
    TImage layerImg = CreateImageFromPixmap(layer);
    // Frames: 0 the cave and the bags scaled by the driver, 1 on our side as the game does it
    // (the filtered shortcuts on: scaled, blended, sent and copied each frame), 2 the cave
    // alone by the driver, 3 the scaled rows made above drawn unscaled (the copy alone), 4 the
    // clear alone.
    const char* kWays[] = {"the driver scaling the cave and bags", "the cave and bags on our side",
                           "the driver scaling the cave alone", "the scaler's rows drawn unscaled", "the clear alone"};
    constexpr int kWayCount = 5;
    auto frame = [&](int way) {
        SetFilteredShortcuts(way == 1 || way == 3);
        SetColor(0, 0, 0);
        Cls();
        SetColor(255, 255, 255);
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        if (way == 3) {
            SetScale(1, 1);
            DrawImage(layerImg, 0, float(top));
        } else if (way < 3) {
            SetScale(kScale, kScale);
            DrawImage(caveImg, kLeft, kMiddle);
        }
        if (way < 2) {
            SetScale(1.4f, 1.4f);
            DrawImage(bagsImg, -150.3f, kMiddle);
        }
        SetScale(1, 1);
    };
    // Every frame drawn whole: the same frame again would otherwise be left as it is.
    SetHiddenDrawCulling(false);
    Pixmap shot[kWayCount];
    double cost[kWayCount] = {};
    int layers = 0;
    for (int round = 0; round < 3; ++round)
        for (int way = 0; way < kWayCount; ++way) {
            for (int i = 0; i < 20; ++i) {
                frame(way);
                Flip();
            }
            const double from = cpuMs();
            for (int i = 0; i < frames; ++i) {
                frame(way);
                Flip();
            }
            cost[way] += (cpuMs() - from) / frames / 3;
            frame(way);
            GrabScreen(shot[way]);
            Flip();
            if (way == 1) layers = LastFrameCost().layers;
        }
    for (int way = 0; way < kWayCount; ++way) std::printf("frame, %s: %.3f ms\n", kWays[way], cost[way]);
    std::printf("layers a frame on our side: %d\n", layers);
    const golden::Difference d = golden::difference(shot[0], shot[1]);
    golden::printDifference("the cave and bags on our side against the driver", d);
    const golden::Difference rowsApart = golden::difference(shot[2], shot[3]);
    golden::printDifference("the scaler's rows against the driver", rowsApart);
    CloseGraphics();
    return d.withinFiltered() && rowsApart.withinFiltered() && layers == 1 ? 0 : 1;
}
