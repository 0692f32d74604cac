/*
 * Runs the inlay puzzle as a screen with its own loop: prepare resets it, frame updates and draws
 * until the fade has closed, and mainLoop returns wynik as the answer. A state string leads from
 * BEGIN-1, where the slab rises, to NORMAL play, then through WIN-1 and WIN-2 or through LOSE-1.
 * To leave, a state sets wynik and raises dFade. The level comes from setLevel, which has to be
 * called before prepare so that its board and first piece are laid out. The held piece and the
 * hammer are play state that input handling and drawing share.
 */
#include "screens/lay_puzzle/lay_puzzle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "effects/emitter.h"
#include "effects/particles.h"
#include "game/flow/level_manager.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "minigames/minigame_menu.h"
#include "minigames/minigame_menu.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "screens/hidden_object/hidden_object.h"
#include "screens/map/mapa.h"
#include "screens/play/play_log.h"
#include "screens/puzzle_express/puzzle_express.h"
#include "screens/tutorial/tutorial.h"

TLayPuzzle layPuzzle;

namespace {

constexpr float kBarX = 888, kBarY = 6;

// Each hook is tested before its call. Without a menu hook the answer is empty, without a lose
// hook it is "MAPA".
TLPHooks gHooks;

// Colour, alpha, blend, scale and rotation persist from one draw call to the next, so the drawing
// steps start from here rather than trust what the last one left.
void neutral() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
}

// The skip bar's picture, borrowed from the hidden-object screen's top panel.
const TImage& barImage() { return hiddenObject.pasek; }

}  // namespace

TLPHooks& lpHooks() { return gHooks; }

// ---- set-up and levels ------------------------------------------------------------------

int TLayPuzzle::setup() {
    _setupGUI();
    _setupTiles();
    _setupBlocks();
    // Keeps prepare from loading everything again on the next visit.
    loaded = true;
    return 0;
}

int TLayPuzzle::_setupGUI() {
    const std::string base = bDir + "gfx/miniGames/layPuzzle/";
    stone = LoadImage(base + "stone.png");
    stoneCover = LoadImage(base + "stone-cover.png");
    mlotek = LoadImage(base + "mlotek.png");
    kowadelko = LoadImage(base + "kowadlo.png");
    obwodka = LoadImage(base + "obwodka.png");
    titleFont = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 32);
    if (obwodka) MidHandleImage(obwodka);
    // The handle is the point the picture is placed by and turned about, so these numbers decide
    // how the hammer swings.
    if (mlotek) SetImageHandle(mlotek, 83, 160);
    if (kowadelko) SetImageHandle(kowadelko, 20, 0);
    Gui = loadGui(bDir + "gfx/miniGames/layPuzzle/layPuzzle.gui");
    hammer().mlotekX = 980;
    hammer().mlotekY = 560;
    // Missing pictures are gathered and reported in one message. Play goes on without them, as
    // each is tested before it is drawn.
    std::vector<std::string> missing;
    for (const auto& [img, name] : {std::pair{&stone, "stone.png"}, {&stoneCover, "stone-cover.png"},
                                    {&mlotek, "mlotek.png"}, {&kowadelko, "kowadlo.png"},
                                    {&obwodka, "obwodka.png"}})
        if (!*img) missing.push_back("\"" + std::string(name) + "\"");
    if (!missing.empty())
        errorMsg(countedItems(missing, "picture") + " of the inlay game in " + base + " " +
                 (missing.size() == 1 ? "is missing or damaged, so it is" : "are missing or damaged, so they are") +
                 " not drawn.");
    return 0;
}

int TLayPuzzle::_setupTiles() {
    const std::string base = bDir + "gfx/miniGames/layPuzzle/";
    layEmptyTile = LoadImage(base + "empty-tri.png");
    layFiledTile = LoadImage(base + "filed-tri.png");
    // Both cells share one handle, so a filled cell covers an empty one at the same coordinates.
    if (layEmptyTile) SetImageHandle(layEmptyTile, 16, 17);
    if (layFiledTile) SetImageHandle(layFiledTile, 16, 17);
    if (!layEmptyTile)
        errorMsg("The triangle cell " + base +
                 "empty-tri.png of the inlay game is missing or damaged, so the empty cells of its board are not "
                 "drawn.");
    return 0;
}

int TLayPuzzle::_setupBlocks() {
    loadLayBlocksData();
    return 0;
}

