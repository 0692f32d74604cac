/*
 * Runs a loop of its own that draws the screen behind it, a chart, two bars and timed texts, and
 * returns when the fade to black is complete. alpha brings in the chart, the bars and the texts
 * together, while fade covers them all at the end. mainloop sets ekran for its own run only; that
 * screen is drawn but not updated here.
 */
#include "screens/story/story_maps.h"

#include <cmath>
#include <new>

#include "app/frame.h"
#include "effects/curve.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/harness.h"
#include "platform/input.h"
#include "screens/story/story_draw.h"

TStoryMaps storyMaps;

int TStoryMaps::setup() { return _setupTexts(); }

int TStoryMaps::_setupTexts() {
    loadStoryTexts("data/story-maps.dat", "story-maps.txt", storyTexts);
    back = LoadImage(bDir + "gfx/backgrounds/background-12.jpg");
    return 0;
}

int TStoryMaps::prepare() {
    fade = 0;
    dFade = 0;
    dAlpha = 1;
    alpha = 0;
    aSpeed = 0.01f;
    // Every showing reads its texts afresh: texts left over from a showing cut short by a
    // click would otherwise get the clock added to their start a second time and never
    // appear, and the interlude could then end only by a click.
    if (!back) setup();
    else loadStoryTexts("data/story-maps.dat", "story-maps.txt", storyTexts);
    _prepareDelta();
    // The clock is read after the loading, so time spent on files is not taken from the first
    // text.
    startStoryTexts(storyTexts);
    return 0;
}

int TStoryMaps::update() {
    _updateSystem(0);
    _updateFade();
    _updateAlpha();
    _updateTexts();
    return 0;
}

int TStoryMaps::_updateTexts() {
    updateStoryTexts(storyTexts);
    // With no live text left, or none read at all, the fade to black starts.
    if (fx::live(storyTexts) == 0) dFade = 1;
    return 0;
}

int TStoryMaps::_drawBack() {
    if (ekran) ekran->draw();
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetRotation(0);
    return 0;
}

int TStoryMaps::_drawTlo() {
    SetAlpha(alpha);
    if (back) DrawImage(back, 0, 0);
    return 0;
}

int TStoryMaps::_drawPaski() {
    // The sine makes the bars quick at first and slow at the end: alpha 0.5 gives about 141 rows,
    // alpha 1 the full 200.
    story::drawSlideBars(200 * fx::sinDeg(90 * alpha), alpha);
    return 0;
}

int TStoryMaps::_drawTexts() {
    drawStoryTexts(storyTexts, alpha);
    return 0;
}

int TStoryMaps::draw() {
    _drawBack();
    _drawTlo();
    _drawPaski();
    _drawTexts();
    _drawFade();
    return 0;
}

bool TStoryMaps::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (mouse.leftPressed) dFade = 1;
    return !(dFade == 1 && fade == 1);
}

std::string TStoryMaps::mainloop(TEkran* behind) {
    ekran = behind;
    prepare();
    HarnessMark("story-map");
    while (frame()) {
    }
    // Keeps the click that closed the interlude from the screen that goes on afterwards.
    FlushMouse();
    mouse.clear();
    FlushKeys();
    ekran = nullptr;
    return "";
}

void resetStoryMaps() {
    storyMaps.~TStoryMaps();
    new (&storyMaps) TStoryMaps();
}
