// Shadings compiled ahead, checked with real OpenGL on a full screen larger than the virtual
// space: the opening film's (WarmFilmShading) through the picture, the outro's and the story
// start's (WarmDisplayShading) on the display drawn on itself. Each way the steps draw nothing
// on what the frame's draws landed on, and taken among a frame's draws (scaled, tinted, faded and
// soft pictures) they leave no state behind that changes the draws after them (the frame
// comes out as without them, pixel for pixel); they really run there (more than one step),
// let their stand-in textures go after the last, and do nothing drawn the other way.
// Exit codes: 0 pass, 1 a difference, 77 no GL here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/detail/gfx_internal.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kDisplayW = 1920, kDisplayH = 1080;
constexpr int kMistW = 130, kMistH = 42;

uint32_t mistTexel(int x, int y) {
    const float fx = (float(x) + 0.5f) / kMistW, fy = (float(y) + 0.5f) / kMistH;
    const float dx = 2 * fx - 1, dy = 2 * fy - 1;
    const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
    const uint32_t alpha = uint32_t(std::lround(230 * (1 - r * r * (3 - 2 * r))));
    return alpha << 24 | uint32_t(180 + 60 * fx) << 16 | uint32_t(190 + 50 * fy) << 8 | 235u;
}

// A frame of the film's kinds of draws: its ground scaled, a mist tinted and scaled, the
// ground faded over itself, and mist grown enough for a soft layer.
void filmLikeFrame(const TImage& ground, const TImage& mist) {
    golden::freshFrame(kW, kH, 0, 0, 0);
    SetScale(1.1f, 1.1f);
    DrawImage(ground, -40, -30);
    SetScale(1.3f, 1.3f);
    SetColor(200, 220, 255);
    SetAlpha(0.6f);
    DrawImage(mist, 300, 200);
    SetColor(255, 255, 255);
    SetAlpha(0.45f);
    SetScale(1.05f, 1.05f);
    DrawImage(ground, -10, -12);
    SetAlpha(0.9f);
    SetScale(4.5f, 4.5f);
    BeginSoftLayer();
    DrawImage(mist, 520, 520);
    EndSoftLayer();
    SetAlpha(1);
    SetScale(1, 1);
}

