// Shadings compiled ahead, checked with real OpenGL on a full screen larger than the virtual
// space: the opening film's (WarmFilmShading) and the play screen's (WarmShadingsAhead)
// through the picture, the outro's and the story start's on the display drawn on itself (the
// story's kept ground copied off it among them), and the film's there too (as on a window
// smaller than the picture: its kept ground and its mist's layer). Each way the steps draw
// nothing on what the frame's draws landed on, and taken among a frame's draws (scaled,
// tinted, faded and soft pictures) they leave no state behind that changes the draws after
// them (the frame comes out as without them, pixel for pixel); they really run there (a list
// of several goes on after its first step), let their stand-in textures go after the last or
// an early end, and do nothing drawn a way they have no list for.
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

// A screen's steps, and how many it takes through the picture and on the display drawn on
// itself (0: none that way).
struct Case {
    const char* name;
    bool (*step)(int);
    int throughPicture, onDisplay;
};
const Case kCases[] = {
    {"the film", [](int step) { return WarmFilmShading(step); }, 2, 1},
    {"the play screen", [](int step) { return WarmShadingsAhead(Shadings::Play, step); }, 2, 0},
    {"the outro", [](int step) { return WarmShadingsAhead(Shadings::Outro, step); }, 0, 2},
    {"the story start", [](int step) { return WarmShadingsAhead(Shadings::StoryStart, step); }, 0, 2},
};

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
    // Each screen's steps where they draw, as its opening does them and among a frame's draws;
    // drawn the other way they do nothing.
    int steps[std::size(kCases)][2] = {};
    for (const bool onDisplay : {false, true}) {
        if (onDisplay) SetDrawOnDisplay(true, true);
        else SetDrawOnDisplay(false);
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const Case& c = kCases[i];
            const auto failFor = [&](const char* what) { fail((std::string(c.name) + ": " + what).c_str()); };
            const int least = onDisplay ? c.onDisplay : c.throughPicture;
            if (least == 0) {
                filmLikeFrame(ground, mist);
                if (c.step(0)) failFor("drawn the other way, the shadings were compiled ahead");
                Flip();
                continue;
            }
            // What the frame's draws land on: the picture (at twice the virtual size here), or
            // the display itself.
            const int landW = onDisplay ? kDisplayW : 2 * kW, landH = onDisplay ? kDisplayH : 2 * kH;
            golden::freshFrame(kW, kH, 0, 0, 0);  // all of the next frame is drawn anew
            Flip();
            Pixmap plain, warmed, drawnOn, drawnOnAfter;
            filmLikeFrame(ground, mist);
            if (!(i == 0 ? golden::grabShot(plain, shotPath) : GrabScreen(plain))) return 1;
            // After all the frame's draws, what they land on is as it was.
            gfx::gl::readPixels(0, 0, landW, landH, drawnOn);
            const int texturesBefore = texturesAlive();
            int n = 1;
            while (c.step(n - 1)) ++n;
            steps[i][onDisplay] = n;
            if (n < least) failFor("the shadings were not compiled ahead");
            gfx::gl::readPixels(0, 0, landW, landH, drawnOnAfter);
            if (golden::differingPixels(drawnOn, drawnOnAfter) != 0) failFor("the steps drew something");
            if (texturesAlive() != texturesBefore) failFor("the stand-in textures outlived the last step");
            Flip();
            golden::freshFrame(kW, kH, 0, 0, 0);
            Flip();
            // The steps among the frame's draws, most of which go to GL after them.
            filmLikeFrame(ground, mist);
            for (int step = 0; c.step(step); ++step) {
            }
            if (!GrabScreen(warmed) || golden::differingPixels(plain, warmed) != 0)
                failFor("the frame came out otherwise with the steps among its draws");
            Flip();
            if (c.step(n)) failFor("a step past the last went on");
            // Over in its first frames (the film skipped): ended early, the stand-ins go too.
            const int texturesAhead = texturesAlive();
            filmLikeFrame(ground, mist);
            if (c.step(0) != (n > 1)) failFor("the first step went on otherwise than the whole list did");
            if (c.step(-1)) failFor("ended early, the steps went on");
            if (texturesAlive() != texturesAhead) failFor("ended early, the stand-in textures stayed");
            Flip();
        }
    }
    // A screen's prepare compiles its list once a context, and only where it draws so.
    SetDrawOnDisplay(true, true);
    CompileShadingsAhead(Shadings::Play);
    if (gfx::gl::shadingsCompiled(Shadings::Play)) fail("the play screen's list counted as compiled on the display");
    SetDrawOnDisplay(false);
    if (gfx::gl::shadingsCompiled(Shadings::Play)) fail("the play screen's list counted as compiled before its prepare");
    filmLikeFrame(ground, mist);  // the picture is there, as under a screen's prepare
    const int texturesBefore = texturesAlive();
    CompileShadingsAhead(Shadings::Play);
    if (!gfx::gl::shadingsCompiled(Shadings::Play)) fail("the play screen's prepare left its list uncompiled");
    if (texturesAlive() != texturesBefore) fail("the play screen's prepare left stand-in textures");
    if (!WarmShadingsAhead(Shadings::Play, 0) || WarmShadingsAhead(Shadings::Play, -1))
        fail("the steps themselves stopped once the list was compiled");
    Flip();
    std::printf("steps: the film %d, the play screen %d through the picture; the film %d, the outro %d, the story start %d "
                "on the display\n",
                steps[0][0], steps[1][0], steps[0][1], steps[2][1], steps[3][1]);
    return golden::endLayerCases(dir, failures);
}
