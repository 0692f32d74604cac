/*
 * Runs one hidden-object scene from set-up to the closing fade, together with its hint marker, a
 * scene editor and its play-log fields. mainLoop calls prepare once and then frame until that
 * returns false; a frame updates, draws, flips and then handles keys and the menu. The state
 * string steers the update: BEGIN waits for the opening fade, NORMAL takes clicks, WIN starts the
 * closing fade and sets the result mainLoop returns. setLevel belongs before the loop, as it
 * clears the counters and the references to the previous scene's objects, which prepare does not.
 */
#include "screens/hidden_object/hidden_object.h"

#include <algorithm>
#include <cmath>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "app/sound.h"
#include "effects/back_element.h"
#include "effects/curve.h"
#include "effects/list.h"
#include "effects/particles.h"
#include "effects/pogoda.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "minigames/hidden_object/ho_level_file.h"
#include "minigames/minigame_menu.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/play/play_log.h"

THiddenObject hiddenObject;

namespace {

// The hint button: the bar drawn at (888, 6), its hot zone up to the right edge.
constexpr int kBarX = 888, kBarY = 6;
constexpr int kHintZoneW = 200, kHintZoneH = 52;

// The hooks stay empty until installed, and calling an empty std::function throws, so the code
// here tests a hook before calling it.
THOHooks gHooks;

// Colour, opacity, blend, scale and rotation are global drawing state that outlasts a call, so a
// drawing step starts from here rather than from what the last one left.
void neutral() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
}

// A title or count centred on x: its shadow moved by (shift, shift) at half opacity, then
// the text in gold.
void shadowedCentred(const std::string& text, int cx, int y, float shift) {
    // The half width is a whole number: a text 101 wide centred on 512 starts at 512 - 50 = 462.
    const float x = float(cx - TextWidth(text) / 2);
    SetBlend(ALPHABLEND);
    SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b);
    SetAlpha(0.5f);
    DrawText(text, x + shift, float(y) + shift);
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    SetAlpha(1);
    DrawText(text, x, float(y));
    SetColor(255, 255, 255);
}

}  // namespace

THOHooks& hoHooks() { return gHooks; }

// ---- the hint marker ------------------------------------------------------------------

std::shared_ptr<THOHint> createHOHint(int obx, int oby, int x2, int y2) {
    auto h = std::make_shared<THOHint>();
    h->x1 = 50;
    h->y1 = 690;
    h->x2 = float(x2);
    h->y2 = float(y2);
    h->obx = float(obx);
    h->oby = float(oby);
    // createM reads the start and the target, so it has to come after they are set.
    h->createM();
    return h;
}

int THOHint::createM() {
    // The two points are the other corners of the rectangle between start and target: from (50,
    // 690) to (400, 300) they are (50, 300) and (400, 690).
    mx1 = x1, my1 = y2;
    mx2 = x2, my2 = y1;
    return 0;
}

int THOHint::updateFly() {
    // This step happens once: the marker gets its full radius of 60 and the next update already
    // circles.
    stan = 1;
    od = 60;
    return 0;
}

int THOHint::updateRotate() {
    r -= 3 * delta;
    // The radius starts at 60, so the first step with a positive delta passes it, is cut back to
    // 60 and sets timeRot 4000 ms ahead. From then on the radius stays fixed and the other branch
    // releases the marker when that time is over.
    if (timeRot == 0) od += 3 * delta;
    else if (Millisecs() > timeRot) hiddenObject.hoHint.reset();  // released after this step
    if (od > 60) {
        od = 60;
        timeRot = Millisecs() + 4000;
    }
    // With r = -90 and a radius of 60 the marker stands at (x2, y2 - 60).
    x = x2 + fx::cosDeg(r) * od;
    y = y2 + fx::sinDeg(r) * od;
    generate2();
    return 0;
}

int THOHint::update() {
    if (stan == 0) return updateFly();
    if (stan == 1) return updateRotate();
    return 0;
}

int THOHint::generate() {
    if (Millisecs() > time) {
        createHintParticle2(x, y);
        time = Millisecs() + 25;
    }
    return 0;
}

