/*
 * Plays the opening story as a chain of named states: a slide over the first picture, the chest
 * lid and pistol, the hero, then a plane crossing a panorama and a zoom on a closing picture.
 * updateScene advances only the current state, mostly through p, which runs from 0 to 1; moveP and
 * scene3P measure the flight across several states. The draw methods read the positions, scales
 * and opacities the update left, with the earlier scene kept underneath during a fade. A click or
 * the last state starts the fade to black, after which mainLoop returns the router's next step.
 */
#include "screens/story/story_start.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "effects/leaf.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/input.h"
#include "platform/prefetch.h"
#include "platform/system.h"
#include "screens/story/story_draw.h"
#include "screens/story/plane_smoke.h"

namespace {

using story::drawIf;
using story::load;
using story::whiteAt;

// The fronds ride on the panorama near its right end, in two clumps.
constexpr float kLeafOffsets[12] = {2500, 2510, 2515, 2530, 2495, 2520, 2900, 2910, 2915, 2930, 2895, 2920};

// The closing picture is asked for some 1.7 s before the flight ends.
constexpr float kAskEndAt = 0.95f;

}  // namespace

// Adds up only the strips that loaded, so the plane's path and the smoke agree with what
// drawScene3 lays side by side when one is missing.
float TStoryStart::panoramaWidth() const {
    float w = 0;
    for (const auto& strip : scene3)
        if (strip) w += float(ImageWidth(strip));
    return w;
}

int TStoryStart::setup() {
    // Every picture loaded from here on treats magenta as transparent.
    SetMaskColor(255, 0, 255);
    // Each step draws its scene once, into a frame the first one clears: the pictures are
    // then decoded by the scenes' own first frames, not all of them at once here.
    BeginDiscardedDraws();
    _setupScene1();
    _setupScene2();
    _setupScene3();
    EndDiscardedDraws();
    _setupTexts();
    return 0;
}

int TStoryStart::_setupScene1() {
    scene1up = load("gfx/story/start/back-01-up.jpg");
    scene1down = load("gfx/story/start/back-01-down.jpg");
    chestCover = load("gfx/story/start/chest.png");
    pistol = load("gfx/story/start/pistol.png");
    pistolShadow = load("gfx/story/start/pistol-shadow.png");
    bars = load("gfx/story/start/bars.png");
    if (pistol) MidHandleImage(pistol);
    if (pistolShadow) MidHandleImage(pistolShadow);
    // The lid turns about its top right corner, the point drawScene1 puts at x 1024 and then
    // shifts by chestX and chestY.
    if (chestCover) SetImageHandle(chestCover, float(ImageWidth(chestCover)), 0);
    drawScene1();
    return 0;
}

int TStoryStart::_setupScene2() {
    scene2 = load("gfx/story/start/back-02.jpg");
    if (scene2) MidHandleImage(scene2);
    hero = load("gfx/story/start/hero-shadow.png");
    // The handle is the middle of the bottom edge, so y 645 in drawScene2 is where the figure's
    // lower edge stays.
    if (hero) SetImageHandle(hero, float(ImageWidth(hero) / 2), float(ImageHeight(hero)));
    drawScene2();
    return 0;
}

int TStoryStart::_setupScene3() {
    for (int i = 0; i < 3; ++i) scene3[size_t(i)] = load("gfx/story/start/back-03-" + std::to_string(i + 1) + ".jpg");
    scene3end = load("gfx/story/start/back-03-end.jpg", FILTEREDIMAGE | MIPMAPPEDIMAGE);
    if (scene3end) MidHandleImage(scene3end);
    plane = load("gfx/story/start/plane.png");
    if (plane) MidHandleImage(plane);
    for (int i = 0; i < 12; ++i) {
        // These x values do not last: updateLeafs sets x from kLeafOffsets before the flight's
        // first frame is drawn.
        const float x = i < 6 ? 1000.0f : 1500.0f;
        leafs[size_t(i)] = createLeafObj(Rand(0, 1), x, 640, float(Rand(-30, 30)), float(Rand(5, 10)));
        leafs[size_t(i)]->s = 0.7f;
        leafs[size_t(i)]->n = i % 2;
    }
    drawScene3();
    TPlaneSmoke::setup();
    return 0;
}