int TLayPuzzle::setLevel(const std::shared_ptr<TLayLevel>& l) {
    level = l;
    // A null level is accepted and just leaves the screen without a board. The background follows
    // the profile's stage, or stage 0 without a profile.
    if (level) {
        auto& p = profileManager.profile;
        level->backGroundUrl = bDir + levelManager.getBackgroundUrl(p ? p->numerStageu : 0);
        level->backGround = LoadImage(level->backGroundUrl);
    }
    // Nothing of the previous level may be hovered or held in this one.
    auto& v = lpPlay();
    // The hammer is copied out and put back, so it keeps the place given at set-up while the rest
    // of the play state starts anew.
    const TLayHammer h = v.hammer;
    resetLPPlay();
    v.hammer = h;
    v.level = level;
    over.reset();
    return 0;
}

int TLayPuzzle::setState(const std::string& s) {
    // Upper case here lets _updateState and the other tests compare the string exactly.
    state = str::upper(s);
    return 0;
}

std::string TLayPuzzle::getLevelTitle() {
    auto& p = profileManager.profile;
    if (!p) return "";
    for (const auto& s : mapa.mapStages)
        if (s && s->id == p->numerStageu) return s->title;
    return "";
}

int TLayPuzzle::_prepareSelf() {
    // The screen starts fully covered with the fade heading to 0. The loop ends on fade and dFade
    // both being 1, so this start is not mistaken for the end.
    fade = 1;
    dFade = 0;
    alpha = 0;
    dAlpha = 1;
    lA = 0;
    setState("BEGIN-1");
    // The board stays invisible until BEGIN-1 is over and raises dAlpha.
    if (level) level->alpha = level->dAlpha = 0;
    click().reset();
    hammer().mp = hammer().dmp = 1;
    endPer = 0;
    // The first piece waits a full nextBlock interval from now, and the skip bar also charges from
    // this moment.
    if (level) level->blockTime = Millisecs() + level->nextBlock;
    skipTime = Millisecs();
    levelTitle = getLevelTitle();
    wynik.clear();
    // The slab and the board start below the screen.
    stoneX = 250;
    stoneY = 700;
    coverX = stoneX + 34;
    coverY = stoneY + 44;
    if (level) level->setPosition(0);
    return 0;
}

int TLayPuzzle::prepare() {
    // The first visit loads here, before _prepareSelf places the hammer and the slab and starts
    // the timers, so loading time does not eat into them.
    if (!loaded) setup();
    _prepareSelf();
    globalSnd.playLevelMusic();
    _prepareDelta();
    return 0;
}

std::string TLayPuzzle::mainLoop() {
    prepare();
    while (frame()) {
    }
    return wynik;
}

bool TLayPuzzle::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    if (cheats && KeyHit('W')) WIN();
    // dSkipA is the target and not the shown brightness, so a click counts at once on a full bar.
    // _updateHint runs after _updateState, so a level won there in this frame already gives 0 and
    // WIN is not repeated.
    if (dSkipA == 1 && mouse.leftPressed) WIN();
    // Leaving takes two steps: something sets dFade to 1, then frames go on until the fade is
    // complete.
    if (fade == 1 && dFade == 1) return false;
    if (Gui && Gui->clickedItem("MENU")) goMenu();
    return true;
}

int TLayPuzzle::goMenu() {
    const std::string r = gHooks.menu ? gHooks.menu(*this) : std::string();
    // Clicks made in the menu are dropped, so they do not pick up or place a piece on return.
    FlushMouse();
    mouse.clear();
    actOnMenuAnswer(r, wynik, dFade, gHooks.log);
    return 0;
}

int TLayPuzzle::WIN() {
    setState("WIN-1");
    // The board fades out first; WIN-1 waits for its alpha to reach 0.
    if (level) level->dAlpha = 0;
    if (gHooks.log) gHooks.log(1);
    if (auto& p = profileManager.profile) p->updateLevelData(p->numerLevelu, 1, 0, 1, 0, 1);
    return 0;
}

int TLayPuzzle::LOSE() {
    setState("LOSE-1");
    if (gHooks.log) gHooks.log(0);
    return 0;
}

int TLayPuzzle::PauseMyGame() {
    pauseTime = Millisecs();
    return 0;
}

int TLayPuzzle::ResumeMyGame() {
    // The next piece falls as much later as the pause lasted.
    if (level) level->blockTime += Millisecs() - pauseTime;
    return 0;
}

// ---- per frame ------------------------------------------------------------------------

