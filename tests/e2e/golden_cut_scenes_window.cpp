// The cut-scenes on a window smaller than the virtual space (819 x 614, a 768-high desktop's),
// or on a larger full screen (the size given, WxH), drawn on the window itself, each picture
// scaled onto it, must show what the picture scaled onto the window shows: over the built
// asset tree, with real OpenGL, the opening film's moments (on the small window only), the
// outro's and a new voyage's story, each drawn both ways and read from the display. Drawn
// once instead of twice, the pictures' edges come out a little sharper, so a few pixels along
// them differ by more than the filtered tolerance; a picture out of place by a pixel, one left
// out or read from the wrong level would differ on average and in far more of them. Kept from
// frame to frame on the window, drawn again only where it changed, a frame must be the one
// drawn whole. The picture goes while the window is drawn on, and comes back whole. Exit
// codes: 0 pass, 1 a difference, 77 no asset tree or no GL context here (skipped).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "effects/particles.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/letterbox.h"
#include "platform/graphics.h"
#include "platform/prefetch.h"
#include "platform/system.h"
#include "screens/intro/intro_screen.h"
#include "screens/story/story_outro.h"
#include "screens/story/story_start.h"
#include "screens/story/story_text.h"
#include "tests/e2e/golden_support.h"
#include "tests/support/gl_shot.h"

namespace {

int32_t now = 100000;

// Steps (no drawing) until `done`, at most `limit` frames of 17 ms.
bool until(const std::function<void()>& update, const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit && !done(); ++i) {
        now += 17;
        delta = 1;
        update();
    }
    return done();
}

