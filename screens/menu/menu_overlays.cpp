/*
 * Runs the two modal choices laid over the title screen. Each mainLoop() calls prepare() to reset
 * its fades, then runFrames(), which repeats clear, update, draw, flip and button tests until
 * finished() holds. Buttons do not break the loop themselves: they record the answer and set a
 * fade target, and the loop ends when that fade arrives. TContinueQuest keeps its answer in wynik,
 * while TPickFlow writes it into the current profile's flowType.
 */
#include "screens/menu/menu_overlays.h"

#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "gui/core/gui.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/menu/main_menu.h"

TContinueQuest continueQuest;
TPickFlow pickFlow;

// Rebuilds both globals in place, so pointers and references to them stay good. The destructor has
// to run before the placement new, or whatever the old members own would not be released.
void resetMenuOverlays() {
    continueQuest.~TContinueQuest();
    new (&continueQuest) TContinueQuest();
    pickFlow.~TPickFlow();
    new (&pickFlow) TPickFlow();
}

// ---- shared -------------------------------------------------------------------------------

int TTitleOverlay::update() {
    _updateSystem(0);
    _updateAlpha();
    _updateFade();
    _updateGui();
    return 0;
}

int TTitleOverlay::_drawBack() { return mainMenu.draw(); }

void TTitleOverlay::runFrames() {
    do {
        Cls();
        update();
        draw();
        myFlip(1, this);
        _controlGUI();
    } while (!finished());
}

// ---- continue or new -----------------------------------------------------------------------

int TContinueQuest::setup() {
    img = LoadImage(bDir + "gfx/gui/continueQuest/scroll.png");
    if (img) MidHandleImage(img);
    Gui = loadGui(bDir + "gfx/gui/continueQuest/continue.gui");
    loaded = true;
    return 0;
}

// dAlpha must be 1 here: with alpha also 0, a leftover dAlpha of 0 would satisfy finished() after
// the first frame.
int TContinueQuest::prepare() {
    if (!loaded) setup();
    dFade = 0.5f;
    fade = 0;
    alpha = 0;
    dAlpha = 1;
    wynik.clear();
    return 0;
}

int TContinueQuest::_drawPanel() {
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    // The scroll grows as it fades in: scale 0.7 at alpha 0, 0.85 at 0.5 and full size at 1. The
    // scale goes back to 1 below so that the buttons drawn next are not shrunk.
    const float s = 0.7f + 0.3f * alpha;
    SetScale(s, s);
    SetAlpha(alpha);
    if (img) DrawImage(img, 512, 358);
    SetScale(1, 1);
    return 0;
}

int TContinueQuest::draw() {
    _drawBack();
    _drawFade();
    _drawPanel();
    _drawGui();
    _drawMouse();
    return 0;
}

// Without a yesOrNo hook the answer counts as yes, so "new" still works. A no leaves wynik and the
// fade targets as they were.
int TContinueQuest::askNew() {
    auto& ask = profileDialogs().yesOrNo;
    return ask ? ask(mainMenu.txtAreYouSure2, *this) : 1;
}

int TContinueQuest::_controlGUI() {
    if (!Gui) return 0;
    // Live until the loop ends: a later click replaces the answer.
    if (Gui->clickedItem("resume")) {
        wynik = "CONTINUE";
        dAlpha = 0;
        dFade = 0;
    }
    if (Gui->clickedItem("new") && askNew() != 0) {
        wynik = "NEW";
        dAlpha = 0;
        dFade = 0;
    }
    if (Gui->clickedItem("exit")) {
        wynik.clear();
        dAlpha = 0;
        dFade = 0;
    }
    return 0;
}

// Ends on the frame the scroll has faded away.
bool TContinueQuest::finished() const { return alpha == 0 && dAlpha == 0; }

std::string TContinueQuest::mainLoop() {
    prepare();
    runFrames();
    return wynik;
}

// ---- casual or hard ------------------------------------------------------------------------

int TPickFlow::setup() {
    Gui = loadGui(bDir + "gfx/gui/pickFlow/pickFlow.gui");
    // The same picture as the pop-up's panel.
    if (!img) img = LoadImage(bDir + "gfx/gui/popUp/panel.png");
    loaded = true;
    return 0;
}

int TPickFlow::prepare() {
    if (!loaded) setup();
    alpha = 0;
    dAlpha = 1;
    fade = 0;
    dFade = 0;
    return 0;
}

int TPickFlow::_drawPanel() {
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    // This picture keeps its default handle, so the centring is done by hand: a 400 x 300 panel
    // lands at (312, 234).
    if (img) DrawImage(img, float(512 - ImageWidth(img) / 2), float(384 - ImageHeight(img) / 2));
    return 0;
}

int TPickFlow::draw() {
    _drawBack();
    _drawPanel();
    _drawGui();
    // Drawn after the panel and buttons so that the darkening covers them too; the scroll overlay
    // draws its fade underneath instead.
    _drawFade();
    _drawMouse();
    return 0;
}

int TPickFlow::goCASUAL() {
    if (profileManager.profile) profileManager.profile->flowType = "CASUAL";
    dFade = 1;
    return 0;
}

int TPickFlow::goHARD() {
    if (profileManager.profile) profileManager.profile->flowType = "HARD";
    dFade = 1;
    return 0;
}

int TPickFlow::_controlGUI() {
    if (!Gui) return 0;
    if (Gui->clickedItem("casual")) goCASUAL();
    if (Gui->clickedItem("hard")) goHARD();
    return 0;
}

// Ends once the screen has gone dark after a choice.
bool TPickFlow::finished() const { return fade == 1 && dFade == 1; }

std::string TPickFlow::mainLoop() {
    // The choice is written into the current player; without one there is nothing to
    // start (the router may be sent here before any profile exists).
    if (!profileManager.profile) {
        Notify("There is no current player: back to the main menu.");
        return "MAIN-MENU";
    }
    prepare();
    runFrames();
    // Hands the title screen over fully dark, matching the state in which this overlay ended.
    mainMenu.fade = 1;
    mainMenu.dFade = 1;
    return "START-NEW-GAME";
}
