// A large picture lying still on a display smaller than the virtual space (drawn on the
// display itself, as the cut-scenes are in a small window) is filtered once into a copy and
// drawn from it. Moved on, its copy is kept a while as a spare; where the picture comes to rest
// again at the copy's size, the spare is drawn into instead of a texture made anew. With real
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
    return golden::endLayerCases(dir, failures);
}
