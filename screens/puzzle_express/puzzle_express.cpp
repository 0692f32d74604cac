/*
 * Runs the block puzzle from the chest's arrival to the found object. Each frame updates, draws
 * and then reads turning, skipping and the menu in afterFlip. The state string leads from BEGIN
 * and BEGIN-2, where chest and rail slide in, through NORMAL play to WIN-1 up to WIN-4, where the
 * lid flies off, the object grows and the screen fades out. The held block is kept both here and
 * in pePlay(), so it is changed through hold. setLevel must come before prepare, which starts the
 * level it was given.
 */
#include "screens/puzzle_express/puzzle_express.h"

#include <algorithm>
#include <cmath>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/profile/profile_manager.h"
#include "app/sound.h"
#include "effects/curve.h"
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
#include "platform/input.h"
#include "platform/system.h"
#include "screens/hidden_object/hidden_object.h"
#include "screens/map/mapa.h"
#include "screens/play/play_log.h"

TPuzzleExpress puzzleExpress;

namespace {

// The skip bar sits where the hidden-object screen draws its hint bar.
constexpr int kBarX = 888, kBarY = 6;
constexpr int kSkipZoneX = 940;
constexpr int kDragMs = 250;    // held longer: a drag, the release drops
constexpr int kSecondMs = 100;  // a second press within this turns instead of dropping

TPEHooks gHooks;

// Stops at exactly 1, which the state steps rely on when they compare with 1.
void stepUp(float& v, float step) { v = std::min(v + step, 1.0f); }

}  // namespace

TPEHooks& peHooks() { return gHooks; }

// ---- set-up and levels ------------------------------------------------------------------

int TPuzzleExpress::setup() {
    _setupGUI();
    _setupTiles();
    _setupBlocks();
    _setupTeksty();
    loaded = true;
    return 0;
}

int TPuzzleExpress::_setupGUI() {
    const std::string dir = bDir + "gfx/miniGames/puzzleExpress/";
    skipFront = LoadImage(dir + "hints_front.png");
    skipBack = LoadImage(dir + "hints_back.png");
    skip = LoadImage(dir + "hint.png");
    panel = LoadImage(dir + "gui.png");
    chest = LoadImage(dir + "chest.png");
    chestCover = LoadImage(dir + "chest-Cover.png", FILTEREDIMAGE);
    // The same title letter as the inlay game's, which shares this top panel.
    titleFont = myLoadImageFont(bDir + "gfx/fonts/font.ttf", 32);
    listwa = LoadImage(dir + "papier.png");
    if (chestCover) SetImageHandle(chestCover, -42, -48);
    peEmptyTile = LoadImage(dir + "tile.png");
    // The handle is moved to the middle, so the tile is placed by its centre.
    if (peEmptyTile) SetImageHandle(peEmptyTile, float(ImageWidth(peEmptyTile) / 2), float(ImageHeight(peEmptyTile) / 2));
    Gui = loadGui(dir + "puzzleExpress.gui");
    font = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 18);
    return 0;
}

int TPuzzleExpress::_setupTiles() {
    setupPETiles();
    return 0;
}

int TPuzzleExpress::_setupBlocks() {
    setupPEBlocks();
    return 0;
}

int TPuzzleExpress::_setupTeksty() {
    txtSkip = readTxtData(loadTxtFile(bDir + "txt/#LANG#/puzzleExpress.txt"), 2);
    return 0;
}

// Writes the held block to the screen and to the shared play data together. Setting just one of
// them would leave the two disagreeing about what is in the hand.
void TPuzzleExpress::hold(const std::shared_ptr<TBlock>& block) {
    clickedBlock = block;
    pePlay().clickedBlock = block;
}

void TPuzzleExpress::letGo() {
    // The block is told of its release while the pointer still leads to it; hold clears that
    // pointer next.
    if (clickedBlock) clickedBlock->click(0);
    hold(nullptr);
    overBlock.reset();
    holded = 0;
    mouseClick = 0;
}

