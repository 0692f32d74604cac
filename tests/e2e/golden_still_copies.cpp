// A large picture lying still on a display smaller than the virtual space (drawn on the
// display itself, as the cut-scenes are in a small window) is filtered once into a copy and
// drawn from it. Moved on, its copy is kept a while as a spare; where the picture comes to rest
// again at the copy's size, the spare is drawn into instead of a texture made anew. So is a
// scene's copy the display's size once its scene is gone, for the next scene. With real
// OpenGL (offscreen): each frame at rest, before and after the move, within the filtered
// tolerance of the driver filtering the picture itself, and drawn from the copy (next to
// nothing filtered); the move keeps the texture it let go, and the second rest makes none.
// Exit codes: 0 pass, 1 a difference, 77 no GL.
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "tests/e2e/golden_support.h"

namespace {

constexpr int kW = 1024, kH = 768;
// The virtual space, 1.25 times the display: 5 of its units are 4 pixels.
constexpr int kVirtualW = 1280, kVirtualH = 960;
constexpr int kPictureW = 600, kPictureH = 400;

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_still_copies.png";
    const std::string dir = golden::scratchDir("zerkon_stills_");
    if (int rc = golden::openOffscreenGl(kW, kH, dir)) return rc;
    TImage picture = golden::savedPicture(golden::busy(kPictureW, kPictureH, 5), dir, "picture.png", DEFAULT_IMAGE_FLAGS);
    if (!picture) return 1;
    SetVirtualResolution(kVirtualW, kVirtualH);
    SetDrawOnDisplay(true);

    int failures = 0;
    // One frame with the picture at x, read from the display when asked.
    auto frame = [&](float x, Pixmap* shot) {
        golden::freshFrame(kVirtualW, kVirtualH, 20, 30, 40);
        DrawImage(picture, x, 200);
        const bool read = !shot || GrabScreen(*shot);
        Flip();
        if (!read) {
            std::printf("FAIL: the display could not be read\n");
            ++failures;
        }
    };
    // The picture at rest at x: its frame from the copy against the driver's own.
    auto atRest = [&](const char* what, float x) {
        Pixmap exact, copied;
        SetFilteredShortcuts(false);
        frame(x, &exact);
        SetFilteredShortcuts(true);
        for (int f = 0; f < 2; ++f) frame(x, nullptr);  // come to rest, copied
        frame(x, &copied);
        const double filtered = LastFrameCost().filteredPixels;
        const golden::Difference d = golden::difference(exact, copied);
        const bool ok = d.withinFiltered() && filtered < 0.01 * kW * kH;
        std::printf("%-34s %.3f Mpx filtered, ", what, filtered / 1e6);
        golden::printDifference("against the driver", d);
        if (!ok) {
            ++failures;
            SavePixmapPNG(copied, shotPath);
            SavePixmapPNG(exact, shotPath + ".exact.png");
        }
    };

    atRest("at rest", 100);
    const int textures = ImageMemory().textures;
    for (float x : {105.0f, 110.0f, 115.0f}) frame(x, nullptr);
    const int moving = ImageMemory().textures;
    atRest("at rest again, 4 pixels on", 120);
    const int again = ImageMemory().textures;
    const bool kept = moving == textures && again == textures;
    std::printf("textures: %d at rest, %d moving, %d at rest again %s\n", textures, moving, again, kept ? "ok" : "FAIL");
    if (!kept) ++failures;

    // Scenes the display's size, one after another, each picture at rest: the copy of a scene
    // gone is kept as a spare, and the next one's is drawn into it.
    TImage scenes[3];
    for (int k = 0; k < 3; ++k) {
        // Smooth, as a scene's painted background is: noise scaled down the whole display
        // is off the driver's by a level on average.
        scenes[k] = golden::savedPicture(golden::texelPicture(kVirtualW, kVirtualH, [k](int x, int y) {
            return 0xFF000000u | uint32_t(x * 255 / kVirtualW) << 16 | uint32_t(y * 255 / kVirtualH) << 8 |
                   uint32_t((x + y) / 8 + 60 * k) % 256u;
        }), dir, "scene" + std::to_string(k) + ".png", DEFAULT_IMAGE_FLAGS);
        if (!scenes[k]) return 1;
    }
    int counts[3] = {};
    for (int k = 0; k < 3; ++k) {
        Pixmap exact, copied;
        auto scene = [&](Pixmap* shot) {
            golden::freshFrame(kVirtualW, kVirtualH, 0, 0, 0);
            DrawImage(scenes[k], 0, 0);
            const bool read = !shot || GrabScreen(*shot);
            Flip();
            return read;
        };
        SetFilteredShortcuts(false);
        bool read = scene(&exact);
        SetFilteredShortcuts(true);
        for (int f = 0; f < 4; ++f) scene(nullptr);
        read = scene(&copied) && read;
        counts[k] = ImageMemory().textures;
        const golden::Difference d = golden::difference(exact, copied);
        std::printf("scene %d at rest: ", k);
        golden::printDifference("against the driver", d);
        if (!read || !d.withinFiltered()) ++failures;
    }
    // Each scene adds its own picture's texture and no more; the last scene's copy, gone idle,
    // stays as the spare.
    for (int f = 0; f < 4; ++f) {
        golden::freshFrame(kVirtualW, kVirtualH, 0, 0, 0);
        Flip();
    }
    const int after = ImageMemory().textures;
    const bool reused = counts[1] == counts[0] + 1 && counts[2] == counts[1] + 1 && after == counts[2];
    std::printf("textures with each scene: %d, %d, %d, then %d %s\n", counts[0], counts[1], counts[2], after,
                reused ? "ok" : "FAIL");
    if (!reused) ++failures;
    return golden::endLayerCases(dir, failures);
}