int TStoryStart::_setupTexts() {
    loadStoryTexts("data/story-start.dat", "story-start.txt", storyTexts);
    return 0;
}

int TStoryStart::_prepareSelf() {
    setup();
    setState("SCENE-1-BEGIN");
    dFade = 0;
    fade = 1;
    fSpeed = 0.01f;
    // Counted from the end of the loading: frame ignores clicks for the first two seconds.
    timex = Millisecs() + 2000;
    return 0;
}

int TStoryStart::prepare() {
    SetDrawOnDisplay(true, true);  // its scenes slide, zoom and fade: filtered once, on any display
    CompileShadingsAhead(Shadings::StoryStart);  // before its pictures load
    _prepareSelf();
    pistolA = 1;
    pistolR = 0;
    pistolS = 1;
    scene2s = 1;
    scene2a = 0;
    heroA = 0;
    heroX = 0;
    scene3X = scene3a = scene3P = moveP = px = py = 0;
    startStoryTexts(storyTexts);
    globalSnd.playMyMusic("intro-2");
    _prepareDelta();
    askedAhead = preparedAhead = 0;
    StartPictureWorker(story::kAheadBudget);  // the flight's strips and plane, 6 MiB
    return 0;
}

void TStoryStart::askAhead(int scene) {
    // The waiting and flying states call this on many frames; only the first call for each scene
    // number passes.
    if (scene <= askedAhead) return;
    askedAhead = scene;
    // Let go since the setup drew them, they would be decoded again in the frame they first show.
    if (scene == 3)
        PrefetchImagePixels({plane, scene3[0], scene3[1], scene3[2]});
    else if (scene == 4)
        PrefetchImagePixels({scene3end});
}

// Clearing p starts the next state's movement from 0. With keepP it stays at 1 through a wait,
// until the state after the wait clears it.
void TStoryStart::setState(const char* name, bool keepP) {
    state = name;
    if (!keepP) p = 0;
}

bool TStoryStart::stepP(float c) {
    // The clamp makes the last frame land on the exact end values, and the true returned then is
    // the cue to change state. At c = 0.005 that takes 200 units of delta.
    p += c * delta;
    if (p >= 1) {
        p = 1;
        return true;
    }
    return false;
}

void TStoryStart::updateSlide1() {
    p += 0.002f * delta;
    if (p > 1) p = 1;
    float h = 0;
    if (scene1up) h += float(ImageHeight(scene1up));
    if (scene1down) h += float(ImageHeight(scene1down));
    // h is the height of both halves together. The slide starts with the picture's bottom edge at
    // 768 and ends with its top at 168 for any height: h = 1500 runs from -732 to 168.
    scene1y = (768 - h) + (h - 600) * fx::sinDeg(90 * p);
}

void TStoryStart::updatePlanePath() {
    const float w = panoramaWidth();
    // The panorama slides from 0 to 1024 - w, where its right edge meets the screen's. The plane
    // crosses w in the same time, so it ends at x 1224 for any width, past the right edge.
    scene3X = (1024 - w) * fx::sinDeg(90 * scene3P);
    px = scene3X + 200 + w * moveP;
    // Two full waves over the flight: y stays between 230 and 330, and the scale swings between
    // 0.93 and 1.07 in step with it.
    py = 280 + 50 * fx::cosDeg(720 * moveP);
    planeS = 1 + 0.07f * fx::cosDeg(720 * moveP);
}

void TStoryStart::updatePlaneSmoke() {
    TPlaneSmoke::updateAll();
    const int32_t now = Millisecs();
    // At most one pair a frame: pairs missed during a slow frame are not made up.
    if (now > smokeTime) {
        smokeTime = now + 50;
        const float w = panoramaWidth();
        // This is px without scene3X + 200, which drawScene3 hands to drawAll, so a puff keeps its
        // place on the panorama while the view moves on. The two start 43 left and 10 right of the
        // plane's centre.
        TPlaneSmoke::createNewPlaneSmoke(int(w * moveP - 43), int(py + 1));
        TPlaneSmoke::createNewPlaneSmoke(int(w * moveP + 10), int(py + 40));
    }
}

