/*
 * Plays four scenes by the clock: updateScenes moves scene from 1 to 4 as each length runs out,
 * and the draw methods place the pictures by the time since their scene's start. a, a2 and a3 fade
 * in scenes 2, 3 and 4 over the one before, which goes on moving underneath until its successor is
 * opaque. askAhead requests the next scene's pictures shortly before they are needed. After the
 * last scene, or on a click, the fade to black ends the loop and mainLoop hands over to the
 * credits.
 */
#include "screens/story/story_outro.h"

#include <cmath>
#include <new>

#include "app/frame.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/input.h"
#include "platform/prefetch.h"
#include "platform/system.h"
#include "screens/story/story_draw.h"
#include "screens/story/credits.h"

TStoryOutro storyOutro;

namespace {

// Each scene's length, and the longer span its motion is measured over (so a scene keeps
// moving while the next one fades in over it).
constexpr int32_t kLength[4] = {23000, 15000, 10000, 13000};
constexpr float kSpan[4] = {25000, 30000, 15000, 15000};
// How long before a scene fades in its pictures are asked of the decoding worker: ample for
// the largest (tens of ms), whose decoding would otherwise stall the scene's first frame.
constexpr int32_t kAskAhead = 1500;

using story::load;

// With the handle on the left edge at half height, a picture drawn at y 384 scales about the
// screen's middle line and its left edge stays at the x given.
void handleLeftMiddle(const TImage& img) {
    if (img) SetImageHandle(img, 0, float(ImageHeight(img) / 2));
}

void white(float alpha, float scale) { story::whiteAt(alpha, scale); }
using story::drawIf;

// Share of the span gone by, with k counted from 0 and no limit at 1. Scene 1 gives way after
// 23000 of 25000 ms, at 0.92, so it has motion left while scene 2 fades in.
float progress(int32_t start, int k) { return float(Millisecs() - start) / kSpan[k]; }

}  // namespace

void TStoryOutro::setupTexts() {
    loadStoryTexts("data/storyOutro.dat", "storyOutro.txt", storyTexts);
    bars = load("gfx/story/Intro/panele.png");
}

void TStoryOutro::setupScenes() {
    back1 = load("gfx/story/Outro/sc1/background.png");
    view1 = load("gfx/story/Outro/sc1/bags.png");
    handleLeftMiddle(back1);
    handleLeftMiddle(view1);
    back2 = load("gfx/story/Outro/sc2/background.png");
    // The handle sits on the last column, so the x given in drawScene2 is where the right edge
    // lands: 1024 at first, then further right as the view pans.
    if (back2) SetImageHandle(back2, float(ImageWidth(back2) - 1), float(ImageHeight(back2) / 2));
    plane = load("gfx/story/Outro/sc2/plane.png");
    if (plane) MidHandleImage(plane);
    back3 = load("gfx/story/Outro/sc3/background.png");
    if (back3) MidHandleImage(back3);
    plane2 = load("gfx/story/outro/sc3/plane.png");
    if (plane2) MidHandleImage(plane2);
    back4 = load("gfx/story/Outro/sc4/background.png");
    if (back4) MidHandleImage(back4);
}

int TStoryOutro::setup() {
    setupTexts();
    setupScenes();
    return 0;
}

int TStoryOutro::prepare() {
    scene = 1;
    fade = 1;
    dFade = 0;
    fSpeed = 0.005f;
    a = a2 = a3 = 0;
    setup();
    SetDrawOnDisplay(true, true);  // its pictures pan and zoom: filtered once, on any display
    CompileShadingsAhead(Shadings::Outro);
    globalSnd.playMyMusic("end");
    _prepareDelta();
    startStoryTexts(storyTexts);
    // Read after the loading in setup, so a slow load does not shorten scene 1.
    scene1time = Millisecs();
    asked = 1;
    StartPictureWorker(story::kAheadBudget);
    return 0;
}

void TStoryOutro::askAhead(int next) {
    // updateScenes calls this on every frame of a scene's last 1.5 seconds; only the first call
    // for each scene goes through.
    if (next <= asked) return;
    asked = next;
    // The small ones first: each waits behind the one before while that one is held.
    if (next == 2)
        PrefetchImagePixels({plane, back2});
    else if (next == 3)
        PrefetchImagePixels({plane2, back3});
    else if (next == 4)
        PrefetchImagePixels({back4});
}

