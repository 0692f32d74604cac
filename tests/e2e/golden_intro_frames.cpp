// The savings on the opening film: frames of every scene over the built asset tree, with real
// OpenGL, each drawn with the exact savings off (the smoothed pictures sampled with all their
// levels, draws too faint to add a step of colour drawn) and on must come out the same, with
// hidden draws left out and without; and drawn with the filtered shortcuts (filtered and
// tinted draws shaded the driver's cheaper ways, the mist in a layer at a lower resolution)
// within the filtered tolerance of drawn without them. The moments take in the mist at its
// own size, growing and enlarged four times over, the ships turned, the hall fading in over
// the sea and its sparks, the crew, the map fading in over the hall (and the hall's last
// steps, too faint to show), the route, the torn map and the title. The large pictures of
// the hall and the map are decoded ahead one at a time: never more than one such picture's
// pixels wait at once; the battle's background, never. Exit codes: 0 pass, 1 a difference,
// 77 no asset tree or no GL context here (skipped).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "effects/particles.h"
#include "gui/frame/deltatime.h"
#include "platform/graphics.h"
#include "platform/prefetch.h"
#include "platform/system.h"
#include "screens/intro/intro_screen.h"
#include "tests/e2e/golden_support.h"
#include "tests/support/gl_shot.h"

namespace {

int32_t now = 100000;
// While watched: the most decoded bytes waiting at once after a step, the worker done with
// what it was asked for by then.
bool watching = false;
size_t mostHeld = 0;

// Steps the film (no drawing) until `done`, at most `limit` frames of 17 ms.
bool until(TIntroScreen& s, const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        now += 17;
        delta = 1;
        s.update();
        if (!watching) continue;
        WaitForPrefetch();
        mostHeld = std::max(mostHeld, PrefetchHeldBytes());
    }
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_intro_frames.png";
    if (int code = golden::openAssetTree(argv[0], "gfx/story/Intro/mist1.png", now)) return code;
    setupParticles();
    StartPrefetchOf({}, 64u << 20);
    SeedRnd(5);
    TIntroScreen s;
    s.setup();
    s.prepare();
    delta = 1;

