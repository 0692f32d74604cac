// The opening film's and the outro's costliest moments with real GL, each played for a few
// seconds of its own clock from the same start (the same seed, a fake clock of 17 ms a
// frame), so that two builds or two runs draw the very same frames: the whole process's CPU
// a frame (getrusage, the driver's threads included). Where scene_cost.py follows the
// program's own clock and so never draws two runs alike, this compares like with like.
// Then the pixels given to the driver a frame, each moment's (all, blended, filtered).
// SHOTS=DIR also writes each moment's last frame drawn exactly and with the filtered
// shortcuts side by side. Run it under a window whose swap waits, pinned as the figures are to be read:
//   taskset -c 6,7 xvfb-run -a -s "-screen 0 1024x768x24" zerkon_film_gl [SECONDS] [ROUNDS] [MOMENT,...]
// Exit codes: 0 done, 77 no asset tree or no display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/gl/process_cpu.h"
#include "effects/particles.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/letterbox.h"
#include "platform/graphics.h"
#include "platform/prefetch.h"
#include "platform/system.h"
#include "screens/intro/intro_screen.h"
#include "screens/story/story_outro.h"
#include "screens/story/story_text.h"
#include "tests/e2e/golden_support.h"
#include "tests/support/gl_shot.h"

namespace {

int32_t now = 100000;

struct Moment {
    const char* name;
    std::function<bool()> reached;
};

// Where a state of the film comes in its order: a moment is reached also when the stretch
// before it played past it.
int rank(const std::string& state) {
    static const char* order[] = {"SCENE_1_BEGIN", "SCENE_1_FIRE",  "SCENE_2_BEGIN", "SCENE_2_SHOW", "SCENE_2_POSTACIE",
                                  "SCENE_2_WAIT",  "SCENE_3_BEGIN", "SCENE_3_DOTS",  "SCENE_4_BEGIN", "SCENE_5"};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (state == order[i]) return i;
    return -1;
}

// When the first of the broadside's balls is fired (the latest time when none is left).
int32_t ballsAt(TIntroScreen& s) {
    int32_t first = INT32_MAX;
    for (const auto& b : s.balls)
        if (b) first = std::min(first, b->startTime);
    return first;
}

// Steps `update` without drawing until `done` (at most `limit` frames of 17 ms).
void until(const std::function<void()>& update, const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit && !done(); ++i) {
        now += 17;
        delta = 1;
        update();
    }
}

// A frame begins as in the game: the flip's clear of the whole display (the letterbox's
// margins, a sliver of a unit in a window not quite 4:3), then the screen's own.
void clearAsTheGameDoes() {
    AspectCls();
    Cls();
}

// What the driver was given a frame over the last `play`: all, blended and filtered pixels.
FrameCost drawnAFrame;

// `frames` frames drawn and presented; the CPU a frame.
double play(const std::function<void()>& update, const std::function<void()>& draw, int frames) {
    drawnAFrame = FrameCost{};
    if (frames <= 0) return -1;
    for (int i = 0; i < 30; ++i) {  // settle: textures up, the retained frame filled
        now += 17;
        update();
        clearAsTheGameDoes();
        draw();
        Flip();
    }
    const double from = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        now += 17;
        delta = 1;
        update();
        clearAsTheGameDoes();
        draw();
        Flip();
        const FrameCost c = LastFrameCost();
        drawnAFrame.pixels += c.pixels / frames;
        drawnAFrame.blendedPixels += c.blendedPixels / frames;
        drawnAFrame.filteredPixels += c.filteredPixels / frames;
    }
    return (processCpuMs() - from) / frames;
}