void TStoryOutro::drawScene1() {
    const float t = progress(scene1time, 0);
    white(1, 1.3f - 0.3f * t);
    drawIf(back1, -1476 * fx::sinDeg(90 * t), 384);
    // The front picture moves half as far as the one behind it but shrinks more, from 1.5 to 1
    // against 1.3 to 1.
    SetScale(1.5f - 0.5f * t, 1.5f - 0.5f * t);
    drawIf(view1, -738 * fx::sinDeg(90 * t), 384);
}

void TStoryOutro::drawScene2() {
    if (a < 1) drawScene1();
    const float t = progress(scene2time, 1);
    white(a, 1);
    drawIf(back2, 1024 + 1976 * t, 384);
    // At t = 0.5, when scene 3 begins to cover it, the plane is at x 524 and y 245: 300 less 75,
    // plus the full 20 of the wave.
    drawIf(plane, 1024 - 1000 * t, 300 - 150 * t + 20 * fx::cosDeg(720 * t));
}

void TStoryOutro::drawScene3() {
    // The calls nest: scene 2 would draw scene 1 as well if a were still below 1. a moves only
    // while scene is 2, so its fade has to finish within that scene.
    if (a2 < 1) drawScene2();
    const float t = progress(scene3time, 2);
    const float s = fx::sinDeg(90 * t);
    white(a2, 1.3f - 0.3f * s);
    drawIf(back3, 512, 384);
    SetScale(1 + 0.5f * s, 1 + 0.5f * s);
    drawIf(plane2, 1024 - 1000 * t, 384 + 50 * fx::cosDeg(360 * t));
}

void TStoryOutro::drawScene4() {
    if (a3 < 1) drawScene3();
    const float t = progress(scene4Time, 3);
    white(a3, 1 + 0.3f * t);
    drawIf(back4, 512, 384);
}

void TStoryOutro::updateScenes() {
    const int32_t now = Millisecs();
    switch (scene) {
        case 1:
            if (now > scene1time + kLength[0] - kAskAhead) askAhead(2);
            if (now > scene1time + kLength[0]) {
                // The new scene starts from now, not from the planned end, so a long frame delays
                // what follows instead of cutting it short.
                scene2time = now;
                scene = 2;
            }
            break;
        case 2:
            easeToward(a, 1, 0.01f, delta);
            if (now > scene2time + kLength[1] - kAskAhead) askAhead(3);
            if (now > scene2time + kLength[1]) {
                scene3time = now;
                scene = 3;
            }
            break;
        case 3:
            easeToward(a2, 1, 0.01f, delta);
            if (now > scene3time + kLength[2] - kAskAhead) askAhead(4);
            if (now > scene3time + kLength[2]) {
                scene4Time = now;
                scene = 4;
            }
            break;
        case 4:
            easeToward(a3, 1, 0.01f, delta);
            if (now > scene4Time + kLength[3]) dFade = 1;
            break;
        default:
            break;
    }
}

int TStoryOutro::update() {
    _updateSystem(0);
    updateScenes();
    updateStoryTexts(storyTexts);
    _updateFade();
    _updateAlpha();
    return 0;
}

int TStoryOutro::draw() {
    switch (scene) {
        case 1: drawScene1(); break;
        case 2: drawScene2(); break;
        case 3: drawScene3(); break;
        case 4: drawScene4(); break;
        default: break;
    }
    white(1, 1);
    drawIf(bars, 0, 0);
    drawStoryTexts(storyTexts, 1);
    _drawFade();
    return 0;
}

bool TStoryOutro::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (mouse.leftPressed) dFade = 1;
    return !(fade == 1 && dFade == 1);
}

std::string TStoryOutro::mainLoop() {
    prepare();
    while (frame()) {
    }
    // Ends the drawing mode and the picture worker that prepare started, before another screen
    // takes over.
    SetDrawOnDisplay(false);
    StopPrefetch();
    FlushMouse();
    FlushKeys();
    mouse.clear();
    // Must be set before the router runs the credits: with "NONE" they draw neither the menu nor
    // the options behind the roll.
    credits.wynik = "NONE";
    return "CREDITS";
}

void resetStoryOutro() {
    storyOutro.~TStoryOutro();
    new (&storyOutro) TStoryOutro();
}