int TLayPuzzle::update() {
    _updateSystem(0);
    _updateTutorial(*this);
    _updateGui();
    _updateFade();
    _updateAlpha();
    // The state goes before the hint, which allows skipping only in NORMAL and must see the state
    // as this frame leaves it.
    _updateState();
    _updateHint();
    _updateLevel();
    _updateEmitters();
    _updateParticles();
    _updateMlotek();
    _updateTime();
    return 0;
}

int TLayPuzzle::_updateState() {
    if (state == "BEGIN-1") return __update_STATE_BEGIN_1();
    if (state == "NORMAL") return __update_STATE_NORMAL();
    if (state == "WIN-1") return __update_STATE_WIN1();
    if (state == "WIN-2") return __update_STATE_WIN2();
    if (state == "LOSE-1") return __update_STATE_LOSE1();
    // "NONE" and "LOSE-END" end up here on purpose: nothing more happens while the screen fades
    // out.
    return 0;
}

int TLayPuzzle::_updateLevel() {
    if (level) level->update();
    return 0;
}

int TLayPuzzle::__update_STATE_BEGIN_1() {
    // lA is both the opacity of the slab and its way up: at 0.5 stoneY is 700 - 300 = 400, at 1 it
    // is 100. The min makes it stop on exactly 1, which ends the state.
    lA = std::min(lA + 0.02f * delta, 1.0f);
    stoneX = 250;
    stoneY = 700 - 600 * lA;
    coverX = stoneX + 34;
    coverY = stoneY + 44;
    if (level) level->setPosition(lA);
    if (lA == 1) {
        checkDialogs("BEGIN");
        setState("NORMAL");
        if (level) level->dAlpha = 1;
    }
    return 0;
}

int TLayPuzzle::__update_STATE_NORMAL() {
    if (!level) return 0;
    // Without shapes nothing can ever fall: say so once and leave the level.
    if (layBlocksList.empty() && level->blocks.empty() && !level->_updateWin()) {
        if (!noShapesReported) errorMsg("data/layPuzzle-blocks.dat holds no block shapes: the inlay game cannot be played");
        // The flag outlives the level, so coming back does not repeat the message.
        noShapesReported = true;
        wynik = "MAIN-MENU";
        dFade = 1;
        setState("NONE");
        return 0;
    }
    level->_updateNextBlock();

    over.reset();
    // The loop walks a copy, so it stays valid if an update changes the list. When pieces overlap
    // the last one hit wins, which is the one nearest the end of the list.
    for (auto& b : std::vector(level->blocks)) {
        if (b->update())
            over = b;
        else
            b->dOverA = 0;
    }
    // A second pass is needed because a piece hit earlier in the loop may have lost to a later one
    // and still have its highlight.
    for (auto& b : level->blocks)
        if (b != over) b->dOverA = 0;
    if (over) over->dOverA = 1;

    auto& held = click();
    if (held) {
        // The held piece follows the pointer, and one input a frame turns it: the right button
        // comes before Space, Space before the wheel. The wheel passes only its direction, not how
        // far it moved.
        held->dClickP = 1;
        held->x = float(mouse.x);
        held->y = float(mouse.y);
        if (mouse.rightPressed)
            held->moveDir();
        else if (KeyHit(KEY_SPACE))
            held->moveDir();
        else if (mouse.vz != 0)
            held->moveDir2(mouse.vz > 0 ? 1.0f : -1.0f);
        // Two ways of carrying work side by side. A button held for over 500 ms is a drag, and
        // letting go puts the piece down; after a shorter press the piece stays on the pointer
        // until the next press. A press of 200 ms thus starts carrying, one of 700 ms drops on
        // release.
        if (mouse.leftHolded && Millisecs() - holdTime > 500) holded = 1;
        if ((holded == 1 && !mouse.leftHolded) || mouse.leftPressed) {
            holded = 0;
            // The copy keeps the piece alive and reachable after held is reset.
            const auto b = held;
            const int placed = b->put();
            held.reset();
            // Without this the same press could pick the piece up again in the next frame.
            mouse.clear();
            FlushMouse();
            if (!placed) {
                b->state = lpstate::FREE;  // it falls from where it was let go
                return 0;
            }
        }
    } else if (over && mouse.leftHolded) {
        // The time of picking up is what the 500 ms of a drag are counted from.
        holdTime = Millisecs();
        held = over;
        over->pick(float(mouse.x), float(mouse.y));
        auto& list = level->blocks;
        const auto it = std::find(list.begin(), list.end(), over);
        if (it != list.end()) std::rotate(it, it + 1, list.end());  // drawn last, hovered first
    }
    if (level->_updateLose()) LOSE();
    if (level->_updateWin()) WIN();
    return 0;
}