// With SHOTS=DIR, the moment's last frame drawn exactly (left) and with the filtered
// shortcuts (right), side by side in DIR/NAME.png, for the eye.
void sideBySide(const std::string& name, const std::function<void()>& draw) {
    const char* dir = std::getenv("SHOTS");
    if (!dir) return;
    Pixmap pm[2];
    for (int on = 0; on < 2; ++on) {
        SetFilteredShortcuts(on == 1);
        clearAsTheGameDoes();
        draw();
        GrabScreen(pm[on]);
        Flip();
    }
    SetFilteredShortcuts(true);
    if (pm[0].width != pm[1].width || pm[0].height != pm[1].height || pm[0].pixels.empty()) return;
    Pixmap both;
    both.width = pm[0].width * 2;
    both.height = pm[0].height;
    both.pixels.resize(size_t(both.width) * size_t(both.height));
    for (int y = 0; y < both.height; ++y)
        for (int x = 0; x < both.width; ++x)
            both.pixels[size_t(y) * size_t(both.width) + size_t(x)] = pm[x / pm[0].width].at(x % pm[0].width, y);
    SavePixmapPNG(both, std::string(dir) + "/" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = int((argc > 1 ? std::atof(argv[1]) : 4.0) * 60);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 1;
    // Moments drawn, by name, separated by commas (one alone for a profiler); all when none.
    const std::string only = argc > 3 ? "," + std::string(argv[3]) + "," : "";
    auto wanted = [&](const char* name) {
        return only.empty() || only.find("," + std::string(name) + ",") != std::string::npos;
    };
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
    std::error_code ec;  // the build's tree, beside the bench folder
    const auto exe = std::filesystem::canonical(std::filesystem::path(argv[0]), ec);
    if (!ec && !std::getenv("ZERKON_ASSET_DIR"))
        setenv("ZERKON_ASSET_DIR", (exe.parent_path().parent_path() / "assets").c_str(), 1);
    if (int code = golden::openAssetTree(argv[0], "gfx/story/Intro/mist1.png", now)) return code;
    setupParticles();
    setupStoryResources();
    StartPrefetchOf({}, 64u << 20);
    const char* filmMoments[] = {"film-battle", "film-balls", "film-mist",    "film-fire", "film-hall-in", "film-sparks",
                                 "film-crew",   "film-map-in", "film-map-out", "film-dots", "film-torn",    "film-end"};
    const char* outroMoments[] = {"outro-pan", "outro-bags", "outro-fade", "outro-coast", "outro-pier"};
    std::vector<std::pair<std::string, std::vector<double>>> table;
    std::vector<std::pair<std::string, FrameCost>> drawn;  // the first round's, the same every round
    auto add = [&](const std::string& name, double ms) {
        if (ms < 0) return;
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
        if (it == table.end()) {
            table.push_back({name, {ms}});
            drawn.push_back({name, drawnAFrame});
        } else {
            it->second.push_back(ms);
        }
    };
    for (int round = 0; round < rounds; ++round) {
        SeedRnd(5);
        TIntroScreen s;
        s.setup();
        s.prepare();
        auto up = [&] { s.update(); };
        auto dr = [&] { s.draw(); };
        const Moment film[] = {
            {"film-battle", [&] { return s.ship1->p >= 0.6f; }},
            // The broadside in flight: every ball fired, their smoke and sparks, the first hits.
            {"film-balls", [&] { return s.ship1->p >= 1 && !s.balls.empty() && Millisecs() >= ballsAt(s) + 1500; }},
            {"film-fire", [&] { return rank(s.state) >= rank("SCENE_1_FIRE"); }},
            {"film-mist", [&] { return s.state == "SCENE_2_BEGIN" && s.firstS >= 1.05f; }},
            {"film-hall-in", [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.3f; }},
            {"film-sparks", [&] { return s.state == "SCENE_2_SHOW" && s.scene2Per >= 0.99f; }},
            {"film-crew", [&] { return rank(s.state) >= rank("SCENE_2_POSTACIE"); }},
            {"film-map-in", [&] { return rank(s.state) >= rank("SCENE_3_BEGIN"); }},
            {"film-map-out", [&] { return rank(s.state) > rank("SCENE_3_BEGIN") || s.thirdA >= 0.6f; }},
            {"film-dots", [&] { return rank(s.state) >= rank("SCENE_3_DOTS") && s.dots.size() >= 3; }},
            {"film-torn", [&] { return rank(s.state) >= rank("SCENE_4_BEGIN") && s.fP >= 0.3f; }},
            {"film-end", [&] { return rank(s.state) >= rank("SCENE_5"); }},
        };
        // The film goes no further than the last moment asked for, so that a profile of a
        // moment holds little besides it, and the outro is played only when one of its is
        // asked (after the whole film, as ever).
        size_t filmLeft = 0, outroLeft = 0;
        for (const char* name : filmMoments) filmLeft += wanted(name) ? 1 : 0;
        for (const char* name : outroMoments) outroLeft += wanted(name) ? 1 : 0;
        for (const Moment& m : film) {
            if (filmLeft == 0 && outroLeft == 0) break;
            filmLeft -= wanted(m.name) ? 1 : 0;
            until(up, m.reached);
            add(m.name, play(up, dr, wanted(m.name) ? frames : 0));
            if (round == 0 && wanted(m.name)) sideBySide(m.name, dr);
        }
        s.stopAllSounds();
        if (outroLeft == 0) continue;  // the round's film ends where its last moment did

        storyOutro.prepare();
        auto oup = [] { storyOutro.update(); };
        auto odr = [] { storyOutro.draw(); };
        const Moment outro[] = {
            {"outro-pan", [] { return true; }},
            // Scene 1 with its second caption, the veil lifted: the outro's longest stretch of one kind.
            {"outro-bags", [] { return storyOutro.fade <= 0 && Millisecs() > storyOutro.scene1time + 9000; }},
            {"outro-fade", [] { return storyOutro.scene == 2; }},
            {"outro-coast", [] { return storyOutro.scene == 3; }},
            {"outro-pier", [] { return storyOutro.scene == 4; }},
        };
        for (const Moment& m : outro) {
            until(oup, m.reached);
            add(m.name, play(oup, odr, wanted(m.name) ? frames : 0));
            if (round == 0 && wanted(m.name)) sideBySide(m.name, odr);
        }
    }
    for (const auto& [name, ms] : table) {
        std::printf("%-14s cpu/frame", name.c_str());
        for (double v : ms) std::printf(" %6.2f", v);
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("   median %6.2f ms\n", sorted[sorted.size() / 2]);
    }
    for (const auto& [name, c] : drawn)
        std::printf("%-14s Mpx/frame drawn %5.2f blended %5.2f filtered %5.2f\n", name.c_str(), c.pixels / 1e6,
                    c.blendedPixels / 1e6, c.filteredPixels / 1e6);
    StopPrefetch();
    CloseGraphics();
    return 0;
}
