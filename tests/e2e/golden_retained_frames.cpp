// A frame drawn again only where it differs from the last one must come out as the same frame
// drawn whole: the play screen of a 25 x 25 level over the built asset tree, with real
// OpenGL. At each point a frame is drawn and flipped, then read from the display as the flip
// showed it; the same frame is drawn again from the same state and read before its flip,
// which draws it whole. The two must not differ in a pixel, and where little changed the
// first must have drawn far less. On the stage picture at rest, with the pointer moving over
// the board (for long: what is kept between frames must not grow), with a cell cleared,
// through the pause overlay and back, letterboxed on a wider and on a larger display (drawn
// into the picture the display scales; with too many specks moving to draw only them, scaled
// onto the display only in the small cells where they were, its parts filtered on their own
// and so within the filtered tolerance of the whole copy), on a smaller window drawn on itself and back to
// the picture, a story letterboxed on a larger display drawn on itself (in a few parts, its
// screen's repeated clear going to GL once), after switching back, with sparks moving in one
// part of the screen (too many to match one by one, drawn only there), with a scene changing
// all over under a frame of opaque bands (drawn only between them), with a caption coming,
// changing and going, with a caption growing every frame over its kept ground (one to one,
// through the picture and on a smaller window itself), through a fade to black and back,
// under a screen that hides it all, on another screen (and with sparkles moving all over it,
// drawn again only in the small cells they touch; with fires' sparks added, some under bars)
// and back, and in the win's burst of pieces.
// Exit codes: 0 pass, 1 a difference, 77 no asset tree or no GL context here (skipped).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include <algorithm>
#include <vector>

#include "app/frame.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "gui/frame/letterbox.h"
#include "platform/graphics.h"
#include "platform/harness.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/play/main_game.h"
#include "tests/e2e/golden_support.h"
#include "tests/support/gl_shot.h"