int TPuzzleExpress::setLevel(const std::shared_ptr<TPELevel>& l) {
    // No block of the previous level may be held, hovered or counted on this one.
    letGo();
    // The shared data is reset after the old block is let go and before the new level is stored
    // there, or the reset could undo either step.
    resetPEPlay();
    level = l;
    pePlay().level = level;
    statWlozone = statOdlozone = skipedPuzzle = 0;
    return 0;
}

int TPuzzleExpress::setState(const std::string& s) {
    state = s;
    return 0;
}

// Finds the title of the map stage whose id matches the profile's stage. Without a profile or a
// match the title is empty.
std::string TPuzzleExpress::getLevelTitle() {
    const auto& p = profileManager.profile;
    if (!p) return "";
    for (const auto& s : mapa.mapStages)
        if (s && s->id == p->numerStageu) return s->title;
    return "";
}

int TPuzzleExpress::_prepareSelf() {
    // The screen starts fully veiled and clears. The fade is already 1 here, but afterFlip also
    // needs a target of 1 before it ends the loop.
    dFade = 0;
    fade = 1;
    lp = 0;
    listwaX = 1100;
    listwaY = 570;
    coverP = dCoverP = objA = dObjA = 0;
    skipA = dSkipA = 0;
    // The skip bar charges from this moment, so each start of the screen begins with an empty bar.
    skipTime = Millisecs();
    levelTitle = getLevelTitle();
    return 0;
}

int TPuzzleExpress::_prepareLevel() {
    setState("BEGIN");
    if (!level) return 0;
    level->p = level->dAlpha = level->alpha = 0;
    level->prepareBlocks();
    const int stage = profileManager.profile ? profileManager.profile->numerStageu : 0;
    // A stage without a background gives an empty path, which is not an error. A named picture
    // that fails to load is reported, and play goes on without it.
    const std::string back = levelManager.getBackgroundUrl(stage);
    level->backUrl = back.empty() ? "" : bDir + back;
    level->backGround = back.empty() ? nullptr : LoadImage(level->backUrl);
    if (!back.empty() && !level->backGround)
        errorMsg("The background \"" + level->backUrl +
                 "\" of the block puzzle cannot be loaded, so the puzzle is played without it.");
    return 0;
}

int TPuzzleExpress::prepare() {
    // The pictures and fonts are loaded on the first start and kept for later ones.
    if (!loaded) setup();
    // A block left held through the menu belongs to no board any more.
    letGo();
    pePlay().level = level;
    _exit = 0;
    wynik.clear();
    _prepareSelf();
    globalSnd.playLevelMusic();
    _prepareLevel();
    _prepareDelta();
    return 0;
}

std::string TPuzzleExpress::mainLoop() {
    prepare();
    while (frame()) {
    }
    letGo();
    return wynik;
}

bool TPuzzleExpress::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    // Input is read after the picture is shown, and the result decides whether the loop goes on.
    return afterFlip();
}

bool TPuzzleExpress::afterFlip() {
    // Turning reads every state and acts on whatever block is held.
    if (mouse.rightPressed)
        rotate();
    else if (KeyHit(KEY_SPACE))
        rotate();
    // The wheel turns the block by one step in its direction, however far it moved in this frame.
    if (mouse.vz != 0) rotate2(mouse.vz > 0 ? 1 : -1);
    if (KeyHit(KEY_LEFT)) rotate2(-1);
    if (KeyHit(KEY_RIGHT)) rotate2(1);
    // dSkipA is nonzero just while the skip bar is full, play is in NORMAL and the cursor is over
    // it, so no further test is needed. The press is cleared so that it is not also taken as a
    // click on a block.
    if (dSkipA != 0 && mouse.leftPressed) {
        mouse.leftPressed = 0;
        WIN();
    }
    if (cheats && KeyHit('W')) WIN();
    // The loop ends when the fade-out is complete, not when it is asked for, so the last picture
    // darkens fully first.
    if (fade == 1 && dFade == 1) return false;
    if (Gui && Gui->clickedItem("MENU")) goMenu();
    return true;
}