// Pixels of which some channel differs by more than the filtered tolerance.
int farApart(const Pixmap& a, const Pixmap& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = int((a.pixels[i] >> shift) & 0xFFu) - int((b.pixels[i] >> shift) & 0xFFu);
            if (c > golden::kFilteredMost || -c > golden::kFilteredMost) {
                ++n;
                break;
            }
        }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_cut_scenes_window.png";
    // The window's size: a 768-high desktop's by default, or a full screen's (WxH).
    int winW = 819, winH = 614;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &winW, &winH) != 2 || winW <= 0 || winH <= 0)) {
        std::printf("FAIL: no window size in %s\n", argv[2]);
        return 1;
    }
    if (int code = golden::openAssetTree(argv[0], "gfx/story/Intro/mist1.png", now)) return code;
    if (!Graphics(winW, winH, 0, 60)) {
        std::printf("SKIP: no %d x %d window here\n", winW, winH);
        CloseGraphics();
        return 77;
    }
    SetAspectResolution(1024, 768, 3);
    setupParticles();
    setupStoryResources();
    SeedRnd(5);
    int failures = 0;
    // The frame read from the display, drawn through the picture or on the window itself.
    auto shot = [&](const std::function<void()>& draw, bool onDisplay, Pixmap& out) {
        SetDrawOnDisplay(onDisplay, true);
        AspectCls();
        Cls();
        draw();
        const bool read = GrabScreen(out);
        Flip();
        return read;
    };
    // Steps to the moment, said when it never comes.
    auto arrive = [&](const char* what, const std::function<void()>& update, const std::function<bool()>& done) {
        if (until(update, done)) return true;
        std::printf("FAIL: never came to %s\n", what);
        ++failures;
        return false;
    };
    auto check = [&](const char* what, const std::function<void()>& update, const std::function<void()>& draw,
                     const std::function<bool()>& done) {
        if (!arrive(what, update, done)) return;
        Pixmap scaled, direct, exact;
        SetFilteredShortcuts(false);
        const bool exactRead = shot(draw, true, exact);
        SetFilteredShortcuts(true);
        if (!exactRead || !shot(draw, false, scaled) || !shot(draw, true, direct)) {
            std::printf("FAIL: the display could not be read\n");
            ++failures;
            return;
        }
        const golden::Difference d = golden::difference(scaled, direct);
        const bool sameSize = scaled.width == direct.width && scaled.height == direct.height;
        const int far = sameSize ? farApart(scaled, direct) : scaled.width * scaled.height;
        const double share = double(far) / std::max(1.0, double(scaled.width) * scaled.height);
        // At most 5 % of the pixels (the edges of turned ships, outlines, captions and sparks:
        // up to 3.3 % in the broadside), and under a level on average.
        const bool ok = direct.width == winW && direct.height == winH && d.mean < golden::kFilteredMean && share <= 0.05;
        std::printf("%-40s most %d, mean %.2f, %.2f %% of the pixels past the tolerance %s\n", what, d.most, d.mean,
                    100 * share, ok ? "ok" : "FAIL");
        if (!ok) {
            ++failures;
            SavePixmapPNG(direct, shotPath);
            SavePixmapPNG(scaled, shotPath + ".scaled.png");
        }
        // On the window too, the shortcuts (the mist's layer at its units' resolution, not the
        // window's pixels; the sparks' and the turned pictures' layers) stay within the
        // filtered tolerance of the driver drawing every picture itself.
        const golden::Difference e = golden::difference(exact, direct);
        golden::printDifference((std::string(what) + std::string(40 - std::min<size_t>(40, std::strlen(what)), ' ') +
                                 " shortcuts on the window")
                                    .c_str(),
                                e);
        if (!e.withinFiltered()) {
            ++failures;
            SavePixmapPNG(direct, shotPath);
            SavePixmapPNG(exact, shotPath + ".exact.png");
        }
    };

    // The next frame stepped, drawn and shown: the pixels it gave the driver.
    auto nextFrame = [&](const std::function<void()>& update, const std::function<void()>& draw) {
        now += 17;
        delta = 1;
        update();
        AspectCls();
        Cls();
        draw();
        Flip();
        return LastFrameCost().pixels;
    };

    // Drawn on the window itself frame after frame, only where it changed, what later opaque
    // draws hide left out and the filtered pictures cut to what is drawn again, the frame must
    // be the one drawn whole with every draw, nothing left out or cut: pixel for pixel but
    // where the driver rounds a cut picture's filtering a level apart (its texture coordinates
    // interpolated from other corners). So without the filtered shortcuts; with them, the
    // driver's cheaper shading of a tile and the layers are taken or not by what else a tile
    // or a row holds, so the frame is held to the one drawn whole within the filtered
    // tolerance, and where `drawnLess` it must have drawn less. A texel out of place or a part
    // not drawn again would be far more.
    auto kept = [&](const char* what, const std::function<void()>& update, const std::function<void()>& draw,
                    const std::function<bool()>& done, bool drawnLess = true) {
        if (!arrive(what, update, done)) return;
        SetDrawOnDisplay(true, true);
        for (bool shortcuts : {true, false}) {
            SetFilteredShortcuts(shortcuts);
            double shownArea = 0;
            for (int i = 0; i < 4; ++i)  // the first one drawn whole, then only where it changed
                shownArea = nextFrame(update, draw);
            Pixmap shown, whole;
            bool read = GrabScreen(shown);
            SetHiddenDrawCulling(shortcuts);
            AspectCls();
            Cls();
            draw();
            read = GrabScreen(whole) && read;
            Flip();
            const double wholeArea = LastFrameCost().pixels;
            SetHiddenDrawCulling(true);
            const golden::Difference d = golden::difference(shown, whole);
            const bool ok = read && (shortcuts ? d.withinFiltered() && (!drawnLess || shownArea < wholeArea)
                                               : d.most <= 1 && shownArea < wholeArea);
            std::printf("%-34s %-10s %5d pixels differ, most %d, mean %.3f; %.2f Mpx drawn, whole %.2f %s\n", what,
                        shortcuts ? "shortcuts" : "every draw", d.pixels, d.most, d.mean, shownArea / 1e6,
                        wholeArea / 1e6, ok ? "ok" : "FAIL");
            if (!ok) {
                ++failures;
                SavePixmapPNG(shown, shotPath);
                SavePixmapPNG(whole, shotPath + ".whole.png");
            }
        }
        SetFilteredShortcuts(true);
    };

    // The opening film is drawn on a smaller window only: a full screen keeps the picture.
    if (winH <= 768) {
        TIntroScreen s;
        s.setup();
        s.prepare();
        delta = 1;
        auto up = [&] { s.update(); };
        auto dr = [&] { s.draw(); };
        kept("the ships sailing in, kept", up, dr, [&] { return s.ship1->p >= 0.4f; });
        check("the ships sailing in", up, dr, [&] { return s.ship1->p >= 0.6f; });
        check("the broadside in flight", up, dr, [&] { return !s.balls.empty() && s.balls.front()->per > 0.45f; });
        kept("the broadside in flight, kept", up, dr, [&] { return s.balls.empty() || s.balls.front()->per > 0.6f; });
        kept("the broadside's flames, kept", up, dr, [&] { return s.state == "SCENE_1_FIRE"; });
        check("the mist growing", up, dr, [&] { return s.state == "SCENE_2_BEGIN" && s.firstS >= 1.05f; });
        check("the mist grown", up, dr, [&] { return s.state == "SCENE_2_BEGIN" && s.firstS >= 1.1f; });
        check("the hall fading in", up, dr, [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.3f; });
        // The mist lies still under the hall as it fades in: its layer is kept from frame to
        // frame, not drawn again, while the hall and the sea under it zoom.
        kept("the hall fading in over the still mist, kept", up, dr,
             [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.5f; }, false);
        kept("the hall's sparks, kept", up, dr, [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.99f; },
             false);
        check("the crew coming in", up, dr, [&] { return s.state == "SCENE_2_POSTACIE" && s.postacieA >= 0.5f; });
        kept("the crew fading in, sparks moving", up, dr,
             [&] { return s.state == "SCENE_2_POSTACIE" && s.postacieA >= 0.6f; });
        kept("the crew come, sparks moving", up, dr, [&] { return s.state == "SCENE_2_WAIT"; });
        // The hall's pictures lie still while they fade out under the map, which fades in still:
        // each is copied once at the window's scale and drawn from its copy, at every opacity.
        check("the map fading in over the hall", up, dr,
              [&] { return s.state == "SCENE_3_BEGIN" && s.thirdA >= 0.2f; });
        kept("the map fading in over the hall, kept", up, dr,
             [&] { return s.state == "SCENE_3_BEGIN" && s.thirdA >= 0.3f; }, false);
        check("the route on the map", up, dr, [&] { return s.dots.size() >= 12; });
        check("the title", up, dr, [&] { return s.state == "SCENE_5"; });
        s.stopAllSounds();
    }

    storyOutro.prepare();
    auto oup = [] { storyOutro.update(); };
    auto odr = [] { storyOutro.draw(); };
    // Fading in from black, the veil over the scaled layer blends into it where no caption
    // lies between them: nearly black, kept from frame to frame (the veil changes it whole),
    // and the first caption fading in under it.
    check("the outro's fade from black", oup, odr, [] { return storyOutro.fade <= 0.93f; });
    kept("the outro's fade from black, kept", oup, odr, [] { return storyOutro.fade <= 0.85f; }, false);
    check("the outro's first caption, veiled", oup, odr, [] { return Millisecs() > storyOutro.scene1time + 2100; });
    check("the outro's cave panning", oup, odr, [] { return Millisecs() > storyOutro.scene1time + 3000; });
    // Each scene fading in over the one before: on a larger display its picture, and the plane
    // on its shared page, blend into the scaled layer at their opacity.
    check("the outro's sea fading in over the cave", oup, odr,
          [] { return storyOutro.scene == 2 && storyOutro.a >= 0.5f; });
    kept("the outro's sea fading in, kept", oup, odr, [] { return storyOutro.scene == 2 && storyOutro.a >= 0.6f; });
    check("the outro's coast", oup, odr, [] { return storyOutro.scene == 3; });
    kept("the outro's coast, kept", oup, odr, [] { return storyOutro.scene == 3; });
    check("the outro's coast half faded in", oup, odr, [] { return storyOutro.scene == 3 && storyOutro.a2 >= 0.5f; });
    check("the outro's pier fading in", oup, odr, [] { return storyOutro.scene == 4 && storyOutro.a3 >= 0.4f; });
    check("the outro fading to black", oup, odr, [] { return storyOutro.dFade == 1 && storyOutro.fade >= 0.6f; });

    TStoryStart start;
    start.prepare();
    auto sup = [&] { start.update(); };
    auto sdr = [&] { start.draw(); };
    check("the story's pistol rising", sup, sdr, [&] { return start.state == "SCENE-1-PISTOL" && start.p >= 0.5f; });
    check("the story's hero", sup, sdr, [&] { return start.state == "SCENE-2-HERO" && start.p >= 0.5f; });
    check("the story's plane crossing", sup, sdr, [&] { return start.state == "SCENE-3-FLY" && start.moveP >= 0.5f; });
    // The fronds, one of them opaque to its picture's edge, turned over the panorama in the
    // layer with the largest puffs; the bars hide what lies under their opaque rows.
    check("the story's fronds over the island", sup, sdr,
          [&] { return start.state == "SCENE-3-FLY" && start.moveP >= 0.8f; });
    kept("the story's fronds over the island, kept", sup, sdr,
         [&] { return start.state == "SCENE-3-FLY" && start.moveP >= 0.82f; });
    check("the story's last picture", sup, sdr, [&] { return start.state == "SCENE-3-IN" && start.p >= 0.5f; });
    SetDrawOnDisplay(false);

    // While the window is drawn on, the picture is not kept; back to it, the frame is the
    // picture's, whole.
    SetDrawOnDisplay(true, true);
    const size_t onDisplay = ImageMemory().textureBytes;
    Pixmap first, again;
    const bool read = shot(odr, false, first) && shot(odr, false, again);
    const size_t throughPicture = ImageMemory().textureBytes;
    const bool back = read && golden::differingPixels(first, again) == 0 && throughPicture >= onDisplay + 1024u * 768u * 4u;
    std::printf("the picture let go on the window (%.2f MiB of textures, %.2f through it), and back whole %s\n",
                double(onDisplay) / 1048576.0, double(throughPicture) / 1048576.0, back ? "ok" : "FAIL");
    if (!back) ++failures;
    StopPrefetch();
    CloseGraphics();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