int THOHint::generate2() {
    // One sparkle at most per call, and the next only after 25 ms; a long frame is not made up for
    // with several.
    if (Millisecs() > time) {
        createHintParticle1(x, y);
        time = Millisecs() + 25;
    }
    return 0;
}

// ---- set-up and levels ------------------------------------------------------------------

int THiddenObject::setup() {
    const auto texts = loadTxtFile(bDir + "txt/#LANG#/hiddenObject.txt");
    txtHint = readTxtData(texts, 2);
    Gui = loadGui(bDir + "gfx/miniGames/hiddenObjects/hiddenObject.gui");
    pasek = LoadImage(bDir + "gfx/minigames/pasek.png");
    nakrycie = LoadImage(bDir + "gfx/minigames/nakrycie.png");
    panelGui = LoadImage(bDir + "gfx/minigames/gornyPanel.png");
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 36);
    font2 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 24);
    THObject::pickImg = LoadImage(bDir + "gfx/miniGames/hiddenObjects/pick.png");
    MidHandleImage(THObject::pickImg);
    // Lets prepare skip the set-up when the loading step has already done it.
    loaded = true;
    return 0;
}

int THiddenObject::setLevel(const std::shared_ptr<THOLevel>& l) {
    level = l;
    panel = level ? loadHOImage(level->guiUrl) : nullptr;
    if (level && !panel)
        errorMsg("The panel picture \"" + level->guiUrl +
                 "\" of the hidden-object scene cannot be loaded, so the scene is played without its panel.");
    // With the handle in the middle of the top edge, _drawGui can place a panel of any width at x
    // = 512.
    if (panel) SetImageHandle(panel, float(ImageWidth(panel) / 2), 0);
    kolejnosc().clear();
    hintsUsed = badClicks = skipedPuzzle = 0;
    // The objects' shared view has to follow the level, or it would go on pointing at the previous
    // scene's group.
    hoView().group = level ? level->group : nullptr;
    // Nothing of the previous scene may be clicked, dragged or edited in this one.
    over.reset();
    edOver.reset();
    edClick.reset();
    return 0;
}

int THiddenObject::setState(const std::string& s) {
    state = s;
    // _updateState compares with upper-case names. The cast is needed because toupper is undefined
    // for negative char values.
    for (auto& c : state) c = char(std::toupper(static_cast<unsigned char>(c)));
    return 0;
}

int THiddenObject::prepare() {
    if (!loaded) setup();
    // The scene starts fully faded with the target at 0, so it opens. The target also keeps the
    // end test in frame, which wants both values at 1, from stopping the loop at once.
    fade = 1;
    dFade = 0;
    _exit = 0;
    setState("BEGIN");
    // The hint is ready from the start, as the clock passes this value within a millisecond.
    hintTime = Millisecs();
    // BEGIN does not step the objects, so they get one update here before they are first drawn.
    if (level)
        for (auto& o : level->objects) o->update();
    globalSnd.playLevelMusic();
    _prepareDelta();
    return 0;
}

std::string THiddenObject::mainLoop() {
    prepare();
    while (frame()) {
    }
    return wynik;
}

bool THiddenObject::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    // Comes after update, so the keys act on the picture _updateEditor found under the mouse in
    // this same frame.
    if (editorOn) _controlEditor();
    if (cheats) {
        if (KeyHit('E')) editorOn = editorOn ? 0 : 1;
        if (KeyHit('W')) WIN();
    }
    if (Gui && Gui->clickedItem("MENU")) goMenu();
    // A set _exit ends the loop at once, while the normal way out waits until the fade has reached
    // its target.
    if ((fade == 1 && dFade == 1) || _exit != 0) {
        // The scene's leaves and bubbles end with it.
        fx::clear(listaPogody);
        return false;
    }
    return true;
}

int THiddenObject::goMenu() {
    actOnMenuAnswer(gHooks.menu ? gHooks.menu(*this) : std::string(), wynik, dFade, gHooks.log);
    return 0;
}

int THiddenObject::WIN() {
    // Leaving NORMAL stops the completed() test, so a finished scene is not logged again on the
    // next frame. The closing fade starts with the next _update_STATE_WIN.
    setState("WIN");
    if (gHooks.log) gHooks.log(1);
    if (auto& p = profileManager.profile) p->updateLevelData(p->numerLevelu, 1, 0, 1, 0, 1);
    return 0;
}