    int failures = 0;
    // The battle's pictures are decoded ahead as it sets up, but not its background: a large
    // opaque picture streams from its file into its texture, where decoded ahead its pixels
    // would wait whole beside that texture, at the loading's highest moment.
    WaitForPrefetch();
    size_t others = 0;
    for (const auto& [img, oneToOne] : s.battlePictures())
        if (img != s.firstBack) others += size_t(ImageWidth(img)) * size_t(ImageHeight(img)) * 4;
    const size_t held = PrefetchHeldBytes();
    std::printf("the battle's pictures decoded ahead: %.2f MiB, %.2f MiB without the background %s\n",
                double(held) / 1048576.0, double(others) / 1048576.0, held <= others ? "ok" : "FAIL");
    if (held > others) ++failures;
    auto shot = [&](bool culled, bool savings, bool shortcuts, Pixmap& out) {
        SetHiddenDrawCulling(culled);
        SetExactSavings(savings);
        SetFilteredShortcuts(shortcuts);
        Cls();
        s.draw();
        const bool read = GrabScreen(out);
        if (!read) {
            std::printf("FAIL: the back buffer could not be read\n");
            ++failures;
        }
        Flip();
        return read;
    };
    // The frame as the game draws it, with the filtered shortcuts, against `exact`.
    auto shortcutsWithin = [&](const std::string& what, const Pixmap& exact) {
        Pixmap loose;
        if (!shot(true, true, true, loose)) return;
        const golden::Difference d = golden::difference(exact, loose);
        golden::printDifference((what + std::string(44 - std::min<size_t>(44, what.size()), ' ') + " shortcuts").c_str(),
                                d);
        if (!d.withinFiltered()) {
            ++failures;
            SavePixmapPNG(loose, shotPath);
            SavePixmapPNG(exact, shotPath + ".exact.png");
        }
    };
    auto check = [&](const char* what, const std::function<bool()>& done) {
        if (!until(s, done)) {
            std::printf("FAIL: the film never came to %s\n", what);
            ++failures;
            return;
        }
        // Each way of drawing hidden draws, each with the savings off and on, filtered exactly.
        Pixmap exact;
        for (bool culled : {false, true}) {
            Pixmap shots[2];
            for (bool on : {false, true})
                if (!shot(culled, on, false, shots[on])) return;
            const int diff = golden::differingPixels(shots[0], shots[1]);
            std::printf("%-44s %s: %d pixels differ %s\n", what, culled ? "culled" : "whole ", diff,
                        diff == 0 ? "ok" : "FAIL");
            if (diff != 0) {
                ++failures;
                SavePixmapPNG(shots[1], shotPath);
            }
            exact = shots[1];
        }
        shortcutsWithin(what, exact);
    };
    check("the ships sailing in, the mist at its size", [&] { return s.ship1->p >= 0.6f; });
    check("the broadside in flight",
          [&] { return !s.balls.empty() && s.balls.front()->per > 0.45f; });
    check("the burning ship going down", [&] { return s.ship2->sinkp > 0.45f; });
    check("the mist growing, the pirate in the dusk",
          [&] { return s.state == "SCENE_2_BEGIN" && s.pirateS >= 0.5f; });
    // From here the battle's pictures, decoded ahead while loading, are all drawn.
    watching = true;
    // The mist as it grows, every tenth frame: drawn whole, then at a half and a quarter of
    // the resolution.
    for (int frame = 0; s.state == "SCENE_2_BEGIN" && s.firstS < 1.13f; frame += 10) {
        until(s, [&, at = frame] { return s.firstS >= 1.05f + 0.0005f * float(at); });
        Pixmap exact;
        if (!shot(true, true, false, exact)) break;
        char what[64];
        std::snprintf(what, sizeof what, "the mist %.2f times its size", s.clouds.front().scale);
        shortcutsWithin(what, exact);
    }
    check("the mist four times its size",
          [&] { return s.state == "SCENE_2_BEGIN" && s.firstS >= 1.14f; });
    check("the hall a third faded in", [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.3f; });
    check("the hall nearly there", [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.8f; });
    check("the hall's sparks", [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.99f; });
    check("the crew coming in", [&] { return s.state == "SCENE_2_POSTACIE" && s.postacieA >= 0.5f; });
    check("the map fading in over the hall", [&] { return s.state == "SCENE_3_BEGIN" && s.thirdA >= 0.3f; });
    watching = false;
    // The hall's last steps: fainter than half a step of colour, left out.
    check("the hall nearly gone", [&] { return s.state == "SCENE_3_BEGIN" && s.thirdA >= 0.97f; });
    // The game fields coming in shrunk and then grown, turned over the map, each drawn twice a
    // frame: with the shortcuts drawn on our side into a layer over the frame.
    auto fieldsShown = [&](float least, float most) {
        int shown = 0;
        fx::each(s.fields, [&](TGameField& f) { shown += f.a >= 0.25f && f.s >= least && f.s <= most; });
        return shown;
    };
    check("a game field coming in", [&] { return s.state == "SCENE_3_DOTS" && fieldsShown(0.5f, 0.95f) >= 1; });
    check("the game fields turning over the map", [&] { return s.state == "SCENE_3_DOTS" && fieldsShown(1.5f, 10) >= 2; });
    check("the route on the map", [&] { return s.dots.size() >= 12; });
    check("the map torn apart", [&] { return s.state == "SCENE_4_BEGIN" && s.fP > 0.3f; });
    check("the title", [&] { return s.state == "SCENE_5"; });
    // One background's pixels, and a small picture's beside them.
    constexpr size_t kOnePicture = 1024 * 768 * 4 + (256u << 10);
    std::printf("from the hall to the map, at most %.2f MiB of pixels decoded ahead at once %s\n",
                double(mostHeld) / 1048576.0, mostHeld <= kOnePicture ? "ok" : "FAIL");
    if (mostHeld > kOnePicture) ++failures;
    StopPrefetch();
    SetHiddenDrawCulling(true);
    SetExactSavings(true);
    SetFilteredShortcuts(true);
    s.stopAllSounds();
    CloseGraphics();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