int TPuzzleExpress::goMenu() {
    // Without a menu hook the answer is an empty string.
    actOnMenuAnswer(gHooks.menu ? gHooks.menu(*this) : std::string(), wynik, dFade, gHooks.log);
    return 0;
}

int TPuzzleExpress::skipGame() {
    wynik = "GET-NEXT-LEVEL";
    // This starts the fade-out; afterFlip leaves the loop once it has finished.
    dFade = 1;
    return 0;
}

// Ends the level in the same way whether it was solved, skipped or won by the cheat key. The
// result is logged and stored in the profile at once, before the closing animation runs.
int TPuzzleExpress::WIN() {
    setState("WIN-1");
    // A block in the hand when the level ends is simply put down where it is.
    if (clickedBlock) {
        // The block is released without checkBlockPut, so it counts neither as placed nor as
        // rejected.
        clickedBlock->click(0);
        hold(nullptr);
    }
    holded = mouseClick = 0;
    if (gHooks.log) gHooks.log(1);
    if (auto& p = profileManager.profile) p->updateLevelData(p->numerLevelu, 1, 0, 1, 0, 1);
    return 0;
}

// ---- per frame ------------------------------------------------------------------------

int TPuzzleExpress::update() {
    _updateSystem(0);
    _updateGui();
    _updateFade();
    // The state step comes before the hint and the level, so a change of state or of the level's
    // target opacity takes effect in the same frame.
    _updateState();
    _updateHint();
    _updateObjAlpha();
    _updateLevel();
    _updateTime();
    return 0;
}

// WIN-4 has no step of its own: nothing is left to do there but wait for the fade-out.
int TPuzzleExpress::_updateState() {
    if (state == "BEGIN") return __update_state_Begin();
    if (state == "BEGIN-2") return __update_state_begin2();
    if (state == "NORMAL") return __update_state_normal_game();
    if (state == "WIN-1") return __update_state_WIN();
    if (state == "WIN-2") return __update_state_WIN2();
    if (state == "WIN-3") return __update_state_WIN3();
    return 0;
}

int TPuzzleExpress::__update_state_Begin() {
    if (!level) return 0;
    stepUp(level->p, 0.02f * delta);
    // The chest rises along a quarter sine and slows as it arrives: y is 740 at p 0, about 316 at
    // p 0.5 and 140 at p 1.
    level->setPosition(250, 740 - 600 * fx::sinDeg(90 * level->p));
    if (level->p == 1) setState("BEGIN-2");
    return 0;
}

int TPuzzleExpress::__update_state_begin2() {
    stepUp(lp, 0.02f * delta);
    // The rail slides left from 950 by its own width, slowing toward the end.
    listwaX = 950 - float(listwa ? ImageWidth(listwa) : 0) * fx::sinDeg(90 * lp);
    if (lp == 1) {
        checkDialogs("BEGIN");
        setState("NORMAL");
        if (level) level->dAlpha = 1;
    }
    return 0;
}

