// The plane's smoke trail of a new voyage's story, drawn on the display itself (the 819 x 614
// window by default, or a full screen of the size given, WxH), with real OpenGL over the
// built asset tree: with the filtered shortcuts on, a row of its puffs goes into a layer
// blended on our side and laid over the frame once; it must come out within the filtered
// tolerance of the driver drawing every puff over the frame itself, in every frame of the
// table: the trail over the fronds (the layer laid where the puffs are drawn, over them), at
// the display's left and right edges and its top (puffs cut by the edge and by the bars round
// the picture), fading out once no new puffs come, and through the picture rather than on the
// display; trails far from filling their box (two clumps far apart, a steep climb), on the
// display and through the picture; a long trail, its last puffs at their faintest, its edge
// over sharp stripes, and a trail off the pixel grid (its box's edges on odd pixels, where a
// layer at half the display's resolution must still land each puff in its place). Where the
// display enlarges enough for the half resolution, each frame is also drawn with it off, every
// puff blended at the display's own. The layer must really have been taken where the row is
// large enough, and a few puffs alone go to the driver as ever. And the flight as the story
// draws it (the panorama's strips side by side, the plane, the fronds, the trail): on a full
// screen a trail lying on the strips goes into their scaled layer, the driver given nothing
// more for it; one over the strips' edge still goes as a layer of its own. Exit codes: 0
// pass, 1 a difference, 77 no asset tree or no GL context here (skipped).
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/curve.h"
#include "effects/leaf.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/letterbox.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "screens/story/plane_smoke.h"
#include "tests/e2e/golden_support.h"

