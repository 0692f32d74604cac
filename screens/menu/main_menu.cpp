/*
 * Runs the title screen from fade-in to fade-out and returns the next place for the router.
 * mainLoop calls prepare, then repeats update, draw, flip and input until a choice has raised
 * dFade and the fade has reached 1. The handlers put their answer in wynik before they raise
 * dFade, and drawing goes on during the fade. Logo and buttons both wait for the clock to reach
 * logoStart. The draw steps share one global colour, alpha, blend and scale state, so their order
 * matters.
 */
#include "screens/menu/main_menu.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/app_globals.h"
#include "app/options.h"
#include "app/profile/profile_manager.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/letterbox.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/menu/menu_overlays.h"
#include "gui/text/type_style.h"

TMainMenu mainMenu;

namespace {

void resetDrawState() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
}

}  // namespace

// Built on the first call, so a hook may be installed from another file's static initialiser
// whatever the order.
TMenuHooks& menuHooks() {
    static TMenuHooks h;
    return h;
}

// Destroys and rebuilds the object at the same address, so references to mainMenu keep working;
// loaded is false again and the next prepare runs setup.
void resetMainMenu() {
    mainMenu.~TMainMenu();
    new (&mainMenu) TMainMenu();
    menuHooks() = TMenuHooks{};
}

// The sine makes the slide fast at first and slow at the end: at per 0.5 x has already come from
// 1285 to about 896, with 735 as its goal.
float TMainMenu::slideX(float per) { return 735.0f + (1.0f - fx::sinDeg(90.0f * per)) * 550.0f; }

// ---- setup ---------------------------------------------------------------------------------

int TMainMenu::setup() {
    auto txt = loadTxtFile(bDir + "txt/" + lang + "/mainMenu.txt");
    txtHello = readTxtData(txt, 3);
    txtHello1 = readTxtData(txt, 1);
    txtHello2 = readTxtData(txt, 2);
    txtAreYouSure1 = readTxtData(txt, 10);
    txtAreYouSure2 = readTxtData(txt, 11);
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 24);
    Gui = loadGui(bDir + "gfx/gui/mainMenu/mainMenu.gui");
    logo = LoadImage(bDir + "gfx/gui/mainMenu/" + lang + "/logo.png");
    back = LoadImage(bDir + "gfx/gui/mainMenu/back.jpg");
    cloud[0] = LoadImage(bDir + "gfx/gui/mainMenu/cloud-1.png");
    cloud[1] = LoadImage(bDir + "gfx/gui/mainMenu/cloud-2.png");
    beamsList.clear();
    for (const char* name : {"beam-1.png", "beam-2.png", "beam-3.png"})
        beamsList.push_back(TBeam::createBeam(std::string("gfx/gui/mainMenu/") + name, 0, 0));
    sparkDim[0] = createSimpleDim(864, 702);
    sparkDim[1] = createSimpleDim(856, 722);
    sparkDim[2] = createSimpleDim(876, 631);
    fSpeed = 0.02f;
    loaded = true;
    return 0;
}

// ---- per frame -----------------------------------------------------------------------------

int TMainMenu::update() {
    _updateSystem(0);
    _updateGUI();
    _updateFade();
    _updateParticles(&sparks);
    _updateEfekty();
    _updateSky();
    _updateLight();
    _updateJump();
    return 0;
}

int TMainMenu::_updateGUI() {
    if (Millisecs() > logoStart) dGuiPer[0] = 1;
    for (int k = 0; k < kSlides; ++k) easeToward(guiPer[size_t(k)], dGuiPer[size_t(k)], 0.04f, delta);
    // Each button sets off once the one before it is half way in.
    for (int k = 1; k < kSlides; ++k)
        if (guiPer[size_t(k - 1)] >= 0.5f) dGuiPer[size_t(k)] = 1;
    if (!Gui) return 0;
    // Only the first four widgets slide; any further widget keeps its place from the layout.
    int k = 0;
    for (auto& w : Gui->_listaObiektow) {
        if (!w) continue;
        if (k >= kSlides) break;
        w->dim->x = slideX(guiPer[size_t(k)]);
        w->countDims();
        ++k;
    }
    Gui->update();
    return 0;
}

int TMainMenu::_updateEfekty() {
    if (Millisecs() > sparkTime) {
        sparkTime = Millisecs() + 1000;
        const auto& d = sparkDim[size_t(Rand(0, 2))];
        if (d) createSparkParticle(d->x, d->y, &sparks);
    }
    return 0;
}