// Handles hovering, picking, dragging, turning and dropping. A block can be carried by keeping the
// button down or by clicking once to pick it and again to drop it; holded and mouseClick tell the
// two apart.
int TPuzzleExpress::__update_state_normal_game() {
    if (peHooks().tutorialUpdate) peHooks().tutorialUpdate(*this);
    if (!level) return 0;
    overBlock.reset();
    // A copy: a pick moves its block to the end of the list.
    const auto blocks = level->blocks;
    for (const auto& b : blocks) {
        if (b->update()) {
            // While a block is held no other can become the hovered one. With several under the
            // cursor, the last in the list wins, which is the one picked most recently among them.
            if (!clickedBlock || clickedBlock == b) {
                overBlock = b;
                b->dOverA = 1;
            }
        } else {
            b->dOverA = 0;
        }
    }
    if (clickedBlock) {
        const int now = Millisecs();
        // A block picked at 1000 ms with the button still down becomes a drag at 1251, and its
        // release then drops it.
        if (mouse.leftHolded && now - holdTime > kDragMs) holded = 1;
        if (mouse.leftPressed) {
            // A second press while the first is still waiting turns the block and cancels the
            // drop.
            if (mouseClick == 1) {
                rotate();
                mouseClick = 0;
                holded = 0;
                mouse.leftHolded = 0;
                holdTime = now;
                mouse.leftPressed = 0;
                return 0;
            }
            holded = 0;
            mouse.leftHolded = 0;
            holdTime = now;
            // A single press does not drop at once; it is remembered with its time so that a
            // second one can still make it a turn.
            mouseClick = 1;
            clickTime = now;
            mouse.leftPressed = 0;
        }
        // Two ways to drop: a drag whose button was released, or a single click that has waited
        // more than 100 ms. After a click at 0 ms, a press at 80 turns the block; without one it
        // is dropped from 101 on.
        if ((holded == 1 && !mouse.leftHolded) || (mouseClick == 1 && now - clickTime > kSecondMs)) {
            holded = 0;
            useClick(clickedBlock);
            FlushKeys();
            FlushMouse();
            // The button state is cleared so that the block just dropped is not picked up again in
            // the next frame.
            mouse.clear();
            clickTime = Millisecs();
            doubleClick = 0;
            mouseClick = 0;
        }
    } else if (overBlock && mouse.leftHolded) {
        holdTime = Millisecs();
        useClick(overBlock);
    }
    // Tested after the drop above, so the last block put in place wins in the same frame.
    if (checkIfWin()) WIN();
    return 0;
}

int TPuzzleExpress::__update_state_WIN() {
    if (!level) return 0;
    level->dAlpha = 0;
    // The lid waits until the level's opacity has come down to 0. coverP stays 0 until then, which
    // makes _drawChest show the chest closed.
    if (level->alpha == 0) {
        coverP = 0;
        globalSnd.playMySound("puzzles_end_level");
        setState("WIN-2");
    }
    return 0;
}

int TPuzzleExpress::__update_state_WIN2() {
    // At a delta of 1 the lid takes about 143 frames to fly off.
    stepUp(coverP, 0.007f * delta);
    if (coverP == 1) setState("WIN-3");
    return 0;
}

int TPuzzleExpress::__update_state_WIN3() {
    dObjA = 1;
    if (objA == 1) {
        if (gHooks.notice && level) gHooks.notice(level->PEObj);
        checkDialogs("END");
        wynik = "GET-NEXT-LEVEL";
        dFade = 1;
        // Leaving WIN-3 makes sure that the notice and the closing dialogs are asked for once and
        // not again during the fade-out.
        setState("WIN-4");
    }
    return 0;
}

int TPuzzleExpress::_updateObjAlpha() {
    easeToward(objA, dObjA, 0.02f, delta);
    return 0;
}

int TPuzzleExpress::_updateLevel() {
    if (level) level->update();
    return 0;
}

int TPuzzleExpress::_updateTime() {
    const int now = Millisecs();
    if (now > time) {
        // Adds one second to the level's time at most once in 1000 ms. It does not look at the
        // state, so the opening and closing animations count as well.
        time = now + 1000;
        if (level) ++level->time;
    }
    return 0;
}

int TPuzzleExpress::_updateHint() {
    const float f = std::clamp(float(Millisecs() - skipTime) / maxTimeSkip, 0.0f, 1.0f);
    const int w = skip ? ImageWidth(skip) : 0, h = skip ? ImageHeight(skip) : 0;
    // The bar must be fully charged before it lights up, and it does so in NORMAL play alone, so
    // the level cannot be skipped during an animation.
    const bool lit = f == 1 && state == "NORMAL" && mouse.inRect(kSkipZoneX, int((1 - f) * 40), w, h);
    dSkipA = lit ? 1.0f : 0.0f;
    // The glow fades out twice as fast as it comes, and both directions stop exactly at the
    // target.
    if (skipA < dSkipA)
        skipA = std::min(skipA + 0.05f * delta, dSkipA);
    else if (skipA > dSkipA)
        skipA = std::max(skipA - 0.1f * delta, dSkipA);
    return 0;
}

int TPuzzleExpress::checkIfWin() {
    if (!level) return 0;
    return level->complete() ? 1 : 0;
}