namespace {

int32_t now = 100000;

// The trail as the plane leaves it, `dy` lower: a pair of puffs every third frame along its
// bobbing path for `making` frames (none from frame `gapFrom` to `gapTo`), climbing `climb`
// units a frame, then `after` frames with no new ones; every puff updated each frame.
void trail(int making, int after, float dy, int gapFrom = 0, int gapTo = 0, float climb = 0) {
    TPlaneSmoke::planeSmokes.clear();
    float x = 300, phase = 0;
    for (int f = 0; f < making + after; ++f) {
        delta = 1;
        TPlaneSmoke::updateAll();
        if (f < making && f % 3 == 0 && (f < gapFrom || f >= gapTo)) {
            const float y = 280 + dy + 50 * fx::cosDeg(phase) - climb * float(f);
            TPlaneSmoke::createNewPlaneSmoke(int(x - 43), int(y + 1));
            TPlaneSmoke::createNewPlaneSmoke(int(x + 10), int(y + 40));
        }
        x += 1.6f;
        phase += 1.2f;
    }
}

struct Frame {
    const char* what;
    int making, after;
    float dx, dy;         // where the trail lies on the screen
    bool fronds = true;   // the fronds drawn under the smoke
    bool layered = true;  // the row is large enough for a layer
    bool throughPicture = false;
    int gapFrom = 0, gapTo = 0;  // frames of the trail without new puffs
    float climb = 0;
    bool stripes = false;  // sharp stripes under the smoke instead of the panorama
    // The flight as the story draws it: the panorama's strips side by side across its rows
    // 160 to 608, the plane over them, the fronds, then the trail. On a full screen the strips
    // go as one scaled layer with the fronds blended into it, and a trail lying on them goes
    // into it too: the driver is given nothing more for the puffs (`onStrips`).
    bool flight = false;
    bool onStrips = false;
};

// Each frame's smoke is one row after the fronds, as the story draws it.
const Frame kFrames[] = {
    {"the trail over the fronds", 200, 0, 120, 150},
    {"at the display's left edge", 200, 0, -320, 0},
    {"at its right edge", 200, 0, 560, 0},
    {"at its top", 200, 0, 120, -300},
    {"fading, no new puffs", 200, 110, 120, 150},
    {"without the fronds", 200, 0, 200, 0, false},
    {"a few puffs alone", 9, 0, 200, 150, true, false},
    {"through the picture", 200, 0, 120, 150, true, true, true},
    // Trails that leave much of their box untouched: between the puffs the frame must stay as
    // it was drawn, and each puff land in its place (the display's rows run bottom-up).
    {"two clumps far apart", 200, 0, 120, 100, true, true, false, 50, 140},
    {"two clumps, the picture", 200, 0, 120, 100, true, true, true, 50, 140},
    {"a steep climb", 200, 0, 150, 250, true, true, false, 0, 0, 1.8f},
    {"a steep climb, the picture", 200, 0, 150, 250, true, true, true, 0, 0, 1.8f},
    {"a climb off the left edge", 200, 0, -300, 250, true, true, false, 0, 0, 1.8f},
    {"a long trail", 420, 0, -250, 120},
    {"its last puffs at their faintest", 200, 120, 120, 150},
    {"its edge over sharp stripes", 200, 0, 120, 150, false, true, false, 0, 0, 0, true},
    {"off the pixel grid", 200, 0, 121.37f, 150.61f},
    {"off the grid, over stripes", 200, 0, 87.71f, 20.29f, false, true, false, 0, 0, 0.7f, true},
    {"the flight, on its strips", 200, 0, 120, 60, true, true, false, 0, 0, 0, false, true, true},
    {"the flight, off the grid", 200, 0, 121.37f, 60.61f, true, true, false, 0, 0, 0, false, true, true},
    {"the flight, fading", 200, 110, 120, 60, true, true, false, 0, 0, 0, false, true, true},
    {"the flight, two clumps", 200, 0, 120, 40, true, true, false, 50, 140, 0, false, true, true},
    {"the flight, no fronds", 200, 0, 120, 60, false, true, false, 0, 0, 0, false, true, true},
    // Over the strips' top edge: the puffs go as a layer of their own, over the scaled one.
    {"the flight, over the strips' top", 200, 0, 120, -150, true, true, false, 0, 0, 0, false, true},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_smoke_layer.png";
    int winW = 819, winH = 614;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &winW, &winH) != 2 || winW <= 0 || winH <= 0)) {
        std::printf("FAIL: no window size in %s\n", argv[2]);
        return 1;
    }
    if (int code = golden::openAssetTree(argv[0], "gfx/particles/dym-1.png", now)) return code;
    if (!Graphics(winW, winH, 0, 60)) {
        std::printf("SKIP: no %d x %d window here\n", winW, winH);
        CloseGraphics();
        return 77;
    }
    SetAspectResolution(1024, 768, 3);
    SeedRnd(7);
    TPlaneSmoke::setup();
    setupLeafs();
    const TImage ground = LoadImage(bDir + "gfx/story/start/back-03-2.jpg");
    const TImage plane = LoadImage(bDir + "gfx/story/start/plane.png");
    if (plane) MidHandleImage(plane);
    std::vector<std::shared_ptr<TLeaf>> fronds;
    for (int i = 0; i < 6; ++i) {
        fronds.push_back(createLeafObj(i % 2, 380.0f + 70 * float(i), 640, float(Rand(-30, 30)), 8));
        fronds.back()->s = 0.7f;
        fronds.back()->r = float(20 * i - 50);
    }
    if (!ground || !plane || !TPlaneSmoke::img[0] || !TPlaneSmoke::img[1] || !TLeaf::img[0]) {
        std::printf("FAIL: the story's pictures could not be loaded\n");
        return 1;
    }
    int failures = 0;
    // The frame from the display, with the shortcuts on or off; the layers it took.
    FrameCost cost;  // the last shot's
    auto shot = [&](const Frame& f, bool shortcuts, Pixmap& out, int& layers) {
        SetDrawOnDisplay(!f.throughPicture, true);
        SetFilteredShortcuts(shortcuts);
        AspectCls();
        Cls();
        golden::plainDrawState();
        if (f.stripes) {
            // One-unit stripes, black and white, across the trail's edge.
            SetBlend(SOLIDBLEND);
            for (int x = 0; x < 1024; x += 2) {
                SetColor(x % 4 ? 255 : 0, x % 4 ? 255 : 0, x % 4 ? 255 : 0);
                DrawRect(float(x), 0, 1, 768);
            }
            golden::plainDrawState();
        } else if (f.flight) {
            DrawImage(ground, -40.4f, 160);
            DrawImage(ground, -40.4f + float(ImageWidth(ground)), 160);
            DrawImage(plane, 560, 300);
        } else {
            DrawImage(ground, -40, 0);  // a panorama's strip over the whole frame, the bars' rows too
            DrawImage(ground, -40, 448);
        }
        if (f.fronds) {
            // The fronds reach up into the trail.
            for (auto& leaf : fronds) {
                leaf->y = 470;
                leaf->draw();
            }
        }
        TPlaneSmoke::drawAll(f.dx);
        SetScale(1, 1);
        SetRotation(0);
        SetAlpha(1);
        const bool read = GrabScreen(out);
        Flip();
        cost = LastFrameCost();
        layers = cost.layers;
        return read;
    };
    for (const Frame& f : kFrames) {
        trail(f.making, f.after, f.dy, f.gapFrom, f.gapTo, f.climb);
        Pixmap exact, layered, whole;
        int exactLayers = 0, shortcutLayers = 0, wholeLayers = 0;
        SetSmokeAtHalf(false);
        const bool readWhole = shot(f, true, whole, wholeLayers);
        SetSmokeAtHalf(true);
        if (!readWhole || !shot(f, false, exact, exactLayers) || !shot(f, true, layered, shortcutLayers)) {
            std::printf("FAIL: the display could not be read\n");
            ++failures;
            continue;
        }
        const golden::Difference d = golden::difference(exact, layered), dWhole = golden::difference(exact, whole);
        // The fronds may take a layer of their own (large turned pictures); the smoke's is one more.
        const double smokePixels = cost.pixels;
        const size_t puffs = TPlaneSmoke::planeSmokes.size();
        int frondLayers = 0;
        if (f.fronds || f.flight) {
            TPlaneSmoke::planeSmokes.clear();
            Pixmap bare;
            shot(f, true, bare, frondLayers);
        }
        const bool taken = shortcutLayers > frondLayers;
        bool ok = d.withinFiltered() && dWhole.withinFiltered() && taken == f.layered &&
                  (wholeLayers > frondLayers) == f.layered && exactLayers == 0;
        // What the puffs add to the pixels the driver is given, on a full screen.
        const double added = smokePixels - cost.pixels;
        if (f.onStrips && winW > 1024 && added > 0.02 * winW * winH) {
            std::printf("FAIL: %s: the puffs gave the driver %.2f Mpx more\n", f.what, added / 1e6);
            ok = false;
        }
        std::printf("%-30s %3zu puffs, layer %s, ", f.what, puffs,
                    taken ? "taken" : "not taken");
        golden::printDifference("against the driver", d);
        std::printf("%-30s %3s        at the display's resolution, ", "", "");
        golden::printDifference("against the driver", dWhole);
        if (!ok) {
            std::printf("FAIL: %s\n", f.what);
            ++failures;
            SavePixmapPNG(layered, shotPath);
            SavePixmapPNG(exact, shotPath + ".exact.png");
        }
    }
    SetFilteredShortcuts(true);
    SetDrawOnDisplay(false);
    resetPlaneSmoke();
    resetLeafs();
    CloseGraphics();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