int TMainMenu::_updateSky() {
    easeToward(skyA, dSkyA, 0.005f, delta);
    if (skyA == dSkyA) dSkyA = dSkyA == 0 ? 1.0f : 0.0f;
    return 0;
}

// Centres the greeting on (manX, manY): a text 200 wide and 30 high gets x 270 and y 725. It also
// selects the font, which the DrawText calls in _drawManager rely on.
void TMainMenu::managerRect(int& x, int& y, int& w, int& h) const {
    SetImageFont(font);
    w = TextWidth(txtManager);
    h = TextHeight(txtManager);
    x = int(manX - float(w / 2));
    y = int(manY - float(h / 2));
}

int TMainMenu::_updateLight() {
    int x = 0, y = 0, w = 0, h = 0;
    managerRect(x, y, w, h);
    // dLight is also the hover flag that _controlGUI reads, so a click counts at once, before the
    // glow has eased in.
    dLight = mouse.inRect(x, y, w, h) ? 1.0f : 0.0f;
    easeToward(light, dLight, 0.02f, delta);
    return 0;
}

// jumpPer swings between 0 (on the ground) and 1 (top of the bounce), and the sine turns it into a
// height that changes more slowly near the top.
int TMainMenu::_updateJump() {
    if (Millisecs() < logoStart) return 0;
    if (jumpPer < dJumpPer) {
        jumpPer += jSpeed * delta;
        if (jumpPer >= dJumpPer) {
            jumpPer = dJumpPer;
            dJumpPer = dJumpPer == 0 ? 1.0f : 0.0f;
        }
    } else if (jumpPer > dJumpPer) {
        jumpPer -= jSpeed * delta;
        if (jumpPer <= dJumpPer) {
            // Landed: the next bounce is lower and quicker.
            jumpPer = dJumpPer;
            dJumpPer = dJumpPer == 0 ? 1.0f : 0.0f;
            cutJump();
        }
    }
    // At a landing jumpPer is 0, so the height is 0 and the cut in jump causes no visible leap.
    jumpH = jump * fx::sinDeg(90.0f * jumpPer);
    return 0;
}

// From the first drop of 400 the bounces go 160, 64, 25.6 and so on, until about 0.66 counts as 0.
// jumpPer goes on swinging after that, but the logo stays at rest.
int TMainMenu::cutJump() {
    jump = jump / 2.5f;
    jSpeed = std::min(jSpeed * 1.5f, 1.0f);
    if (jump < 1) jump = 0;
    return 0;
}

int TMainMenu::_prepareLogoJump() {
    jSpeed = 0.04f;
    jump = 1000;
    jumpPer = 1;
    dJumpPer = 0;
    // This first cut makes the real start a height of 400 and a speed of 0.06.
    cutJump();
    logoStart = Millisecs() + 500;
    // Empty slides put the buttons back at x 1285, so the space key replays their entrance along
    // with the logo's.
    guiPer.fill(0);
    dGuiPer.fill(0);
    return 0;
}

int TMainMenu::_prepareManagerButton() {
    if (profileManager.profile) txtManager = txtHello1 + profileManager.profile->name + txtHello2;
    else txtManager = txtHello;
    return 0;
}

// ---- drawing -------------------------------------------------------------------------------

int TMainMenu::_drawSky() {
    resetDrawState();
    if (cloud[0]) DrawImage(cloud[0], 120, 0);
    SetAlpha(skyA);
    if (cloud[1]) DrawImage(cloud[1], 120, 0);
    return 0;
}

int TMainMenu::_drawBack2() {
    resetDrawState();
    if (back) DrawImage(back, 0, 0);
    return 0;
}

int TMainMenu::_drawBeams() {
    for (auto& b : beamsList) {
        if (!b) continue;
        b->update();
        b->draw();
    }
    return 0;
}

int TMainMenu::_drawLogo() {
    if (Millisecs() < logoStart) return 0;
    resetDrawState();
    // The right edge stays at 1035 whatever the picture's width; the top goes from about -425 at
    // the start of the drop to -25 at rest.
    if (logo) DrawImage(logo, float(1035 - ImageWidth(logo)), -25.0f - jumpH);
    return 0;
}