// Picks up the given block when the hand is empty and otherwise drops the held one, whatever block
// is passed.
int TPuzzleExpress::useClick(const std::shared_ptr<TBlock>& block) {
    if (!clickedBlock) {
        if (!block || !level) return 0;
        mouse.leftPressed = 0;
        // Frees the tiles the block was covering, so that it does not stand in its own way when it
        // is put back.
        level->cleanTileFromBlock(block.get());
        auto& list = level->blocks;
        list.erase(std::remove(list.begin(), list.end(), block), list.end());
        // At the end of the list the block comes last in the hover test, ahead of the others.
        list.push_back(block);
        hold(block);
        block->click(1);
    } else {
        // A copy, because the argument may be clickedBlock itself, which hold empties below.
        auto held = clickedBlock;
        held->click(0);
        checkBlockPut(held);
        hold(nullptr);
        mouse.leftPressed = 0;
    }
    return 0;
}

// A block that fits is counted as placed and makes a sound; one that does not is counted as put
// aside, and so is a drop without a level.
int TPuzzleExpress::checkBlockPut(const std::shared_ptr<TBlock>& block) {
    if (level && level->checkPut(block)) {
        ++statWlozone;
        globalSnd.playMySound("put");
    } else {
        ++statOdlozone;
    }
    return 0;
}

int TPuzzleExpress::rotate() {
    // A turn starts just when the previous one has arrived. Presses made while the block is still
    // turning are dropped, not saved up.
    if (!clickedBlock || clickedBlock->dir != clickedBlock->dDir) return 0;
    globalSnd.playMySound("rotate");
    clickedBlock->rotate();
    return 0;
}

int TPuzzleExpress::rotate2(int direction) {
    if (direction != 1 && direction != -1) return 0;
    if (!clickedBlock || clickedBlock->dir != clickedBlock->dDir) return 0;
    globalSnd.playMySound("rotate");
    // Direction 1 turns the same way as rotate, and -1 the opposite way.
    if (direction == 1)
        clickedBlock->rotate();
    else
        clickedBlock->rotate2();
    return 0;
}

// ---- drawing ----------------------------------------------------------------------------

int TPuzzleExpress::draw() {
    _drawBack();
    _drawGui();
    _drawChest();
    _drawPuzzles();
    _drawPoints();
    _drawSkip();
    if (peHooks().tutorialDraw) peHooks().tutorialDraw(*this);
    // The fade covers the game and the tutorial, and the cursor comes last so that it stays
    // visible above the veil.
    _drawFade();
    _drawMouse();
    return 0;
}

int TPuzzleExpress::_drawBack() {
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    if (level) level->_drawBack();
    return 0;
}

int TPuzzleExpress::_drawGui() {
    if (hiddenObject.panelGui) DrawImage(hiddenObject.panelGui, 0, 0);
    if (Gui) Gui->draw();
    const float a = fx::sinDeg(90 * lp);
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(a);
    SetScale(1, 1);
    SetRotation(0);
    if (listwa) DrawImage(listwa, listwaX, listwaY);
    // The title fades in with the rail, tilted by a degree; its gold stays current for the
    // closed chest.
    SetColor(typestyle::kGold.r, typestyle::kGold.g, typestyle::kGold.b);
    SetRotation(1);
    SetImageFont(titleFont);
    // Centred on x 512: a title 200 pixels wide starts at 412.
    DrawText(levelTitle, float(512 - TextWidth(levelTitle) / 2), 12);
    return 0;
}

int TPuzzleExpress::_drawChest() {
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1);
    if (!level) return 0;
    if (chest) DrawImage(chest, level->x, level->y);
    // The closed lid is drawn until it starts to move. After that the object goes between chest
    // and lid, so that it appears from under the lid as that flies away.
    if (coverP == 0) {
        if (chestCover) DrawImage(chestCover, level->x, level->y);
    } else {
        const float s = fx::sinDeg(90 * objA);
        const auto& o = level->PEObj;
        if (o && o->img) {
            // As objA goes to 1 the object gains 0.4 in scale and 15 degrees of turn on top of its
            // own values.
            SetScale(o->scale + 0.4f * s, o->scale + 0.4f * s);
            SetRotation(o->rot + 15 * s);
            SetColor(255, 255, 255);
            DrawImage(o->img, o->x, o->y);
        }
        _drawSpecChestCover();
    }
    SetAlpha(1);
    SetRotation(0);
    level->_drawField();
    return 0;
}