namespace {

// Drawn over the board, or (another screen) instead of it.
std::function<void()> overlay;
bool boardShown = true;

// A crowd of `count` small specks in rows, one in a thousand of them shifted by `shift`.
void drawCrowd(int count, int shift) {
    SetAlpha(1);
    for (int i = 0; i < count; ++i) {
        SetColor(60 + i % 150, 200, 90);
        const bool moving = i % 1000 == 0;
        DrawRect(float(20 + (i % 100) * 9 + (moving ? shift % 5 : 0)), float(60 + (i / 100 % 70) * 9), 3, 3);
    }
    SetColor(255, 255, 255);
}

// A scene changing all over each frame (a story's zoom) under a frame of opaque bands, each
// drawn as four cells, and a speck moving over the top band: only the scene's middle and
// the speck can change what shows.
void drawFramedScene(int phase) {
    SetAlpha(1);
    SetColor(30 + phase * 20 % 200, 90, 140);
    DrawRect(0, 0, 1024, 768);
    SetColor(200, 180, 60);
    DrawRect(float(100 + phase * 7), 0, 40, 768);
    SetColor(90, 60, 30);
    for (int top : {0, 512})
        for (int k = 0; k < 4; ++k) DrawRect(float(256 * k), float(top), 256, 256);
    SetColor(250, 250, 250);
    DrawRect(float(600 + phase * 3), 100, 8, 8);
    SetColor(255, 255, 255);
}

void drawFrame() {
    AspectCls();
    Cls();
    if (boardShown) mainGame.draw();
    if (overlay) overlay();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shotPath = argc > 1 ? argv[1] : "golden_retained_frames.png";
    int32_t now = 1000;
    std::shared_ptr<TLevel> level;
    if (int code = golden::openHardBoard(argv[0], now, 2, 3, level)) return code;
    glshot::playFrames(now, 600);

    int failures = 0;
    // little: the frame changed in small parts only, so drawing them must cost far less;
    // littleShown: too many parts changed to draw only them, but the display scales only
    // those of the picture, less than half of it.
    // fewShown: small changes scattered over the picture, scaled onto the display only in the
    // small cells they touch, not in the driver's whole tiles (a sixth of the display at most).
    // nothing: what changed lies under an opaque draw, so next to nothing is drawn.
    // someParts: drawn again in a few parts, under three quarters of the frame drawn whole.
    // Where the picture is scaled onto the display (`scaledCopy`), the parts of the copy are
    // filtered on their own and may round a level or two off the whole copy: the display
    // must then be within the filtered tolerance of the frame drawn whole.
    enum Cost { any, little, littleShown, fewShown, nothing, someParts };
    bool scaledCopy = false;
    auto check = [&](const char* what, Cost cost, bool update = true) {
        now += 17;
        if (update) mainGame.update();
        drawFrame();
        Flip();
        const double shownArea = LastFrameCost().pixels, shownScaled = LastFrameCost().filteredPixels;
        Pixmap shown, whole;
        const bool readShown = GrabScreen(shown);
        drawFrame();
        const bool readWhole = GrabScreen(whole);
        Flip();
        const double wholeArea = LastFrameCost().pixels;
        if (!readShown || !readWhole) {
            std::printf("FAIL: the display could not be read\n");
            ++failures;
            return;
        }
        const int diff = golden::differingPixels(shown, whole);
        const golden::Difference apart = golden::difference(shown, whole);
        const bool same = scaledCopy ? apart.withinFiltered() : diff == 0;
        const double display = double(shown.width) * shown.height;
        const bool less = cost == little        ? shownArea * 2 < wholeArea
                          : cost == littleShown ? shownScaled * 2 < display
                          : cost == fewShown    ? shownScaled * 6 < display
                          : cost == nothing     ? shownArea * 50 < wholeArea
                          : cost == someParts   ? shownArea * 4 < wholeArea * 3
                                                : true;
        std::printf("%-36s %d pixels differ (at most %d levels, mean %.4f); area %.2f of the whole frame's %.2f screens, "
                    "%.2f scaled %s\n",
                    what, diff, apart.most, apart.mean, shownArea / display, wholeArea / display, shownScaled / display,
                    same && less ? "ok" : "FAIL");
        if (!same || !less) {
            ++failures;
            SavePixmapPNG(shown, shotPath);
        }
    };
    // The frames before cleared the picture only, these clear the display too.
    check("the board at rest", any);
    check("the board at rest, again", little);
    if (TTile* t = level->at(12, 12)) InjectMouseMove(t->x(), t->y());
    check("the pointer onto the board", little);
    for (int c : {3, 4, 20}) {
        if (TTile* t = level->at(5, c)) InjectMouseMove(t->x(), t->y());
        check("the pointer moved on", little);
    }
    if (TTile* t = level->at(5, 20)) t->setOdkrytyData(1, 0);
    check("a cell cleared under the pointer", little);

    // Through the pause overlay and back, the window out of the foreground for a few frames:
    // the flip after the overlay shows the picture it left cleared, one colour all over, and
    // the frame after that, drawn where it differs from that one, is the board drawn whole.
    {
        std::vector<ScriptCommand> resume;
        std::string error;
        ParseScript("4 resume\n", resume, error);
        HarnessStart(std::move(resume), -1);
        InjectSuspended(true);
        now += 17;
        mainGame.update();
        drawFrame();
        myFlip(1, nullptr);
        ResetHarness();
        Pixmap cleared;
        const bool read = GrabScreen(cleared) && !cleared.pixels.empty();
        const bool plain = read && std::all_of(cleared.pixels.begin(), cleared.pixels.end(), [&](uint32_t p) {
                               return ((p ^ cleared.pixels[0]) & 0x00FFFFFFu) == 0;
                           });
        std::printf("%-36s %s\n", "the flip after the pause overlay", plain ? "cleared, ok" : "FAIL");
        if (!plain) {
            ++failures;
            if (read) SavePixmapPNG(cleared, shotPath);
        }
        check("the board after the pause overlay", any);
        check("the board after the pause overlay, again", little);
    }

    // The pointer wandering over the board a long while: what is kept from frame to frame
    // does not grow with their number.
    auto wander = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (TTile* t = level->at(6, 3 + i % 15)) InjectMouseMove(t->x(), t->y());
            now += 17;
            mainGame.update();
            drawFrame();
            Flip();
        }
        return ImageMemory().frameBytes;
    };
    const size_t early = wander(200), late = wander(1000);
    std::printf("frame records: %zu bytes after 200 frames of a wandering pointer, %zu after 1200\n", early, late);
    if (late > early + 4096) {
        std::printf("FAIL: what is kept from frame to frame grew with their number\n");
        ++failures;
    }

    // Letterboxed on a wider display (shrunk) and on a larger one (enlarged): the frame is
    // drawn into the picture and the flip scales it onto the display, only where it changed.
    for (const auto& [w, h, name] : {std::tuple{1280, 720, "1280 x 720"}, std::tuple{1280, 1024, "1280 x 1024"}}) {
        if (!Graphics(w, h, 0, 60)) continue;
        SetAspectResolution(1024, 768, 3);
        scaledCopy = true;
        check((std::string("the first frame on ") + name).c_str(), any);
        for (int c : {2, 9, 15}) {
            if (TTile* t = level->at(8, c)) InjectMouseMove(t->x(), t->y());
            check((std::string("on ") + name + ", the pointer moved on").c_str(), little);
        }
        // Specks scattered over a corner of the picture and a few far off, all moving each
        // frame: too many draws alone to draw only them, yet the display is scaled only in the
        // small cells where they were and are. Then two bars crossing swap which is drawn over the other as
        // the specks move: the order changed, so none of that may be taken as kept.
        int phase = 0;
        bool swapped = false;
        overlay = [&phase, &swapped] {
            SetAlpha(1);
            for (int i = 0; i < 300; ++i) {
                SetColor(200, 60 + i % 150, 40);
                DrawRect(float(40 + (i * 37 + phase) % 400), float(40 + (i * 53) % 300), 4, 4);
            }
            for (int i = 0; i < 12; ++i) DrawRect(float(900 + phase % 7), float(600 + 12 * i), 3, 3);
            for (int bar = 0; bar < 2; ++bar) {
                const bool across = (bar == 0) != swapped;
                SetColor(across ? 30 : 220, 200, across ? 220 : 30);
                if (across) DrawRect(500, 400, 200, 20);
                else DrawRect(590, 330, 20, 160);
            }
            SetColor(255, 255, 255);
        };
        check((std::string("on ") + name + ", specks come").c_str(), any);
        for (int step = 0; step < 3; ++step) {
            phase += 5;
            check((std::string("on ") + name + ", specks move").c_str(), fewShown);
        }
        phase += 5;
        swapped = true;
        check((std::string("on ") + name + ", specks move as the bars swap").c_str(), any);
        overlay = nullptr;
        check((std::string("on ") + name + ", specks gone").c_str(), any);
        overlay = [&phase] { drawFramedScene(phase); };
        check((std::string("on ") + name + ", a framed scene comes").c_str(), any);
        for (int step = 0; step < 2; ++step) {
            ++phase;
            check((std::string("on ") + name + ", the framed scene changes").c_str(), littleShown);
        }
        // A crowd of specks too large for the frame to be kept until its flip, most of them
        // still: it goes to GL as it comes, yet the display is still scaled only where it
        // changed.
        overlay = [&phase] { drawCrowd(6000, phase); };
        check((std::string("on ") + name + ", a crowd of specks comes").c_str(), any);
        for (int step = 0; step < 2; ++step) {
            phase += 1;
            check((std::string("on ") + name + ", a few of the crowd move").c_str(), littleShown);
        }
        // Read from the display before its flip, such a frame shows what moved: then as the
        // flip shows it.
        phase += 1;
        Pixmap early, late;
        drawFrame();
        const bool readEarly = GrabScreen(early);
        Flip();
        drawFrame();
        Flip();
        const bool readLate = GrabScreen(late);
        const int moved = readEarly && readLate ? golden::differingPixels(early, late) : -1;
        std::printf("on %s, the crowd read before its flip: %d pixels differ %s\n", name, moved, moved == 0 ? "ok" : "FAIL");
        if (moved != 0) {
            ++failures;
            if (readEarly) SavePixmapPNG(early, shotPath);
        }
        overlay = nullptr;
        check((std::string("on ") + name + ", the crowd gone").c_str(), any);
        scaledCopy = false;
    }
    // Drawn on a smaller window itself, each draw scaled onto it (as the cut-scenes draw): the
    // back buffer holds the last frame, and only what changed is drawn again, the edges of
    // the parts falling between the virtual space's pixels. Then back to the picture: its
    // first frame is drawn whole, nothing of the window's own frame left in it.
    if (Graphics(819, 614, 0, 60)) {
        SetAspectResolution(1024, 768, 3);
        SetDrawOnDisplay(true);
        check("the first frame on 819 x 614 itself", any);
        check("on 819 x 614 itself, at rest", little);
        for (int c : {2, 9, 15}) {
            if (TTile* t = level->at(8, c)) InjectMouseMove(t->x(), t->y());
            check("on 819 x 614 itself, the pointer moved on", little);
        }
        int phase = 0;
        overlay = [&phase] { drawFramedScene(phase); };
        check("on 819 x 614 itself, a framed scene comes", any);
        for (int step = 0; step < 2; ++step) {
            ++phase;
            check("on 819 x 614 itself, the scene changes", little);
        }
        overlay = nullptr;
        check("on 819 x 614 itself, the scene gone", any);
        SetDrawOnDisplay(false);
        scaledCopy = true;
        check("on 819 x 614 through the picture again", any);
        check("through the picture again, at rest", little);
        scaledCopy = false;
    }
    // A new voyage's story on a full screen larger than the picture, drawn on it itself and
    // letterboxed: its two halves slide (scaled, filtered) between opaque bands, a caption
    // grows on the bottom band. The parts drawn again span the driver's whole tile columns,
    // but only to the viewport's edges, where every draw's own scissor begins: the frame must
    // come out as the frame drawn whole (its pictures filtered, within the filtered
    // tolerance), from a few parts (widened over the bars beside the viewport they took in
    // too much, and the frame went in the cells its changes touch, 1.5 times the frame drawn
    // whole). Drawn whole, the screen's second clear, of the same colour over the same
    // pixels as its first, does not go to GL: the border's clear and one of the screen's.
    const std::string story = golden::findAssets(argv[0]) + "/gfx/story/start/";
    TImage upper = LoadImage(story + "back-01-up.jpg"), lower = LoadImage(story + "back-01-down.jpg");
    TImageFont captionFont = LoadImageFont(golden::findAssets(argv[0]) + "/gfx/fonts/font.ttf", 24);
    if (upper && lower && captionFont && Graphics(1920, 1080, 0, 60)) {
        SetAspectResolution(1024, 768, 3);
        SetDrawOnDisplay(true, true);
        SetClsColor(0, 0, 0);
        boardShown = false;
        scaledCopy = true;
        float slide = 0;
        overlay = [&slide, upper, lower, captionFont] {
            SetAlpha(1);
            SetColor(0, 0, 0);
            DrawRect(0, 0, 1024, 768);
            SetColor(255, 255, 255);
            const float top = -300 + slide;
            DrawImage(upper, 0, top);
            DrawImage(lower, 0, top + float(ImageHeight(upper)));
            SetColor(40, 30, 20);
            DrawRect(0, 0, 1024, 128);
            DrawRect(0, 640, 1024, 128);
            SetImageFont(captionFont);
            SetColor(208, 240, 251);
            const float grow = 1.3f + slide * 0.001f;
            SetScale(grow, grow);
            DrawText("Hoist the colours, all hands on deck, and sail!", 512 - 300 * grow, 690);
            SetScale(1, 1);
            SetColor(255, 255, 255);
        };
        check("a story on 1920 x 1080 itself", any);
        const int clears = LastFrameCost().clears;
        std::printf("%-36s %d\n", "its whole frame's clears", clears);
        if (clears != 2) {
            std::printf("FAIL: clears that change no pixel went to GL\n");
            ++failures;
        }
        for (float step : {1.37f, 2.61f, 1.93f}) {
            slide += step;
            check("a story on 1920 x 1080 itself, sliding", someParts);
        }
        scaledCopy = false;
        overlay = nullptr;
        boardShown = true;
        SetDrawOnDisplay(false);
    }
    // And back: the first frame is drawn whole on the new display.
    if (Graphics(1024, 768, 0, 60)) {
        SetAspectResolution(1024, 768, 3);
        check("the first frame back on 1024 x 768", any);
        if (TTile* t = level->at(10, 10)) InjectMouseMove(t->x(), t->y());
        check("back on 1024 x 768, the pointer moved on", little);
    }
    // Sparks all moving in one part of the screen (a win's trail over a darkened one): too
    // many to match one by one, yet the frame is drawn only where they are. Drawn over each
    // other in another order, none of them may be taken as kept.
    int sparkPhase = 0;
    bool sparksSwapped = false;
    overlay = [&sparkPhase, &sparksSwapped] {
        for (int i = 0; i < 300; ++i) {
            const int k = sparksSwapped ? 299 - i : i;
            SetColor(200, 60 + k % 150, 40);
            SetAlpha(k % 3 ? 1.0f : 0.5f);
            DrawRect(float(40 + (k * 37 + sparkPhase) % 300), float(420 + (k * 53) % 200), 6, 6);
        }
        SetAlpha(1);
        SetColor(255, 255, 255);
    };
    check("sparks come", any);
    for (int step = 0; step < 3; ++step) {
        sparkPhase += 5;
        check("sparks move", little);
    }
    sparksSwapped = true;
    check("sparks drawn in another order", any);
    overlay = nullptr;
    check("sparks gone", any);
    // A scene changing all over under a frame of bands: drawn again only between them.
    int scenePhase = 0;
    overlay = [&scenePhase] { drawFramedScene(scenePhase); };
    check("a framed scene", any);
    for (int step = 0; step < 2; ++step) {
        ++scenePhase;
        check("the framed scene changes", little);
    }
    // A crowd of 30000 specks: their vertices alone would take 3.6 MB, but frames that large
    // go to GL as they come, their records keeping less than all of them.
    overlay = [] { drawCrowd(30000, 0); };
    check("a crowd of 30000 specks", any);
    check("the crowd of 30000 again", any);
    const size_t crowdBytes = ImageMemory().frameBytes, crowdVertexBytes = size_t(30000) * 6 * (4 * sizeof(float) + 4);
    std::printf("frame records: %zu bytes with the crowd, whose vertices take %zu\n", crowdBytes, crowdVertexBytes);
    if (crowdBytes >= crowdVertexBytes) {
        std::printf("FAIL: a crowded frame's record kept all its vertices\n");
        ++failures;
    }
    overlay = nullptr;

    // A caption comes, changes and goes; its pieces of text are small (but for the first,
    // which makes the font's texture).
    TImageFont font = LoadImageFont(golden::findAssets(argv[0]) + "/gfx/fonts/font.ttf", 24);
    if (font) {
        bool first = true;
        for (const char* text : {"All hands on deck!", "All hands on deck!", "Hoist the colours", ""}) {
            overlay = [font, text] {
                SetImageFont(font);
                SetColor(250, 230, 180);
                SetAlpha(1);
                DrawText(text, 300, 40);
                SetColor(255, 255, 255);
            };
            check((std::string("a caption: \"") + text + "\"").c_str(), first ? any : little);
            first = false;
        }
    }
    // A caption growing a little every frame over the busy board (the story's captions), a
    // veil over all of it after it: what lies under the caption is kept as a copy and laid
    // back each frame, the caption drawn over it. Now and then the ground changes, under the
    // caption or away from it, and the caption outgrows the copy. Every frame shown must be
    // the same frame drawn whole, one to one, through the picture and on a smaller window
    // itself; and once the copy is made, the board's draws under the caption are not handed
    // over again.
    if (font) {
        float grow = 0.85f;
        int under = 0, away = 0;
        overlay = [&grow, &under, &away, font] {
            SetAlpha(1);
            SetColor(uint8_t(70 + under * 60), 120, 90);
            DrawRect(float(260 + under * 50), 380, 120, 70);
            SetColor(200, 90, 60);
            DrawRect(float(40 + away * 12), 720, 30, 30);
            SetImageFont(font);
            SetColor(250, 230, 180);
            SetAlpha(0.9f);
            SetScale(grow, grow);
            DrawText("Hoist the colours, all hands on deck!", 512 - 230 * grow, 400);
            DrawText("The wind is with us", 512 - 120 * grow, 432);
            SetScale(1, 1);
            SetColor(0, 0, 0);
            SetAlpha(0.2f);
            DrawRect(0, 0, 1024, 768);
            SetAlpha(1);
            SetColor(255, 255, 255);
        };
        // The state of frame i of the caption's life.
        auto stateAt = [&](int i) {
            grow = 0.85f + 0.012f * float(i);
            under = i >= 12 ? 2 : i >= 7 ? 1 : 0;
            away = i >= 4 ? 1 : 0;
        };
        constexpr int kFrames = 18;
        auto growing = [&](const std::string& on, bool scaled = false) {
            std::vector<Pixmap> shown(kFrames), whole(kFrames);
            std::vector<int> draws(kFrames);
            bool read = true;
            for (int i = 0; i < kFrames; ++i) {
                stateAt(i);
                drawFrame();
                Flip();
                draws[size_t(i)] = LastFrameCost().draws;
                read = GrabScreen(shown[size_t(i)]) && read;
            }
            int wholeDraws = 0;
            for (int i = 0; i < kFrames; ++i) {
                stateAt(i);
                drawFrame();
                read = GrabScreen(whole[size_t(i)]) && read;
                Flip();
                wholeDraws = std::max(wholeDraws, LastFrameCost().draws);
            }
            int worst = 0;
            bool within = true;
            for (int i = 0; i < kFrames && read; ++i) {
                const int diff = golden::differingPixels(shown[size_t(i)], whole[size_t(i)]);
                if (diff > worst) SavePixmapPNG(shown[size_t(i)], shotPath);
                worst = std::max(worst, diff);
                within = within && golden::difference(shown[size_t(i)], whole[size_t(i)]).withinFiltered();
            }
            // Frames 2, 3, 5 and 6 change only on top, inside the copy made at frame 1.
            const int topDraws = std::max({draws[2], draws[3], draws[5], draws[6]});
            const bool ok = read && (scaled ? within : worst == 0) && topDraws * 3 < wholeDraws;
            std::printf("%-36s %d pixels differ at most; %d draws a frame on top against %d whole %s\n",
                        ("a caption growing, " + on).c_str(), read ? worst : -1, topDraws, wholeDraws,
                        ok ? "ok" : "FAIL");
            if (!ok) ++failures;
        };
        if (Graphics(1280, 1024, 0, 60)) {
            SetAspectResolution(1024, 768, 3);
            scaledCopy = true;
            check("the first frame on 1280 x 1024 again", any);
            growing("through the picture", true);
            scaledCopy = false;
        }
        if (Graphics(819, 614, 0, 60)) {
            SetAspectResolution(1024, 768, 3);
            SetDrawOnDisplay(true);
            check("the first frame on 819 x 614 itself again", any);
            growing("on 819 x 614 itself");
            SetDrawOnDisplay(false);
        }
        if (Graphics(1024, 768, 0, 60)) {
            SetAspectResolution(1024, 768, 3);
            check("the first frame back on 1024 x 768 again", any);
        }
        growing("one to one");
        // The copy goes once the caption has been gone a while.
        const int withCopy = ImageMemory().textures;
        overlay = nullptr;
        for (int i = 0; i < 70; ++i) {
            drawFrame();
            Flip();
        }
        const int later = ImageMemory().textures;
        std::printf("textures: %d with the caption's copy, %d after a second without it %s\n", withCopy, later,
                    later < withCopy ? "ok" : "FAIL");
        if (later >= withCopy) ++failures;
        check("the board after the growing caption", any);
    }
    // A fade to black over all of it and back: each step changes every pixel.
    for (float a : {0.2f, 0.55f, 1.0f, 0.55f, 0.0f}) {
        overlay = [a] {
            SetColor(0, 0, 0);
            SetAlpha(a);
            DrawRect(0, 0, 1024, 768);
            SetColor(255, 255, 255);
            SetAlpha(1);
        };
        check("a fade's step", any);
    }
    // A screen over the board that hides all of it (a gallery over a busy menu): the pointer
    // moving over the board under it changes no pixel that shows.
    overlay = [] {
        SetAlpha(1);
        SetColor(70, 50, 30);
        DrawRect(0, 0, 1024, 768);
        SetColor(255, 255, 255);
    };
    check("a screen over the board", any);
    for (int c : {6, 9, 14}) {
        if (TTile* t = level->at(8, c)) InjectMouseMove(t->x(), t->y());
        check("the pointer moving under it", nothing);
    }
    overlay = nullptr;
    check("the board shown again", any);
    check("the board shown again at rest", little);

    // Another screen (a plain panel with a caption where the board was), then the board again.
    boardShown = false;
    overlay = [font] {
        SetAlpha(1);
        SetClsColor(40, 30, 20);
        Cls();
        SetColor(120, 80, 40);
        DrawRect(200, 150, 600, 400);
        if (font) {
            SetImageFont(font);
            SetColor(255, 255, 255);
            DrawText("Another screen", 260, 200);
        }
        SetColor(255, 255, 255);
        SetClsColor(0, 0, 0);
    };
    check("another screen", any);
    check("another screen at rest", little);

    // Sparkles all over a screen, each moving every frame (the map's sea): too many, and too
    // far apart, for a few rectangles, yet drawn again only in the small cells they touch.
    // Under them a backdrop over part of the screen and the clear colour on the rest (both
    // cut to the cells), and a caption; a picture drawn larger (filtered) and a turned one
    // drawn whole wherever they meet the cells.
    TImage sparkle = LoadImage(golden::findAssets(argv[0]) + "/gfx/gui/mapa/sparkle.png");
    if (sparkle) {
        MidHandleImage(sparkle);
        int seaPhase = 0;
        overlay = [&seaPhase, sparkle, font] {
            SetAlpha(1);
            SetClsColor(20, 60, 110);
            Cls();
            SetColor(40, 110, 160);
            DrawRect(0, 0, 700, 768);
            SetColor(255, 255, 255);
            SetScale(6, 6);
            DrawImage(sparkle, 650, 300);
            SetScale(2, 2);
            SetRotation(30);
            DrawImage(sparkle, 300, 650);
            SetRotation(0);
            SetScale(1, 1);
            if (font) {
                SetImageFont(font);
                DrawText("Open sea", 420, 90);
            }
            for (int i = 0; i < 200; ++i) {
                SetAlpha(0.4f + 0.3f * float(i % 3));
                SetScale(0.5f, 0.5f);
                SetRotation(float(i * 7 + seaPhase));
                DrawImage(sparkle, float(12 + (i * 97 + seaPhase) % 1000), float(12 + (i * 61) % 744));
            }
            SetRotation(0);
            SetScale(1, 1);
            SetAlpha(1);
            SetClsColor(0, 0, 0);
        };
        check("sparkles over a sea", any);
        for (int step = 0; step < 3; ++step) {
            seaPhase += 3;
            check("sparkles over a sea move", little);
        }
    }
    // Fires' sparks: a row of hundreds of small smoothed pictures added over a screen, all
    // moving each frame (too many to compare one by one: the row is one key), some of them
    // under a bar drawn after them and a fire wholly under another; drawn again only in the
    // cells the sparks touch. Held still while a speck moves elsewhere, the row is kept; the
    // fire under the bar changes nothing that shows; drawn in another order, it is drawn again.
    const std::string scratch = golden::scratchDir("zerkon_retained_");
    auto sparkTexel = [](int x, int y) {
        const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
        const uint32_t a = uint32_t(std::max(0, 255 - d * 9));
        return a << 24 | uint32_t(255 - x * 3) << 16 | uint32_t(140 + y * 5) << 8 | uint32_t(40 + x * y % 60);
    };
    TImage spark = golden::savedPicture(golden::texelPicture(16, 16, sparkTexel), scratch, "spark.png",
                                        FILTEREDIMAGE | MIPMAPPEDIMAGE);
    if (spark) {
        MidHandleImage(spark);
        int firePhase = 0, speck = 0, hiddenPhase = 0;
        bool reversed = false;
        overlay = [&firePhase, &speck, &hiddenPhase, &reversed, spark] {
            SetScale(1, 1);
            SetRotation(0);
            SetAlpha(1);
            SetColor(90, 60, 50);
            DrawRect(0, 0, 1024, 768);
            SetColor(120, 70, 40);
            DrawRect(100, 380, 500, 300);
            SetColor(255, 255, 255);
            // A fire in front, then (a plain speck between, so a row of its own) one behind a bar.
            auto fire = [spark](int count, bool backwards, const std::function<void(int, float&, float&)>& at) {
                SetBlend(LIGHTBLEND);
                for (int n = 0; n < count; ++n) {
                    const int i = backwards ? count - 1 - n : n;
                    SetAlpha(0.3f + 0.1f * float(i % 7));
                    SetScale(0.4f + 0.1f * float(i % 5), 0.4f + 0.1f * float(i % 5));
                    SetRotation(float(i * 13));
                    float x = 0, y = 0;
                    at(i, x, y);
                    DrawImage(spark, x, y);
                }
                SetBlend(ALPHABLEND);
                SetAlpha(1);
            };
            fire(320, reversed, [&](int i, float& x, float& y) {
                x = float(150 + (i * 37 + firePhase) % 400);
                y = float(420 + (i * 53 + firePhase / 2) % 220);
            });
            SetScale(1, 1);
            SetRotation(0);
            SetColor(200, 200, 90);
            DrawRect(40, 40, 4, 4);
            SetColor(255, 255, 255);
            fire(300, false, [&](int i, float& x, float& y) {
                x = float(700 + (i * 7 + hiddenPhase) % 80);
                y = float(150 + (i * 11) % 40);
            });
            SetBlend(ALPHABLEND);
            SetRotation(0);
            SetScale(1, 1);
            SetAlpha(1);
            SetColor(20, 40, 90);
            DrawRect(100, 560, 500, 24);  // over some of the sparks
            DrawRect(660, 120, 160, 100);  // over all of the fire behind it
            SetColor(250, 250, 250);
            DrawRect(float(900 + speck), 700, 6, 6);
            SetColor(255, 255, 255);
        };
        check("sparks added over a screen", any);
        for (int step = 0; step < 3; ++step) {
            firePhase += 4;
            hiddenPhase += 5;
            check("sparks added over a screen move", little);
        }
        for (int step = 0; step < 2; ++step) {
            speck += 3;
            check("the sparks still, a speck moving", nothing);
        }
        hiddenPhase += 5;
        check("the fire behind the bar moving", nothing);
        reversed = true;
        check("the sparks added in another order", any);
    }
    std::filesystem::remove_all(scratch);
    boardShown = true;
    overlay = nullptr;
    check("the board again", any);
    check("the board again at rest", little);

    // The win: every covered empty cell breaks at once into pieces; most of the frame moves.
    mainGame.WIN();
    glshot::playFrames(now, 12);
    check("the win's burst of pieces", any);
    check("the burst going on", any);
    std::printf("frame records: %zu bytes in the burst\n", ImageMemory().frameBytes);

    // The burst's frames needed large records; two seconds of a quiet screen later those go,
    // and frames drawn only where they changed are still the frames drawn whole.
    const size_t burstBytes = ImageMemory().frameBytes;
    boardShown = false;
    overlay = [] {
        SetClsColor(40, 30, 20);
        Cls();
        SetColor(120, 80, 40);
        DrawRect(200, 150, 600, 400);
        SetColor(255, 255, 255);
        SetClsColor(0, 0, 0);
    };
    for (int i = 0; i < 130; ++i) {
        drawFrame();
        Flip();
    }
    check("a quiet screen after the burst", any, false);
    const size_t quietBytes = ImageMemory().frameBytes;
    std::printf("frame records: %zu bytes after the burst, %zu two seconds later\n", burstBytes, quietBytes);
    if (quietBytes * 4 > burstBytes) {
        std::printf("FAIL: the burst's frame records were kept\n");
        ++failures;
    }

    CloseGraphics();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
