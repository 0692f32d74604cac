/*
 * Runs the options overlay as a loop of its own above the screen that called it. Each pass updates
 * the widgets and sliders, draws the caller's picture with the overlay on top, and handles buttons
 * once the overlay is fully opaque. Closing means setting the alpha target to 0; the loop ends
 * when the fade-out is complete, saves the settings and returns the chosen result to the caller.
 * Which buttons appear depends on the screens registered beforehand, and the credits and rules are
 * run through installed callbacks.
 */
#include "app/options_screen/options_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/options.h"
#include "app/settings_file.h"
#include "app/sound.h"
#include "gui/core/gui.h"
#include "gui/core/guiobject.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/display.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

using namespace optionsGeometry;

// Screens are only compared by address here, not owned or dereferenced.
std::vector<const TEkran*> gGameScreens;
const TEkran* gPlayScreen = nullptr;
std::function<void()> gCredits;
std::function<void(TEkran&)> gRules;

// Slider rows: fill strip and frame tops, knob centre, drag and beyond-end bands.
struct SliderRow {
    float fillY, frameY, knobY;
    int dragY1, dragY2;
    // The drag band takes hold of a slider on its track; the beyond-end band counts only for a
    // slider already held.
    int bandY1, bandY2;
};
constexpr SliderRow kMusic{215, 210, 224, 211, 241, 212, 240};
constexpr SliderRow kSound{295, 290, 305, 290, 320, 292, 320};

// Shown = visible and active; a layout without the widget is left alone.
void show(TGui* gui, const char* name, bool on) {
    if (!gui) return;
    if (auto w = gui->getItem(name)) w->setState(on ? 1 : 0, on ? 1 : 0);
}

// A switch shows its "on" or its "off" button; any other value leaves both as they were.
void showSwitch(TGui* gui, int32_t value, const char* onName, const char* offName) {
    if (value != 0 && value != 1) return;
    show(gui, onName, value == 1);
    show(gui, offName, value == 0);
}

bool clicked(TGui* gui, const char* name) { return gui && gui->clickedItem(name) != 0; }

int32_t toggled(int32_t v) { return v == 0 ? 1 : 0; }

bool inBand(int y, int y1, int y2) { return y >= y1 && y <= y2; }

// Left of (A) or right of (B) the track within the band, while that slider is dragged.
int beyondEnd(int32_t holded, const SliderRow& row, bool left) {
    // Needs holded from an earlier frame, so a press that starts beside the track does not grab
    // the slider until the pointer reaches it.
    if (holded == 0 || !inBand(mouse.y, row.bandY1, row.bandY2)) return 0;
    return left ? (mouse.x < kTrackX1 ? 1 : 0) : (mouse.x > kTrackX2 ? 1 : 0);
}

// One slider's frame step: a held button on the track (or pinned beyond its ends) sets
// the volume from the pointer's x.
void dragSlider(const SliderRow& row, int inA, int inB, float& vol, int32_t& holded,
                int (TGlobalSnd::*apply)(float)) {
    const bool onTrack = mouse.x >= kTrackX1 && mouse.x <= kTrackX2 &&
                         inBand(mouse.y, row.dragY1, row.dragY2);
    if (!(onTrack || inA || inB) || mouse.leftHolded == 0) return;
    int x = mouse.x;
    // Pinning lets a fast drag past the left end still reach exactly 0, although the pointer was
    // not seen on the first pixel.
    if (inA) x = kTrackX1;
    if (inB) x = kTrackX2;
    // vol refers to the field in options and must be written before the call below: setMusicVol
    // may restart a track, which reads its volume from there.
    vol = float(x - kTrackX1) / kTrackLength;
    (globalSnd.*apply)(vol);
    // Stays set until the button is released, so the slider picks up again when the pointer leaves
    // the band and comes back.
    holded = 1;
}

}  // namespace

void SetOptionsGameScreens(std::vector<const TEkran*> gameScreens, const TEkran* playScreen) {
    gGameScreens = std::move(gameScreens);
    gPlayScreen = playScreen;
}

// A null or already listed screen is ignored, so repeated registration is harmless.
void AddOptionsGameScreen(const TEkran* screen) {
    if (screen && !optionsCallerIsGameScreen(screen)) gGameScreens.push_back(screen);
}

bool optionsCallerIsGameScreen(const TEkran* caller) {
    return caller && std::find(gGameScreens.begin(), gGameScreens.end(), caller) != gGameScreens.end();
}

// Kept apart from the game list: this decides only the rules button. A play screen must also be in
// that list to get restart, main menu and map.
bool optionsCallerIsPlayScreen(const TEkran* caller) { return caller && caller == gPlayScreen; }