int TPuzzleExpress::_drawSpecChestCover() {
    if (!level) return 0;
    const float t = fx::sinDeg(90 * coverP);
    const float x0 = level->x, y0 = level->y;
    SetScale(1, 1);
    SetRotation(45 * t);
    // At t 0 this is the place of the closed lid, so the change from one drawing to the other does
    // not jump. With the chest at 250, 140, t 0.5 gives 562.5, 215, and t 1 gives 1500, 240, past
    // the right edge.
    if (chestCover) DrawImage(chestCover, x0 + t * t * (1500 - x0), y0 + 200 * t - 100 * t * t);
    SetRotation(0);
    return 0;
}

int TPuzzleExpress::_drawPuzzles() {
    if (level) level->_drawBlocks();
    SetColor(255, 255, 255);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    if (cheats && KeyDown('D') && level) level->_drawDebug();
    return 0;
}

int TPuzzleExpress::_drawPoints() {
    SetScale(1, 1);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    for (const auto& d : points) {
        if (d->w != 0)
            SetColor(255, 0, 0);
        else
            SetColor(255, 255, 0);
        // A square of 3 by 3 pixels with the point in its middle.
        DrawRect(float(d->x - 1), float(d->y - 1), 3, 3);
    }
    SetColor(255, 255, 255);
    if (cheats && KeyDown('D') && level) level->_drawDebug();
    return 0;
}

int TPuzzleExpress::_drawSkip() {
    const int now = Millisecs();
    const float k = now < skipTime ? 1.0f : std::min(float(now - skipTime) / maxTimeSkip, 1.0f);
    drawSkipBar(k, skipA);
    return 0;
}

// Draws the skip bar from what it is given, without reading the game's state. The font and caption
// come from puzzleExpress and the pictures from hiddenObject, so both must be set up for a
// complete bar.
void drawSkipBar(float charge, float glow) {
    SetImageFont(puzzleExpress.font);
    const TImage& bar = hiddenObject.pasek;
    SetAlpha(1);
    if (bar) {
        const float w = float(ImageWidth(bar)), h = float(ImageHeight(bar));
        // The filled part is cut from the picture, not squeezed: a charge of 0.25 on a bar 200
        // wide shows its left 50 pixels.
        if (charge > 0) DrawSubImageRect(bar, kBarX, kBarY, charge * w, h, 0, 0, charge * w, h);
        if (glow > 0) {
            SetAlpha(glow * 0.4f);
            // The glow adds the picture on top as light, at 0.4 opacity at most.
            SetBlend(LIGHTBLEND);
            DrawImage(bar, kBarX, kBarY);
        }
    }
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    // In the colour the steps before left: white's role colour.
    const std::string& caption = puzzleExpress.txtSkip;
    SetColor(typestyle::kBody.r, typestyle::kBody.g, typestyle::kBody.b);
    DrawText(caption, float(950 - TextWidth(caption) / 2), 9);
    SetColor(255, 255, 255);
    // The cover comes last, over the bar and the caption.
    if (hiddenObject.nakrycie) DrawImage(hiddenObject.nakrycie, kBarX, kBarY);
}

// ---- play log ---------------------------------------------------------------------------

void givePuzzleExpressLog(TPlayLog& log) {
    const auto& s = puzzleExpress;
    // Picks and removals are counted in pePlay(), placed and rejected blocks on the screen.
    // setLevel resets both sets, so the log must be filled before the next level is set.
    log.podniesienia = pePlay().statPicked;
    log.wlozenia = s.statWlozone;
    log.wyjecia = pePlay().statWyjete;
    log.wyrzucenia = s.statOdlozone;
    log.skipPuzzle = s.skipedPuzzle;
    log.time = s.level ? s.level->time : 0;
}