int THiddenObject::click(const std::shared_ptr<THObject>& o) {
    if (o) o->pick();
    return 0;
}

// ---- per frame ------------------------------------------------------------------------

int THiddenObject::update() {
    _updateSystem(0);
    if (gHooks.tutorialUpdate) gHooks.tutorialUpdate(*this);
    _updateState();
    _updateParticles();
    _updateHint();
    _updateGui();
    _updateFade();
    _updateTime();
    _updateBack();
    if (level) _updateBackElement(level->obiektyTla);
    _updatePogoda();
    // The miss sound is decided last because it needs this frame's results of the state, hint and
    // widget steps. A press on a ready hint button stays silent since dha is 0.5 there; while the
    // hint recharges dha is 0 and the same press sounds as a miss.
    const bool onWidget = Gui && !Gui->_over.empty();
    if (mouse.leftPressed && !onWidget && !over && dha == 0) globalSnd.playMySound("HO_bad");
    return 0;
}

int THiddenObject::_updateState() {
    // The editor replaces the whole state step, so while it is on no object is picked, no miss is
    // counted and completion is not tested.
    if (editorOn) return _updateEditor();
    if (state == "BEGIN") _update_STATE_Begin();
    else if (state == "WIN") _update_STATE_WIN();
    else if (state == "NORMAL") _update_STATE_Game();
    return 0;
}

int THiddenObject::_update_STATE_Begin() {
    // The state changes in the same step, so the opening dialogues are asked for once, and only
    // when the scene is fully visible.
    if (fade == 0) {
        checkDialogs("BEGIN");
        setState("NORMAL");
    }
    return 0;
}

int THiddenObject::_update_STATE_Game() {
    over.reset();
    if (!level) return 0;
    // The loop does not stop at the first hit: all objects need their update, and a later hit
    // replaces an earlier one. _drawGame paints in the same order, so the click goes to the
    // picture on top.
    for (auto& o : level->objects)
        if (o->update()) over = o;
    if (mouse.leftPressed) {
        if (over) {
            click(over);
            globalSnd.playMySound("HO_ok");
        } else {
            ++badClicks;
        }
    }
    if (level->completed()) WIN();
    return 0;
}

int THiddenObject::_update_STATE_WIN() {
    // This step repeats every frame of the closing fade; dFade is 0 only until the next line sets
    // it, which keeps the closing dialogues from being asked for again.
    if (dFade == 0) checkDialogs("END");
    dFade = 1;
    globalSnd.musicGoDown();
    wynik = "GET-NEXT-LEVEL";
    return 0;
}

int THiddenObject::_updateHint() {
    const int now = Millisecs();
    // Hovering counts only once the hint has recharged. Until then the target is 0, which also
    // keeps useHint from being reached.
    if (now > hintTime) {
        dha = mouse.inRect(kBarX, 0, kHintZoneW, kHintZoneH) ? 0.5f : 0.0f;
        if (dha != 0 && mouse.leftPressed) useHint();
    } else {
        dha = 0;
    }
    if (hoHint) {
        auto keep = hoHint;  // the marker may release itself during its step
        keep->update();
    }
    easeToward(ha, dha, 0.02f, delta);
    return 0;
}

int THiddenObject::useHint() {
    // The recharge starts and the use is counted even when no object is left to point at; only the
    // marker is left out then.
    hintTime = Millisecs() + maxHintTime;
    globalSnd.playMySound("HO_hint");
    std::vector<std::shared_ptr<THObject>> hidden;
    if (level)
        for (auto& o : level->objects)
            if (o->state.empty()) hidden.push_back(o);
    if (!hidden.empty()) {
        // Rand counts from 1: with three candidates it gives 1 to 3, which become the indices 0 to
        // 2. An empty list has no valid index, hence the test above.
        const auto& o = hidden[size_t(Rand(1, int(hidden.size())) - 1)];
        const int x = int(o->ukrytyDim->x), y = int(o->ukrytyDim->y);
        hoHint = createHOHint(x, y, x, y);
    }
    ++hintsUsed;
    return 0;
}