void SetOptionsCreditsRunner(std::function<void()> runner) { gCredits = std::move(runner); }
void SetOptionsRulesRunner(std::function<void(TEkran&)> runner) { gRules = std::move(runner); }

// Clears the registrations, images and overlay state. The five saved settings are left alone;
// resetOptions sets those.
void resetOptionsScreen() {
    gGameScreens.clear();
    gPlayScreen = nullptr;
    gCredits = nullptr;
    gRules = nullptr;
    options.Gui.reset();
    options.kosc.reset();
    options.pasek.reset();
    options.bar.reset();
    options.ekran = nullptr;
    options.wynik.clear();
    options.holdedMusic = 0;
    options.holdedSound = 0;
    options.zarAlpha = 0;
    options.dZarAlpha = 0;
    options.STANDARD_DATA();
}

// ---- TOptions: the screen side -----------------------------------------------------------

int TOptions::setup() {
    Gui = loadGui(bDir + "gfx/gui/options/options.gui");
    kosc = LoadImage(bDir + "gfx/gui/options/suwak.png");
    // Makes the knob's centre its drawing point, so the x worked out from the volume is where its
    // middle stands.
    MidHandleImage(kosc);
    bar = LoadImage(bDir + "gfx/gui/options/bar.png");
    pasek = LoadImage(bDir + "gfx/gui/options/pasek.png");
    return 0;
}

int TOptions::prepare(TEkran* caller) {
    ekran = caller;
    alpha = 0;
    dAlpha = 1;
    fade = 0;
    dFade = 0.5f;
    // An emptied result is what the caller receives when the overlay is closed with OK or Esc.
    wynik.clear();
    holdedMusic = 0;
    holdedSound = 0;
    const bool game = optionsCallerIsGameScreen(caller);
    TGui* gui = Gui.get();
    show(gui, "rules", optionsCallerIsPlayScreen(caller));
    show(gui, "restart", game);
    show(gui, "mainMenu", game);
    show(gui, "backToMap", game);
    // Credits and the three game buttons exclude each other: a caller outside the game list, null
    // included, gets credits only.
    show(gui, "credits", !game);
    return 0;
}

std::string TOptions::mainLoop(TEkran* caller) {
    prepare(caller);
    for (;;) {
        Cls();
        update();
        draw();
        myFlip(1, this);
        // Clicks wait for the fade-in to end, and stop counting as soon as a closing overlay drops
        // below full alpha, so a result cannot be changed during the fade-out.
        if (alpha == 1) _handleButtons();
        // Both values are needed: on opening alpha is also 0, but its target is 1.
        if (dAlpha == 0 && alpha == 0) break;
    }
    OverlayClosed();
    saveOptions();
    // Drops leftover mouse input, so that the click which closed the overlay does not act on the
    // screen below.
    mouse.clear();
    FlushMouse();
    return wynik;
}

int TOptions::_handleButtons() {
    TGui* gui = Gui.get();
    // Esc first: when it was hit the OK button is not asked.
    if (KeyHit(KEY_ESCAPE) != 0 || clicked(gui, "ok")) {
        dAlpha = 0;
        dFade = 0;
    }
    if (clicked(gui, "on") || clicked(gui, "off")) switchScreen();
    if (clicked(gui, "onW") || clicked(gui, "offW")) {
        wideScreen = toggled(wideScreen);
        // The wide setting matters only in full screen. In a window it is just stored and takes
        // effect when full screen is next opened.
        if (fullScreen != 0) openScreen();
    }
    if (clicked(gui, "onC") || clicked(gui, "offC")) {
        customCursor = toggled(customCursor);
        setupMouse();
    }
    if (clicked(gui, "plus1")) {
        // May leave the range for a moment; checkSoundStuff brings it back before the sound
        // service sees it. From 0.98 the sum 1.03 becomes 1, and from 0.03 the minus button ends
        // at 0.
        musicVol += 0.05f;
        checkSoundStuff();
    }
    if (clicked(gui, "plus2")) {
        soundVol += 0.05f;
        checkSoundStuff();
    }
    if (clicked(gui, "minus1")) {
        musicVol -= 0.05f;
        checkSoundStuff();
    }
    if (clicked(gui, "minus2")) {
        soundVol -= 0.05f;
        checkSoundStuff();
    }
    if (clicked(gui, "credits")) goCREDITS();
    if (clicked(gui, "restart")) goRESTART();
    if (clicked(gui, "MAINMENU")) goMAINMENU();
    if (clicked(gui, "backToMap")) goBackToMap();
    if (clicked(gui, "rules")) goRULES();
    return 0;
}