void TStoryStart::updateLeafs() {
    for (int i = 0; i < 12; ++i) {
        auto& leaf = leafs[size_t(i)];
        if (!leaf) continue;
        // The offsets count from the panorama's left edge, so x is worked out anew each frame as
        // the panorama slides.
        leaf->x = scene3X + kLeafOffsets[i];
        leaf->update();
    }
}

// Enlarges and lowers the fronds while the closing picture zooms: over the 700 units of delta
// before the fade starts, this adds 0.28 to the scale and 140 to y.
void TStoryStart::updateLeafsIn() {
    for (int i = 0; i < 12; ++i) {
        auto& leaf = leafs[size_t(i)];
        if (!leaf) continue;
        leaf->s += 0.0004f * delta;
        leaf->y += 0.2f * delta;
        leaf->x += (i < 6 ? -2.0f : 2.0f) * delta;
    }
}

void TStoryStart::updateScene() {
    if (state == "SCENE-1-BEGIN") {
        updateSlide1();
        if (p == 1) setState("SCENE-1-CHEST");
    } else if (state == "SCENE-1-CHEST") {
        const bool done = stepP(0.005f);
        const float e = fx::sinDeg(90 * p);
        chestX = 300 * e;
        chestY = -300 * e;
        chestRot = 35 * e;
        if (done) {
            // Adds no pause: the wait ends once the clock has passed this millisecond, while
            // SCENE-2-HERO adds 1000 for a full second.
            waitTime = Millisecs();
            setState("SCENE-1-WAIT", true);
        }
    } else if (state == "SCENE-1-WAIT") {
        if (Millisecs() > waitTime) setState("SCENE-1-PISTOL");
    } else if (state == "SCENE-1-PISTOL") {
        const bool done = stepP(0.007f);
        const float e = fx::sinDeg(90 * p);
        pistolR = 15 * e;
        pistolS = 1 + 0.3f * e;
        // Opaque for the first half, then down in a straight line: p = 0.75 gives 0.5 and p = 1
        // gives 0.
        if (p > 0.5f) pistolA = 1 - (p - 0.5f) / 0.5f;
        if (done) setState("SCENE-2-BEGIN");
    } else if (state == "SCENE-2-BEGIN") {
        const bool done = stepP(0.0025f);
        scene2a = p;
        scene2s = 1 + 0.3f * (1 - p);
        if (done) setState("SCENE-2-HERO");
    } else if (state == "SCENE-2-HERO") {
        const bool done = stepP(0.002f);
        const float e = fx::sinDeg(90 * p);
        // Full opacity comes early, at e = 0.3, while the figure still glides from x 100 to 300; e
        // = 0.15 gives 0.5.
        heroA = e < 0.3f ? e / 0.3f : 1;
        heroX = 100 + 200 * e;
        if (done) {
            waitTime = Millisecs() + 1000;
            setState("SCENE-2-WAIT", true);
        }
    } else if (state == "SCENE-2-WAIT") {
        // The scene stands still for a second: the flight's pictures get their textures now,
        // one a frame, and the frame that makes room for the first goes unseen.
        askAhead(3);
        const TImage flight[] = {scene3[0], scene3[1], scene3[2], plane};
        if (preparedAhead < 4 && flight[preparedAhead]) PrepareImage(flight[preparedAhead]);
        // Counts on past a picture that did not load, so it cannot hold up those after it, and
        // stops at 4, the size of flight.
        preparedAhead = std::min(preparedAhead + 1, 4);
        if (Millisecs() > waitTime) setState("SCENE-3-BEGIN");
    } else if (state == "SCENE-3-BEGIN") {
        moveP += 0.0005f * delta;
        // Here p is only the fade in, 100 units of delta long, while the flight already runs;
        // SCENE-3-FLY takes over with moveP near 0.05.
        const bool done = stepP(0.01f);
        scene3P = std::min(1.0f, scene3P + 0.0005f * delta);
        updatePlanePath();
        scene3a = fx::sinDeg(90 * p);
        updatePlaneSmoke();
        updateLeafs();
        if (done) setState("SCENE-3-FLY");
    } else if (state == "SCENE-3-FLY") {
        moveP = std::min(1.0f, moveP + 0.0005f * delta);
        scene3P = std::min(1.0f, scene3P + 0.0005f * delta);
        updatePlanePath();
        updatePlaneSmoke();
        updateLeafs();
        if (moveP > kAskEndAt) askAhead(4);
        if (moveP == 1) {
            s3S = 1;
            setState("SCENE-3-IN");
        }
    } else if (state == "SCENE-3-IN") {
        // The result is not needed: the fade out starts past 0.7, and p rests at 1 if the fade
        // takes longer.
        stepP(0.001f);
        s3S = 1 + 0.25f * p;
        updatePlaneSmoke();
        updateLeafs();
        updateLeafsIn();
        if (p > 0.7f) dFade = 1;
    }
}