// The textures the backend holds, one a line of its list.
int texturesAlive() {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (!out) return -1;
    gfx::gl::describeTextures(out);
    std::fclose(out);
    const int n = int(std::count(text, text + size, '\n'));
    std::free(text);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_warm_shadings.png";
    const std::string dir = golden::scratchDir("zerkon_warm_");
    if (int rc = golden::openOffscreenGl(kDisplayW, kDisplayH, dir)) return rc;
    SetAspectResolution(kW, kH, 3);
    TImage mist, ground;
    if (!golden::layerPictures(dir, "mist.png", kMistW, kMistH, mistTexel, kW, kH, 9, mist, ground)) return 1;

    int failures = 0;
    auto fail = [&](const char* what) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    };
    SetDrawOnDisplay(false);
    Pixmap plain, warmed, drawnOn, drawnOnAfter;
    filmLikeFrame(ground, mist);
    if (!golden::grabShot(plain, shotPath)) return 1;
    // After all the frame's draws, what they land on (the picture) is as it was.
    gfx::gl::readPixels(0, 0, 2 * kW, 2 * kH, drawnOn);
    const int texturesBefore = texturesAlive();
    for (int step = 0; WarmFilmShading(step); ++step) {
    }
    gfx::gl::readPixels(0, 0, 2 * kW, 2 * kH, drawnOnAfter);
    if (golden::differingPixels(drawnOn, drawnOnAfter) != 0) fail("the steps drew something");
    if (texturesAlive() != texturesBefore) fail("the stand-in textures outlived the last step");
    Flip();
    golden::freshFrame(kW, kH, 0, 0, 0);  // all of the next frame is drawn anew
    Flip();
    // The steps among the frame's draws, most of which go to GL after them.
    filmLikeFrame(ground, mist);
    int steps = 1;
    while (WarmFilmShading(steps - 1)) ++steps;
    if (steps < 2) fail("through the picture the shadings were not compiled ahead");
    if (!GrabScreen(warmed) || golden::differingPixels(plain, warmed) != 0)
        fail("the frame came out otherwise with the steps among its draws");
    Flip();
    if (WarmFilmShading(steps)) fail("a step past the last went on");
    // The film over in its first frames: ended early, the stand-ins go too.
    const int texturesAhead = texturesAlive();
    filmLikeFrame(ground, mist);
    if (!WarmFilmShading(0)) fail("the first step did not go on");
    if (WarmFilmShading(-1)) fail("ended early, the steps went on");
    if (texturesAlive() != texturesAhead) fail("ended early, the stand-in textures stayed");
    Flip();

    // The screens drawn on the display itself, each with its own list.
    struct OnDisplay {
        DisplayShadings which;
        const char* name;
    };
    const OnDisplay onDisplayCases[] = {{DisplayShadings::Outro, "the outro"},
                                        {DisplayShadings::StoryStart, "the story start"}};
    for (const OnDisplay& c : onDisplayCases) {
        filmLikeFrame(ground, mist);
        if (WarmDisplayShading(c.which, 0))
            fail((std::string("through the picture, ") + c.name + "'s shadings were compiled ahead").c_str());
        Flip();
    }

    SetDrawOnDisplay(true, true);
    filmLikeFrame(ground, mist);
    if (WarmFilmShading(0)) fail("drawn on the display itself, the shadings were compiled ahead");
    Flip();

    // Each screen's, on the display itself, as its opening does them and among a frame's draws.
    int displaySteps[2] = {0, 0};
    for (size_t i = 0; i < std::size(onDisplayCases); ++i) {
        const OnDisplay& c = onDisplayCases[i];
        const auto failFor = [&](const char* what) { fail((std::string(c.name) + ": " + what).c_str()); };
        golden::freshFrame(kW, kH, 0, 0, 0);
        Flip();
        Pixmap onDisplay, onDisplayWarmed, displayBefore, displayAfter;
        filmLikeFrame(ground, mist);
        if (!GrabScreen(onDisplay)) return 1;
        gfx::gl::readPixels(0, 0, kDisplayW, kDisplayH, displayBefore);
        const int texturesOnDisplay = texturesAlive();
        int displayStep = 1;
        while (WarmDisplayShading(c.which, displayStep - 1)) ++displayStep;
        displaySteps[i] = displayStep;
        if (displayStep < 2) failFor("on the display itself the shadings were not compiled ahead");
        gfx::gl::readPixels(0, 0, kDisplayW, kDisplayH, displayAfter);
        if (golden::differingPixels(displayBefore, displayAfter) != 0) failFor("the steps drew on the display");
        if (texturesAlive() != texturesOnDisplay) failFor("the stand-in textures outlived the last step");
        Flip();
        golden::freshFrame(kW, kH, 0, 0, 0);
        Flip();
        filmLikeFrame(ground, mist);
        for (int step = 0; WarmDisplayShading(c.which, step); ++step) {
        }
        if (!GrabScreen(onDisplayWarmed) || golden::differingPixels(onDisplay, onDisplayWarmed) != 0)
            failFor("the frame on the display came out otherwise with the steps among its draws");
        Flip();
        const int texturesAhead = texturesAlive();
        if (!WarmDisplayShading(c.which, 0)) failFor("the first step did not go on");
        if (WarmDisplayShading(c.which, -1)) failFor("ended early, the steps went on");
        if (texturesAlive() != texturesAhead) failFor("ended early, the stand-in textures stayed");
    }
    SetDrawOnDisplay(false);
    std::printf("%d steps through the picture, %d and %d on the display\n", steps, displaySteps[0], displaySteps[1]);
    return golden::endLayerCases(dir, failures);
}