int TLayPuzzle::__update_STATE_WIN1() {
    // The cover does not move until the board has faded away completely.
    if (level && level->alpha != 0) return 0;
    x1 = coverX;
    y1 = coverY;
    x2 = 1400;
    y2 = 500;
    // The middle point lies at the start's x and the end's y, so the cover leaves straight down
    // and then bends to the right, out of the screen.
    mx = x1;
    my = y2;
    endPer = 0;
    setState("WIN-2");
    globalSnd.playMySound("puzzles_end_level");
    return 0;
}

int TLayPuzzle::__update_STATE_WIN2() {
    endPer = std::min(endPer + 0.01f * delta, 1.0f);
    const float t = fx::sinDeg(90 * endPer);
    // A quadratic Bezier curve written out in powers of t. From (284, 144) to (1400, 500) with the
    // middle point (284, 500), t 0.5 gives x = 284 + 0 + 0.25 * 1116 = 563 and y = 144 + 356 -
    // 0.25 * 356 = 411.
    coverX = x1 + 2 * t * (mx - x1) + t * t * (x1 - 2 * mx + x2);
    coverY = y1 + 2 * t * (my - y1) + t * t * (y1 - 2 * my + y2);
    // dFade is still 0 only on the first frame at the end, so the closing dialogs are checked once
    // although this state keeps running during the fade.
    if (endPer == 1 && dFade == 0) checkDialogs("END");
    if (endPer == 1) {
        dFade = 1;
        globalSnd.musicGoDown();
        wynik = "GET-NEXT-LEVEL";
    }
    return 0;
}

int TLayPuzzle::__update_STATE_LOSE1() {
    // An answer other than "RESTART" or "MAIN-MENU" leads to the map. Both branches leave LOSE-1,
    // so the hook is not asked again while the screen fades.
    const std::string r = str::upper(gHooks.lose ? gHooks.lose(*this) : std::string("MAPA"));
    if (r == "RESTART") {
        setState("LOSE-END");
        wynik = "RESTART-LEVEL";
    } else {
        setState("NONE");
        wynik = r == "MAIN-MENU" ? "MAIN-MENU" : "MAPA";
    }
    dFade = 1;
    return 0;
}

int TLayPuzzle::_updateMlotek() {
    hammer().update(delta);
    return 0;
}

int TLayPuzzle::kowadloOk() { return hammer().kowadloOk() ? 1 : 0; }

int TLayPuzzle::inKowadlo(float x, float y) { return hammer().inKowadlo(x, y) ? 1 : 0; }

float TLayPuzzle::skipCharge() const {
    // The share of maxTimeSkip that has passed since _prepareSelf. Clamping gives exactly 1 once
    // the bar is full, the value _updateHint tests for.
    const float f = float(std::abs(Millisecs() - skipTime)) / maxTimeSkip;
    return std::clamp(f, 0.0f, 1.0f);
}

bool TLayPuzzle::inSkip(int x, int y) const {
    // The zone is the bar as drawn.
    const TImage& bar = barImage();
    // Without the picture the zone is 124 by 40, that is x 888 to 1012 and y 6 to 46, edges
    // included.
    const float w = bar ? float(ImageWidth(bar)) : 124, h = bar ? float(ImageHeight(bar)) : 40;
    return float(x) >= kBarX && float(x) <= kBarX + w && float(y) >= kBarY && float(y) <= kBarY + h;
}

int TLayPuzzle::_updateHint() {
    dSkipA = inSkip(mouse.x, mouse.y) && skipCharge() == 1 && state == "NORMAL" ? 1.0f : 0.0f;
    // The highlight comes in at half the speed it goes out, and min and max stop it on the target
    // instead of swinging past.
    if (skipA < dSkipA)
        skipA = std::min(skipA + 0.05f * delta, dSkipA);
    else if (skipA > dSkipA)
        skipA = std::max(skipA - 0.1f * delta, dSkipA);
    return 0;
}

int TLayPuzzle::_updateTime() {
    const int now = Millisecs();
    if (now > time) {
        // The next second is counted from now and not from the last mark, so a stall of five
        // seconds adds one to the level's time, not five.
        time = now + 1000;
        if (level) ++level->time;
    }
    return 0;
}