int TStoryStart::update() {
    _updateSystem(0);
    _updateFade();
    updateScene();
    updateStoryTexts(storyTexts);
    _updateAlpha();
    return 0;
}

void TStoryStart::drawScene1() {
    whiteAt(1);
    drawIf(scene1up, 0, scene1y);
    drawIf(scene1down, 0, scene1y + (scene1up ? float(ImageHeight(scene1up)) : 0));
    // The lid keeps the pistol's scale and opacity: it grows and fades out with it.
    whiteAt(pistolA, pistolS, pistolR);
    drawIf(pistolShadow, 561, scene1y + 267);
    drawIf(pistol, 561, scene1y + 267);
    SetRotation(chestRot);
    drawIf(chestCover, 1024 + chestX, scene1y + chestY);
}

void TStoryStart::drawScene2() {
    whiteAt(scene2a, scene2s);
    drawIf(scene2, 512, 384);
    whiteAt(heroA);
    drawIf(hero, heroX, 645);
}

void TStoryStart::drawLeafs() {
    for (auto& leaf : leafs)
        if (leaf) leaf->draw();
}

void TStoryStart::drawScene3() {
    const float smokeAt = scene3X + 200;
    if (state == "SCENE-3-IN") {
        whiteAt(scene3a, s3S);
        drawIf(scene3end, 512, 395);
        TPlaneSmoke::drawAll(smokeAt);
        drawLeafs();
        return;
    }
    // Scene 2 lies under the strips and shows through while scene3a rises.
    drawScene2();
    whiteAt(scene3a);
    float x = scene3X;
    for (const auto& strip : scene3) {
        if (!strip) continue;
        DrawImage(strip, x, 160);
        x += float(ImageWidth(strip));
    }
    whiteAt(scene3a, planeS);
    drawIf(plane, px, py);
    drawLeafs();
    // During the flight the smoke lies over the fronds; in SCENE-3-IN the fronds cover it.
    TPlaneSmoke::drawAll(smokeAt);
}

void TStoryStart::drawScene() {
    // The first seven characters name the scene, so "SCENE-1-WAIT" and "SCENE-1-CHEST" share one
    // drawing.
    const std::string scene = state.substr(0, 7);
    if (scene == "SCENE-1") {
        drawScene1();
    } else if (scene == "SCENE-2") {
        // Scene 1 shows through until scene2a is 1. pistolA is 0 by now, so only its two
        // background halves are left to see.
        drawScene1();
        drawScene2();
    } else if (scene == "SCENE-3") {
        drawScene3();
    }
}

int TStoryStart::draw() {
    SetScale(1, 1);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetColor(0, 0, 0);
    DrawRect(0, 0, 1024, 768);
    drawScene();
    whiteAt(1);
    drawIf(bars, 0, 0);
    drawStoryTexts(storyTexts, 1);
    _drawFade();
    return 0;
}

bool TStoryStart::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (Millisecs() > timex && mouse.leftPressed) dFade = 1;
    return !(fade == 1 && dFade == 1);
}

std::string TStoryStart::mainLoop() {
    prepare();
    while (frame()) {
    }
    // Undoes what prepare switched on; the flushes below keep the click that ended the story from
    // the next screen.
    SetDrawOnDisplay(false);
    StopPrefetch();
    FlushMouse();
    FlushKeys();
    mouse.clear();
    return "GET-NEXT-LEVEL";
}

// The puffs and their pictures are static and outlive a run, so they are what has to be cleared.
void resetStoryStart() { resetPlaneSmoke(); }