int THiddenObject::_updateTime() {
    const int now = Millisecs();
    // Adds one per passing call, not the time elapsed: at 100 the next tick is set to 101, and a
    // frame at 116 adds 1, not 16.
    if (now > time) {
        time = now + 1;
        if (level) ++level->time;
    }
    if (cheats && KeyHit('R') && level)
        for (auto& l : level->lights) l->reset();
    return 0;
}

int THiddenObject::_updateBack() {
    if (!level) return 0;
    _updateBanki(level->banki);
    const int now = Millisecs();
    for (auto& d : level->leaves) {
        if (now <= d->x2) continue;
        // The next leaf is timed from the current clock: at 2000 with x1 = 500, x2 becomes 2500.
        // An area gives one leaf per frame at most, and a late frame is not made up for.
        d->x2 = float(now) + d->x1;
        const int y = Rand(int(d->y), int(d->y + d->h));
        const int x = Rand(int(d->x), int(d->x + d->w));
        createLeaves(x, y);
    }
    return 0;
}

// ---- drawing ----------------------------------------------------------------------------

int THiddenObject::draw() {
    // The order of calls is the depth order, later ones covering earlier ones. The fade comes
    // after the scene and panels so that it darkens them, and the mouse after the fade so that the
    // pointer stays visible.
    _drawBack();
    _drawEffects();
    if (level) _drawBackElement(level->obiektyTla);
    _drawDrugiPlan();
    _drawGame();
    _drawPogoda();
    _drawGui();
    _drawInfo();
    _drawParticles();
    if (gHooks.tutorialDraw) gHooks.tutorialDraw(*this);
    _drawFade();
    _drawMouse();
    return 0;
}

int THiddenObject::_drawBack() {
    neutral();
    if (level && level->background) DrawImage(level->background, 0, 0);
    return 0;
}

int THiddenObject::_drawDrugiPlan() {
    if (level && level->drugiPlan) {
        neutral();
        DrawImage(level->drugiPlan, 0, 0);
    }
    if (editorOn) _drawMaska();
    return 0;
}

int THiddenObject::_drawGame() {
    neutral();
    if (!level) return 0;
    for (auto& o : level->objects) {
        if (editorOn) o->ua = o->us = 1;
        o->drawUkryty();
    }
    // Masks are painted over the hidden pictures so they can cover parts of them, and the lights
    // go over both.
    for (auto& m : level->masks) m->draw();
    _drawLights();
    return 0;
}

int THiddenObject::_drawLights() {
    if (level)
        for (auto& l : level->lights) l->draw();
    return 0;
}

int THiddenObject::_drawGui() {
    neutral();
    if (panelGui) DrawImage(panelGui, 0, 0);
    _drawHint();
    // The panel is set by its height: one 120 high starts at row 767 - 120 = 647.
    if (panel) DrawImage(panel, 512, float(767 - ImageHeight(panel)));
    if (panelGorny) DrawImage(panelGorny, 0, 0);
    if (level) {
        // Three passes instead of one, so that what drawZebrany paints for one object is not
        // covered by what drawDoZebrania paints for another, and the drawPick layer lies over
        // both.
        for (auto& o : level->objects) o->drawDoZebrania();
        for (auto& o : level->objects) o->drawZebrany();
        for (auto& o : level->objects) o->drawPick();
    }
    SetRotation(0);
    if (Gui) Gui->draw();
    return 0;
}

int THiddenObject::_drawHint() {
    SetImageFont(font2);
    const int now = Millisecs();
    // The charged share of the bar: with 5000 of 20000 ms left it is 1 - 0.25 = 0.75. Source and
    // target widths are both scaled by it, so the bar is cut off at three quarters and not
    // squeezed.
    const float f = now > hintTime ? 1.0f : 1.0f - float(hintTime - now) / float(maxHintTime);
    SetAlpha(1);
    if (pasek)
        DrawSubImageRect(pasek, kBarX, kBarY, f * float(ImageWidth(pasek)), float(ImageHeight(pasek)), 0, 0,
                         f * float(ImageWidth(pasek)), float(ImageHeight(pasek)));
    // The caption of a wood button: gold.
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    DrawText(txtHint, float(950 - TextWidth(txtHint) / 2), 9);
    SetColor(255, 255, 255);
    if (nakrycie) {
        DrawImage(nakrycie, kBarX, kBarY);
        // The cover is drawn a second time with light blending, and ha sets how strongly it glows.
        SetAlpha(ha);
        SetBlend(LIGHTBLEND);
        DrawImage(nakrycie, kBarX, kBarY);
    }
    // _drawGui draws the panel straight after this without setting opacity or blend itself, so
    // both must be put back.
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    return 0;
}