int TOptions::update() {
    _updateSystem(0);
    _updateGUIOperations();
    _updateAlpha();
    _updateFade();
    _updateGui();
    _updateZarowka();
    return 0;
}

int TOptions::_updateGUIOperations() {
    TGui* gui = Gui.get();
    showSwitch(gui, fullScreen, "on", "off");
    showSwitch(gui, wideScreen, "onW", "offW");
    showSwitch(gui, customCursor, "onC", "offC");
    // The beyond-end answers are worked out before dragSlider runs, so they use the hold left by
    // the previous frame.
    dragSlider(kMusic, mouseInMusicA(), mouseInMusicB(), musicVol, holdedMusic,
               &TGlobalSnd::setMusicVol);
    dragSlider(kSound, mouseInSoundA(), mouseInSoundB(), soundVol, holdedSound,
               &TGlobalSnd::setSoundVol);
    if (mouse.leftHolded == 0) {
        holdedMusic = 0;
        holdedSound = 0;
    }
    return 0;
}

int TOptions::_updateZarowka() {
    easeToward(zarAlpha, dZarAlpha, 0.05f, delta);
    return 0;
}

int TOptions::mouseInMusicA() { return beyondEnd(holdedMusic, kMusic, true); }
int TOptions::mouseInMusicB() { return beyondEnd(holdedMusic, kMusic, false); }
int TOptions::mouseInSoundA() { return beyondEnd(holdedSound, kSound, true); }
int TOptions::mouseInSoundB() { return beyondEnd(holdedSound, kSound, false); }

// Like the two functions below, this only records the result and starts the fade-out. The restart
// itself is up to the caller, which gets the word from mainLoop after the fade.
int TOptions::goRESTART() {
    wynik = "RESTART";
    dAlpha = 0;
    dFade = 0;
    return 0;
}

int TOptions::goMAINMENU() {
    wynik = "MAIN-MENU";
    dAlpha = 0;
    dFade = 0;
    return 0;
}

int TOptions::goBackToMap() {
    wynik = "MAPA";
    dAlpha = 0;
    dFade = 0;
    return 0;
}

// Runs inside the overlay's loop and sets neither result nor fade, so the options continue
// afterwards. Without a runner the button does nothing.
int TOptions::goCREDITS() {
    if (gCredits) gCredits();
    return 0;
}

int TOptions::goRULES() {
    if (gRules) gRules(*this);
    return 0;
}

// Drawn from back to front: caller, darkening, widgets, sliders, pointer. Alpha and colour are set
// again after the fade so that it does not tint the widgets.
int TOptions::draw() {
    _drawBack();
    _drawFade();
    SetAlpha(1);
    SetColor(255, 255, 255);
    _drawGui();
    _drawHelp();
    _drawBars();
    _drawMouse();
    return 0;
}

int TOptions::_drawBack() {
    // The caller may leave its own colour, blend, scale or rotation behind, hence the reset below.
    // With no caller there is simply no picture underneath.
    if (ekran) ekran->draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    return 0;
}

int TOptions::_drawHelp() { return 0; }

int TOptions::_drawBars() {
    SetScale(1, 1);
    SetAlpha(alpha);
    SetColor(255, 255, 255);
    SetRotation(0);
    // The strips come first, so that the frames cover their edges and the knobs lie on top of
    // both.
    _drawPasek(float(kTrackX1), kMusic.fillY, musicVol);
    _drawPasek(float(kTrackX1), kSound.fillY, soundVol);
    DrawImage(bar, 380, kMusic.frameY);
    DrawImage(bar, 380, kSound.frameY);
    // The knob stands where the volume puts it; one that is no number has no place, and
    // stands where the mixer holds it.
    auto knobX = [](float vol) {
        // A volume of 0.5 puts the knob's centre half a track length from the left end. A finite
        // volume above 1 is not held back here, unlike in the strip.
        return float(kTrackX1) + kTrackLength * (std::isfinite(vol) ? vol : VolumeInRange(vol));
    };
    DrawImage(kosc, knobX(musicVol), kMusic.knobY);
    DrawImage(kosc, knobX(soundVol), kSound.knobY);
    return 0;
}

int TOptions::_drawPasek(float x, float y, float fraction) {
    if (!pasek) return 0;
    // The strip has nothing beyond its right edge: a volume above 1 shows it whole.
    const float f = VolumeInRange(fraction);
    const float w = float(ImageWidth(pasek)) * f;
    const float h = float(ImageHeight(pasek));
    if (w <= 0) return 0;
    // Target and source share the same width, so the strip is cut off and not squeezed: at 0.25 a
    // 200 pixel strip shows its first 50 pixels at normal scale.
    DrawSubImageRect(pasek, x, y, w, h, 0, 0, w, h);
    return 0;
}