// ---- drawing ----------------------------------------------------------------------------

int TLayPuzzle::draw() {
    // The order is the depth: the slab lies over the hammer, the board and pieces over the slab,
    // the panel over them, and the pointer stays above the fade.
    _drawBack();
    _drawGUI();
    _drawMlotek();
    _drawStone();
    _drawLevel();
    _drawSkip();
    _drawParticles();
    _drawPunkty();
    _drawTutorial(*this);
    _drawFade();
    _drawMouse();
    return 0;
}

int TLayPuzzle::_drawBack() {
    neutral();
    if (level && level->backGround) DrawImage(level->backGround, 0, 0);
    return 0;
}

int TLayPuzzle::_drawGUI() {
    neutral();
    return 0;
}

int TLayPuzzle::_drawMlotek() {
    const auto& h = hammer();
    neutral();
    SetRotation(h.mRot);
    if (mlotek) DrawImage(mlotek, h.mlotekX, h.mlotekY);
    SetRotation(0);
    // The anvil is placed from the hammer's position, so moving mlotekX or mlotekY moves both.
    if (kowadelko) DrawImage(kowadelko, h.mlotekX - 170, h.mlotekY + 20);
    // The ring marks the smashing place only while a piece is held and the hammer's mp is 1. As s
    // goes from 0 to 1 its alpha goes from 0.5 to 0.8 and its scale from 1 to 1.3.
    if (click() && h.mp == 1 && obwodka) {
        const float s = fx::sinDeg(90 * h.mle);
        SetAlpha(0.5f + 0.3f * s);
        SetScale(1 + 0.3f * s, 1 + 0.3f * s);
        DrawImage(obwodka, h.smashX(), h.smashY());
        SetScale(1, 1);
        SetAlpha(1);
    }
    return 0;
}

int TLayPuzzle::_drawStone() {
    neutral();
    SetAlpha(lA);
    if (stone) DrawImage(stone, stoneX, stoneY);
    // The object is drawn between slab and cover, so it comes to light as the cover slides off.
    // endPer drives both: by the end the object has grown by 0.4 and turned 15 degrees, and the
    // cover has turned -45.
    if (level && level->PEObj && state != "BEGIN-1") {
        const auto& o = *level->PEObj;
        const float s = fx::sinDeg(90 * endPer);
        SetScale(o.scale + 0.4f * s, o.scale + 0.4f * s);
        SetRotation(o.rot + 15 * s);
        if (o.img) DrawImage(o.img, o.x, o.y);
    }
    SetScale(1, 1);
    SetRotation(-45 * endPer);
    if (stoneCover) DrawImage(stoneCover, coverX, coverY);
    SetRotation(0);
    SetAlpha(1);
    return 0;
}

int TLayPuzzle::_drawLevel() {
    if (!level) return 0;
    // The board goes first, so the pieces lie on top of its cells.
    level->draw();
    level->drawBlocks();
    return 0;
}

int TLayPuzzle::_drawSkip() {
    neutral();
    if (hiddenObject.panelGui) DrawImage(hiddenObject.panelGui, 0, 0);
    if (Gui) Gui->draw();
    neutral();
    // The block puzzle's bar, caption and face.
    drawSkipBar(skipCharge(), skipA);
    // The stage's title, tilted by a degree.
    const auto& gold = typestyle::kGold;
    SetColor(gold.r, gold.g, gold.b);
    SetScale(1, 1);
    SetRotation(1);
    // The font must be set before TextWidth, which measures with the current one to centre the
    // title on x 512.
    SetImageFont(titleFont);
    DrawText(levelTitle, float(512 - TextWidth(levelTitle) / 2), 12);
    neutral();
    return 0;
}

int TLayPuzzle::_drawPunkty() {
    neutral();
    SetColor(255, 0, 255);
    lpPlay().punkty.clear();
    SetColor(255, 255, 255);
    return 0;
}

// ---- play log ---------------------------------------------------------------------------

void giveInLayPuzzleLog(TPlayLog& r) {
    // The time is the count kept by _updateTime, and 0 when no level was set.
    r.time = layPuzzle.level ? layPuzzle.level->time : 0;
    r.iloscKlockowSpadnietych = layPuzzle.statSpadniete();
    r.wlozenia = layPuzzle.statWlozone();
    r.klockiRozbite = layPuzzle.statRozbite();
    r.wyrzucenia = layPuzzle.statUpuszczone();
}