int THiddenObject::_drawInfo() {
    SetScale(1, 1);
    SetRotation(0);
    SetImageFont(font);
    if (level) shadowedCentred(level->title, 512, 5, 5);
    _drawGroup();
    return 0;
}

int THiddenObject::_drawGroup() {
    // The group is read without a null test, so a level handed to this screen has to carry one.
    if (!level || level->group->objects.empty()) return 0;
    SetImageFont(font2);
    const auto& g = *level->group;
    shadowedCentred(std::to_string(g.getFound()) + "/" + std::to_string(g.objects.size()), g.x, g.y, 2);
    return 0;
}

// ---- the editor -------------------------------------------------------------------------

int THiddenObject::_updateEditor() {
    edOver.reset();
    // While a picture is dragged the search below is skipped, so crossing another object cannot
    // change the grip. edOver stays empty meanwhile, and the nudge keys do nothing.
    if (mouse.leftHolded && edClick) {
        edClick->toMouse();
        return 0;
    }
    if (!mouse.leftHolded) edClick.reset();
    if (!level) return 0;
    for (auto& o : level->objects)
        if (o->edOver()) edOver = o;
    if (edOver && mouse.leftHolded) edClick = edOver;
    return 0;
}

int THiddenObject::_controlEditor() {
    if (KeyHit('1')) drawUkryte() ^= 1;
    if (KeyHit('2')) drawZebrany() ^= 1;
    if (KeyHit('3')) drawDoZebrania() ^= 1;
    if (KeyHit('M')) drawMaska ^= 1;
    if (KeyHit('S') && level) {
        if (saveHOLevel(*level, editorSavePath) == 0) Print("Scene saved to " + editorSavePath);
    }
    // The arrows are read before the edOver test, so a press made with nothing under the mouse is
    // used up and does not move the next picture found.
    const bool up = KeyHit(KEY_UP), down = KeyHit(KEY_DOWN), left = KeyHit(KEY_LEFT), right = KeyHit(KEY_RIGHT);
    if (!edOver) return 0;
    if (up) edOver->move(0, -1);
    if (down) edOver->move(0, 1);
    if (left) edOver->move(-1, 0);
    if (right) edOver->move(1, 0);
    // These four keys act on every frame they are held: 20 frames of A lower the scale by 20 *
    // 0.005 = 0.1.
    if (KeyDown('C')) edOver->startRot -= 1;
    if (KeyDown('V')) edOver->startRot += 1;
    if (KeyDown('A')) edOver->startScale -= 0.005f;
    if (KeyDown('Q')) edOver->startScale += 0.005f;
    return 0;
}

int THiddenObject::_drawMaska() {
    if (!drawMaska) return 0;
    // Loaded on first use; if that fails, maska stays empty and the next frame tries again.
    if (!maska) maska = LoadImage(maskaUrl);
    if (maska) DrawImage(maska, 0, 0);
    return 0;
}

// ---- play log ---------------------------------------------------------------------------

void giveHiddenObjectsLog(TPlayLog& r) {
    // setLevel zeroes the counters, so the record covers the current level only. Without a level
    // the time and the object count read 0.
    const auto& s = hiddenObject;
    r.time = s.level ? s.level->time : 0;
    r.fails = s.badClicks;
    r.kolejnoscPrzedmiotow = hoView().kolejnosc;
    r.doOdkrycia = s.level ? int(s.level->objects.size()) : 0;
    r.skipPuzzle = s.skipedPuzzle;
    r.hintsUsed = s.hintsUsed;
}