int TMainMenu::_drawManager() {
    int cx = 0, cy = 0, w = 0, h = 0;
    managerRect(cx, cy, w, h);
    SetScale(1, 1);
    SetRotation(0);
    const TRGB& ink = typestyle::kInk;
    const TRGB& lit = typestyle::kHighlight;
    const TRGB& gold = typestyle::kGold;
    SetColor(ink.r, ink.g, ink.b);
    SetAlpha(0.5f);
    SetBlend(ALPHABLEND);
    DrawText(txtManager, float(cx + 1), float(cy + 1));
    SetColor(lit.r, lit.g, lit.b);
    // Four additive copies, one pixel off toward each corner, form the glow; with light at 0 they
    // add nothing.
    SetAlpha(light * 0.3f);
    SetBlend(LIGHTBLEND);
    DrawText(txtManager, float(cx + 1), float(cy - 1));
    DrawText(txtManager, float(cx - 1), float(cy - 1));
    DrawText(txtManager, float(cx + 1), float(cy + 1));
    DrawText(txtManager, float(cx - 1), float(cy + 1));
    SetColor(gold.r, gold.g, gold.b);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    DrawText(txtManager, float(cx), float(cy));
    SetAlpha(light);
    DrawText(txtManager, float(cx), float(cy));
    return 0;
}

int TMainMenu::draw() {
    _drawSky();
    _drawBack2();
    _drawBeams();
    _drawLogo();
    // Needed because the beams leave additive blending behind and _drawLogo returns before its own
    // reset until logoStart.
    resetDrawState();
    _drawGui();
    _drawManager();
    resetDrawState();
    _drawParticles(&sparks);
    _drawFade();
    _drawMouse();
    return 0;
}

// ---- the visit -----------------------------------------------------------------------------

int TMainMenu::prepare() {
    if (!loaded) setup();
    fade = 1;
    // With the target at 0 the screen fades in, and the loop's end test cannot hold until a
    // handler sets the target to 1.
    dFade = 0;
    globalSnd.playMyMusic("title-screen");
    _prepareManagerButton();
    _prepareLogoJump();
    return 0;
}

std::string TMainMenu::mainLoop() {
    prepare();
    do {
        AspectCls();
        update();
        if (fade == 0) profileManager.check();
        draw();
        myFlip(1, this);
        // Input waits for the fade-in to finish, and stops again once a choice starts the
        // fade-out.
        if (fade == 0) _controlGUI();
        if (KeyHit(KEY_SPACE)) _prepareLogoJump();
    } while (!(fade == 1 && dFade == 1));
    if (wynik == "END") globalSnd.stopAllSounds();
    return wynik;
}

int TMainMenu::_controlGUI() {
    if (Gui) {
        if (Gui->clickedItem("play")) goPlay();
        if (Gui->clickedItem("exit")) goExit();
        if (Gui->clickedItem("awards")) goAwards();
        if (Gui->clickedItem("options")) goSettings();
    }
    if (cheats != 0 && KeyHit('H') && menuHooks().highscores) menuHooks().highscores(*this);
    if (dLight == 1 && mouse.leftPressed) goUsers();
    return 0;
}

std::string TMainMenu::askContinue() { return continueQuest.mainLoop(); }
std::string TMainMenu::askFlow() { return pickFlow.mainLoop(); }

std::string TMainMenu::continueGame() {
    TProfile* p = profileManager.profile.get();
    if (!p) return "MAIN-MENU";
    std::string next = p->ContinueGame();
    // A profile with nothing recorded to resume (no game type) must not end the router:
    // the entry at its position is prepared again, or the progression starts over.
    if (next.empty()) next = p->flowSequence > 0 ? "RESTART-LEVEL" : "GET-NEXT-LEVEL";
    return next;
}

int TMainMenu::goPlay() {
    TProfile* p = profileManager.profile.get();
    if (!p) return 0;  // the name entry comes first
    if (p->canContinue()) {
        // Any other answer leaves wynik and dFade alone, so the menu stays open.
        const std::string answer = askContinue();
        if (answer == "CONTINUE") {
            wynik = continueGame();
            dFade = 1;
            globalSnd.musicGoDown();
        } else if (answer == "NEW") {
            wynik = askFlow();
            dFade = 1;
        }
    } else {
        wynik = askFlow();
        dFade = 1;
    }
    return 0;
}

int TMainMenu::goExit() {
    // With no dialog installed the first test fails and the exit button does nothing; calling an
    // empty std::function would throw.
    if (profileDialogs().yesOrNo && profileDialogs().yesOrNo(txtAreYouSure1, *this) != 0) {
        wynik = "END";
        dFade = 1;
    }
    return 0;
}

int TMainMenu::goAwards() {
    if (menuHooks().awards) menuHooks().awards(*this);
    return 0;
}

int TMainMenu::goSettings() {
    options.mainLoop(this);
    return 0;
}

int TMainMenu::goUsers() {
    profileManager.mainLoop();
    // The player may have changed in the panel, so the greeting is built again.
    _prepareManagerButton();
    return 0;
}
