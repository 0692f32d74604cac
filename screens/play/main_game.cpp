// The play screen's object, its resources and its loop: level start, fly-in, the states
// from "BEGIN" to "WIN" or "LOSE-END", the in-game menu and the level clock.
#include "screens/play/main_game.h"

#include <cmath>
#include <new>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "effects/effects.h"
#include "effects/flying_tile.h"
#include "effects/miecz.h"
#include "effects/plate.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "gui/core/gui.h"
#include "gui/data/qcmfile.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/widgets/button.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "screens/play/special_tip.h"

// Runs one level of the play screen, from taking the board to naming the next place. setup loads
// the resources and setLevel takes a board and resets the move state; mainLoop then prepares, runs
// frames until loopDone and returns wynik. Each frame updates, draws, flips and only then reads
// buttons and keys, while _updateState picks the step for the current state string. Leaving works
// through shared fields: a win, a loss or a menu choice stores the answer in wynik and sets dFade
// to 1, and the loop ends once fade is 1 as well. setLevel has to come before mainLoop for a board
// to be played.
TMainGame mainGame;

namespace {

// Key codes for _controlKeyBoard, which reads them only while cheats is on.
constexpr int kKey1 = '1', kKey2 = '2', kKey3 = '3', kKey4 = '4';
constexpr int kKeyF5 = 116;
constexpr int kKeyW = 'W';
constexpr int kKeyM = 'M';

// The first tile of the fly-in gets delay 500 and each later one 5 more, so on a 10 by 10 board
// the last of 100 tiles gets 500 + 99 * 5 = 995.
constexpr int kTileFlyDelay = 500;
constexpr int kTileFlyStep = 5;

}  // namespace

// The TDim objects exist from construction on because _drawHints dereferences animDim without a
// null check; _setupDims later replaces them with the real places.
TMainGame::TMainGame() {
    id = "MAIN-GAME";
    for (auto& d : animDim) d = std::make_shared<TDim>();
    for (auto& d : chestDim) d = std::make_shared<TDim>();
}

TMainGame::~TMainGame() = default;

TProfile& TMainGame::prof() {
    if (profileManager.profile) return *profileManager.profile;
    if (!standInProfile_) standInProfile_ = std::make_shared<TProfile>();
    return *standInProfile_;
}

std::shared_ptr<TButton> TMainGame::bonusButton(int n) {
    if (!Gui) return nullptr;
    return Gui->getItemAs<TButton>("bonus" + std::to_string(n));
}

// An index outside numFont gives a null font instead of a read past the array.
TImageFont TMainGame::numberFont(int i) {
    if (i < 0 || i >= int(numFont.size())) return nullptr;
    return numFont[size_t(i)];
}

// ---- set-up -------------------------------------------------------------------------------

int TMainGame::setup() {
    _setupTxt();
    _setupGUI();
    _setupTools();
    _setupDims();
    _setupFonts();
    return 0;
}

int TMainGame::_setupTxt() {
    auto txt = loadTxtFile(bDir + "txt/#LANG#/mainGame.txt");
    txtDim = readTxtData(txt, 1);
    txtX = readTxtData(txt, 2);
    txtHints = readTxtData(txt, 5);
    txtMist = readTxtData(txt, 6);
    return 0;
}

int TMainGame::_setupGUI() {
    Gui = loadGui(bDir + "gfx/gui/mainGame/game.gui");
    const std::string dir = bDir + "gfx/gui/mainGame/";
    panel = LoadImage(dir + "gui.png");
    chest[0] = LoadAnimImage(dir + "chest-back.png", 200, 205, 0, 7);
    chest[1] = LoadAnimImage(dir + "chest-front.png", 200, 205, 0, 7);
    klepsydra = LoadImage(dir + "klepsydra.png");
    chestCover = LoadImage(dir + "chest-cover.png");
    // Pictures given MidHandleImage are placed by their centre; the others, such as panel and
    // klepsydra, by their top-left corner. Changing a handle therefore moves the picture on
    // screen.
    worek = LoadImage(dir + "worek.png", FILTEREDIMAGE | MIPMAPPEDIMAGE);
    MidHandleImage(worek);
    hintAnim = LoadAnimImage(dir + "hint-anim.png", 80, 54, 0, 8);
    MidHandleImage(hintAnim);
    // The handle lies 2 pixels beyond the centre, which shifts the picture 2 pixels up and left: a
    // 60 by 40 picture gets the handle (32, 22).
    shellOver = LoadImage(dir + "shell-over.png");
    if (shellOver)
        SetImageHandle(shellOver, float(ImageWidth(shellOver) / 2 + 2), float(ImageHeight(shellOver) / 2 + 2));
    for (int i = 0; i < 7; ++i) {
        chestFallImg[size_t(i)] = LoadImage(bDir + "gfx/particles/chest/part-" + std::to_string(i + 1) + ".png");
        MidHandleImage(chestFallImg[size_t(i)]);
    }
    TSpecialTip::setup();
    gwiazda = LoadImage(dir + "gwiazda.png");
    MidHandleImage(gwiazda);
    for (int i = 0; i < 5; ++i) {
        gridImg[size_t(i)] = LoadImage(dir + "grid-" + std::to_string(i) + ".png");
        MidHandleImage(gridImg[size_t(i)]);
    }
    return 0;
}

int TMainGame::_setupTools() {
    const std::string dir = bDir + "gfx/gui/mainGame/";
    // The order is an index that _drawPanel relies on: 0 is hover, 1 the selected tool, 2 the tool
    // at rest.
    const char* states[3] = {"over", "click", "normal"};
    for (int i = 0; i < 3; ++i) {
        rekaImg[size_t(i)] = LoadImage(dir + "reka-" + states[i] + ".png");
        hakImg[size_t(i)] = LoadImage(dir + "hak-" + states[i] + ".png");
        MidHandleImage(rekaImg[size_t(i)]);
        MidHandleImage(hakImg[size_t(i)]);
    }
    worekPoint = LoadImage(dir + "punkt.png");
    MidHandleImage(worekPoint);
    auto data = loadQCMFile(bDir + "data/powerUps.dat");
    for (int n = 1; n <= 6; ++n) {
        const float t = data->getFloat("powerUps::powerUp" + std::to_string(n) + "::time", 0);
        // Out-of-range numbers from the file are kept inside an int rather than overflowing.
        const double clamped = std::fmax(-2.0e9, std::fmin(2.0e9, double(t)));
        // The finite test looks at t, not at clamped: fmin and fmax drop a NaN, so without the
        // test a NaN would turn into 2000000000 instead of 0.
        maxCzasPowerUpow[size_t(n - 1)] = std::isfinite(t) ? int32_t(clamped) : 0;
    }
    return 0;
}

int TMainGame::_setupDims() {
    static const int hints[4][2] = {{840, 650}, {935, 650}, {840, 700}, {935, 700}};
    static const int stones[8][2] = {{880, 394}, {915, 434}, {919, 470}, {887, 518},
                                     {811, 510}, {825, 462}, {945, 487}, {877, 458}};
    for (int i = 0; i < 4; ++i) animDim[size_t(i)] = createSimpleDim(hints[i][0], hints[i][1]);
    for (int i = 0; i < 8; ++i) chestDim[size_t(i)] = createSimpleDim(stones[i][0], stones[i][1]);
    return 0;
}

int TMainGame::_setupFonts() {
    const std::string berry = bDir + "gfx/fonts/berry.ttf";
    const std::string font = bDir + "gfx/fonts/font.ttf";
    timeFont = myLoadImageFont(berry, 30);
    dimFont = myLoadImageFont(font, 26);
    scoreFont = myLoadImageFont(berry, 26);
    levelFont = myLoadImageFont(berry, 20);
    // The index is the board's size class, the same one that selects gridImg, and the digits
    // shrink as it rises.
    static const int numSizes[5] = {26, 22, 18, 16, 14};
    for (int i = 0; i < 5; ++i) numFont[size_t(i)] = myLoadImageFont(font, numSizes[i]);
    hintFont = myLoadImageFont(berry, 16);
    mistFont = myLoadImageFont(berry, 16);
    mnoznikFont = myLoadImageFont(berry, 16);
    return 0;
}

// ---- taking a level -------------------------------------------------------------------------

int TMainGame::setLevel(const std::shared_ptr<TLevel>& lvl) {
    // The tile pointers cleared below are raw and point into the outgoing board. Replacing
    // levelPtr may release that board, so they must be null before a frame can read them. A null
    // lvl is accepted and leaves the screen without a board.
    levelPtr = lvl;
    // The board's layout and the flying stones of the previous level go with it.
    overTile_ = clickedTile = toDraw = startTile_ = nullptr;
    lastHoldedTile = firstHoldedTile = nullptr;
    tilesyHolded.clear();
    clearFlyingTiles();
    if (levelPtr) {
        // Without a hook or a url the level gets no new picture here, and _drawBack fills the
        // screen with a plain colour when there is none.
        const std::string url = playHooks().backgroundUrl ? playHooks().backgroundUrl(prof().numerStageu) : "";
        if (!url.empty()) {
            levelPtr->background = LoadImage(bDir + url);
            levelPtr->getBackEffectsByBackground(files::stripExt(files::stripDir(url)));
        }
        levelPtr->setProperPosition();
    }
    if (prof().numerLevelu == 3 && prof().numerStageu == 1 && playHooks().storyMapsSetup)
        playHooks().storyMapsSetup();
    // With the tutorial switched off no tip will ever turn its cells on.
    if (levelPtr && levelPtr->tutorialLevel && (prof().tutorialOn == 0 || noTutorial)) levelPtr->freeFromTutorial();
    // These counters cover a single level, so they restart with each board.
    useCzaszkaN = useMedalionN = useOkoN = useMapaN = useMieczN = useHintsN = 0;
    allLivingsN = useLivingsN = 0;
    levelData = prof().getMyLevelData();
    // The value -1 means that no win has been recorded yet; WIN fills both in.
    recordedScore = recordedTime = -1;
    setState("BEGIN");
    return 0;
}

int TMainGame::setState(const std::string& name) {
    // The state is compared with upper-case literals here and in the drawing code, so it is stored
    // in upper case whatever the caller passes.
    state = str::upper(name);
    // Scripted runs wait for the board to take moves ("play NORMAL").
    HarnessMark("play " + state);
    return 0;
}

// ---- the loop -------------------------------------------------------------------------------

std::string TMainGame::mainLoop() {
    // Resuming here and pausing after finish keeps the two calls paired around the loop;
    // PauseMyGame and ResumeMyGame do the same for interruptions in between.
    prof().ResumePowerUps();
    prepare();
    while (frame()) {
    }
    finish();
    prof().pausePowerUps();
    return wynik;
}

// Both values are needed: a level starts with fade at 1 and dFade at 0, and testing fade alone
// would end the loop on its first frame. The _exit flag ends it without waiting for the fade.
bool TMainGame::loopDone() const { return (fade == 1.0f && dFade == 1.0f) || _exit != 0; }

// Buttons and keys are handled after the flip, so what they change is first seen in the next
// frame, unless it ends the loop.
bool TMainGame::frame() {
    Cls();
    update();
    draw();
    myFlip(1, this);
    _controlGUI();
    _controlKeyBoard();
    return !loopDone();
}

int TMainGame::prepare() {
    // Before the level's pictures are drawn: each new shading's compile brought the
    // compiler's code back beside them, the board's and the win's highest moments.
    CompileShadingsAhead(Shadings::Play);
    _prepareSelf();
    _prepareHints();
    _prepareChest();
    _prepareFlyingTiles();
    // delta scales movement per frame, as in _updateGridAlpha, so it is brought up to date after
    // the preparation and before the first frame uses it.
    for (int i = 0; i < 100; ++i) deltaUpdate();
    servicesLink().playMySound("begin");
    return 0;
}

int TMainGame::_prepareSelf() {
    prof().checkPowerUpUnlocked();
    _preparePowerUpStan(1);
    // The screen starts fully covered and fades towards 0; _update_state_BEGIN waits for that 0
    // before it goes on.
    fade = 1;
    dFade = 0;
    gridA = dGridA = 0;
    _exit = 0;
    hand_ = 0;
    // The answer of the previous run must go, or it could be returned again by this one.
    wynik.clear();
    // Effects of the previous level must not carry into this one.
    clearLevelEffects();
    miecz.reset();
    specialTip.reset();
    fx::clear(listaOdpadow);
    fx::clear(captionsList);
    if (levelPtr) {
        // The clue numbers stay hidden during the fly-in; _update_state_BEGIN_FLY shows them when
        // the last tile has landed.
        levelPtr->setNumbersAlpha(0);
        levelPtr->hideNumbers();
    }
    overTile_ = clickedTile = startTile_ = toDraw = nullptr;
    tilesyHolded.clear();
    holding.clear();
    if (levelPtr) levelPtr->playMusic();
    mouse.clear();
    // The skip button is on only for a tutorial level, and the check below turns it off again when
    // the tutorial is disabled in the profile or by noTutorial.
    if (auto skip = Gui ? Gui->getItem("skip") : nullptr) {
        const int on = (levelPtr && levelPtr->tutorialLevel) ? 1 : 0;
        skip->setState(on, on);
        if (prof().tutorialOn == 0 || noTutorial) skip->setState(0, 0);
    }
    return 0;
}

int TMainGame::_prepareFlyingTiles() {
    clearFlyingTiles();
    return _prepareBegin_2();
}

// Queues the tiles row by row, each starting 800 below its own place, which is under the 768-high
// screen for a tile at y 0 or lower down. Cells without a tile or a dim are skipped and use up no
// delay.
int TMainGame::_prepareBegin_2() {
    if (!levelPtr) return 0;
    int delay = kTileFlyDelay;
    for (int r = 0; r < levelPtr->rows; ++r)
        for (int c = 0; c < levelPtr->cols; ++c) {
            auto t = levelPtr->tileAt(r, c);
            if (!t || !t->dim) continue;
            auto f = createFlyingTile(t);
            flyingTiles.push_back(f);
            f->startFrom(t->x(), t->y() + 800, delay);
            f->rotate = 0;
            f->perSpeed = 0.02f;
            delay += kTileFlyStep;
        }
    return 0;
}

// The member hides the free function of the same name, so the leading :: is required; without it
// the method would call itself without end.
int TMainGame::_updateFlyingTiles() {
    ::_updateFlyingTiles();
    return 0;
}

int TMainGame::update() {
    _updateSystem(0);
    // Tutorial steps wait until the screen is fully faded in and stop as soon as it begins to fade
    // out.
    if (fade == 0.0f && playHooks().tutorialUpdate)
        playHooks().tutorialUpdate(*this, levelPtr && levelPtr->tutorialLevel);
    // The state step runs before _updateFade, so it judges the fade value left by the previous
    // frame.
    _updateState();
    _updateFlyingTresures();
    _updateFlyingHints();
    _updateEmitters();
    _updateParticles();
    _updateEfekty();
    _updateTime();
    _updateFade();
    _updateHints();
    _updateGUI();
    _updateMiecz();
    _updateKamienie();
    _updateWorek();
    _updateOdpady();
    _updateLivings();
    _updateLevelPassive();
    _updateHandPick();
    _updatePowerUpStan();
    _updateBack();
    _updateSpecialTip();
    _updatePogoda();
    _updateGridAlpha();
    _updatePlates();
    _updateFlyingBonus();
    _updateCaptions();
    return 0;
}

// At most one step runs per call, so a state set inside a step is acted on in the next frame. A
// name without a branch, such as "LOSE-END", does nothing while the fade finishes.
int TMainGame::_updateState() {
    if (state == "BEGIN") return _update_state_BEGIN();
    if (state == "BEGIN-FLY") return _update_state_BEGIN_FLY();
    if (state == "NORMAL") return _update_state_NORMAL();
    if (state == "WIN-1") return _update_state_WIN_1();
    if (state == "WIN") return _update_state_WIN();
    if (state == "LOSE") return _update_state_LOSE();
    return 0;
}

int TMainGame::_update_state_BEGIN() {
    if (fade == 0.0f) {
        checkDialogs("BEGIN");
        setState("BEGIN-FLY");
    }
    return 0;
}

int TMainGame::_update_state_BEGIN_FLY() {
    _updateFlyingTiles();
    // With no flying tiles, for example without a level, the count is 0 at once and play starts on
    // the first pass.
    if (fx::live(flyingTiles) == 0) {
        setState("NORMAL");
        if (levelPtr) levelPtr->showNumbers();
        // Only the target is set; _updateGridAlpha brings the grid in gradually.
        dGridA = 1;
    }
    return 0;
}

int TMainGame::_update_state_NORMAL() {
    _updateHand();
    if (!levelPtr) return 0;
    levelPtr->updateTiles();
    overTile_ = levelPtr->updateOver();
    const bool held = mouse.leftHolded || mouse.rightHolded;
    if (held) {
        // The first cell met while a button is down is kept until release, even if the mouse moves
        // on. A press begun off the board therefore takes the first cell it reaches.
        if (!clickedTile && overTile_) clickedTile = overTile_;
    } else {
        clickedTile = nullptr;
    }
    _updateTilesPlay();
    // toDraw lives only as long as a button is down; _drawHoldedTiles prints the line's numbers
    // only while it is set.
    if (!mouse.leftPressed && !mouse.rightPressed && !mouse.leftHolded && !mouse.rightHolded)
        toDraw = nullptr;
    // WIN changes the state to "WIN-1", so this step no longer runs and the win is recorded once
    // although levelCompleted stays set.
    if (levelPtr->levelCompleted) WIN();
    return 0;
}

int TMainGame::_update_state_WIN_1() {
    if (levelPtr) levelPtr->updateTiles();
    // Every caption, the level-completed one included, ends by itself.
    if (fx::live(captionsList) != 0) return 0;
    // A choice made in the in-game menu meanwhile skips the closing dialogue only: the win
    // screen still comes and the voyage goes on.
    if (dFade == 0.0f) checkDialogs("END");
    // The state changes before the overlay opens, because _drawLevel leaves out the tiles in "WIN"
    // and an overlay that draws this screen would otherwise show them.
    setState("WIN");
    std::string result;
    if (playHooks().winScreen) result = playHooks().winScreen(*this);
    // Setting both at once meets loopDone in this same frame, with no fade-out. The next line also
    // replaces an answer chosen in the menu meanwhile.
    fade = dFade = 1;
    wynik = "GET-NEXT-LEVEL";
    if (result == "EXIT_FULL") _exit = 1;
    return 0;
}

int TMainGame::_update_state_LOSE() {
    // After "MAIN-MENU" or "MAPA" the state is still "LOSE" while the screen fades, and this check
    // keeps the lose screen from opening again.
    if (dFade == 1.0f) return 0;
    if (!levelPtr) return 0;
    // The lose screen waits until the treasures and the chest pieces set off by LOSE have finished
    // falling.
    if (fx::live(levelPtr->flyingTresures) != 0 || fx::live(listaOdpadow) != 0) return 0;
    const std::string result = playHooks().loseScreen ? playHooks().loseScreen(*this) : "RESTART";
    if (result == "RESTART") {
        wynik = "RESTART-LEVEL";
        setState("LOSE-END");
        dFade = 1;
    } else if (result == "MAIN-MENU") {
        wynik = "MAIN-MENU";
        dFade = 1;
        if (playHooks().log) playHooks().log(-1);
    } else if (result == "MAPA") {
        wynik = "MAPA";
        if (playHooks().mapClearNewStage) playHooks().mapClearNewStage();
        dFade = 1;
        if (playHooks().log) playHooks().log(-1);
    }
    return 0;
}

// Adds a second when the clock passes gameTime, then sets the next mark 1000 ms ahead: a tick at
// 5000 makes 6000 the mark, and 6001 is the first time that counts again. A long gap between calls
// adds one second, not the whole gap, so time spent in an overlay is not charged.
int TMainGame::_updateTime() {
    const int32_t now = Millisecs();
    if (now > gameTime) {
        gameTime = now + 1000;
        if (levelPtr) levelPtr->czas += 1;
    }
    return 0;
}

int TMainGame::_updateLevelPassive() {
    if (levelPtr) levelPtr->updateNumbers();
    return 0;
}

int TMainGame::WIN() {
    toDraw = nullptr;
    if (levelPtr) {
        // Before the closing scene, tiles whose td id is 0 and that are still covered are broken,
        // so the finished board has none left.
        for (int r = 0; r < levelPtr->rows; ++r)
            for (int c = 0; c < levelPtr->cols; ++c) {
                TTile* t = levelPtr->at(r, c);
                if (t && t->td && t->td->id == 0 && !t->isUncovered()) t->rozbij(0);
            }
    }
    overTile_ = nullptr;
    tilesyHolded.clear();
    startTile_ = nullptr;
    holding.clear();
    setHand(0);
    // The caption has to be made here, since _update_state_WIN_1 waits for the captions to end
    // before it opens the win screen.
    createLevelCompletedCaption();
    dGridA = 0;
    setState("WIN-1");
    if (playHooks().log) playHooks().log(1);
    recordedScore = levelPtr ? levelPtr->score : 0;
    recordedTime = levelPtr ? levelPtr->czas : 0;
    // The multiplier is stored as a whole number with its fraction cut off: 3.75 is recorded as 3.
    prof().updateLevelData(prof().numerLevelu, 1, recordedScore, recordedTime, prof().mistakes,
                           int32_t(mnoznik));
    return 0;
}

// Breaks the chest into seven pieces that fall out of the screen, drops the treasures and clears
// the move in progress. The first piece starts at (909, 352) and ends at (709, 1052), which is
// below the 768-high screen.
int TMainGame::LOSE() {
    static const int offs[7][2] = {{109, 52}, {158, 65}, {59, 104}, {123, 117}, {42, 153}, {88, 169}, {147, 151}};
    static const int sideways[7] = {-200, 100, -100, 100, -100, 100, -100};
    toDraw = nullptr;
    for (int i = 0; i < 7; ++i) {
        const float sx = float(800 + offs[i][0]), sy = float(300 + offs[i][1]);
        const float ex = sx + float(sideways[i]), ey = sy + 700;
        createOdpad2(chestFallImg[size_t(i)], sx, sy, ex, ey, ex, sy);
    }
    // From this state on the chest itself is no longer drawn, so the falling pieces take its
    // place.
    setState("LOSE");
    setHand(0);
    overTile_ = nullptr;
    tilesyHolded.clear();
    startTile_ = nullptr;
    holding.clear();
    sendTresuresDown();
    if (playHooks().log) playHooks().log(0);
    return 0;
}

int TMainGame::_controlGUI() {
    if (!Gui) return 0;
    // Bubbles answer a click on the play area of stage 2 only if it hit neither a widget nor a
    // cell, so they never accompany a move or a button.
    if (Gui->_clicked.empty() && !overTile_ && prof().numerStageu == 2 && mouse.inRect(36, 43, 716, 665))
        mouseBubbles();
    // Button names run one behind the numbers useBonus takes: "bonus1" calls useBonus(2) and
    // "bonus5" calls useBonus(6).
    for (int n = 1; n <= 5; ++n)
        if (Gui->clickedItem("bonus" + std::to_string(n))) useBonus(n + 1);
    if (Gui->clickedItem("skip")) goSkipTutorial();
    if (Gui->clickedItem("menu")) goMenu();
    return 0;
}

int TMainGame::_controlKeyBoard() {
    if (!cheats) return 0;
    TProfile& p = prof();
    if (KeyHit(kKey1)) p.czas[0] = 0;
    if (KeyHit(kKey2)) p.czas[1] = 0;
    if (KeyHit(kKey3)) p.czas[2] = 0;
    if (KeyHit(kKey4)) p.czas[3] = 0;
    if (KeyHit(kKeyF5)) p.czas[4] = 0;
    if (KeyHit(kKeyW)) WIN();
    if (KeyHit(kKeyM)) mnoznik += 1.0f;
    return 0;
}

// Acts on the menu's answer by starting the fade; an empty or unknown answer changes nothing and
// play goes on. Only "MAPA" also calls levelBack, and a restart writes no log record.
int TMainGame::goMenu() {
    const std::string result = playHooks().menu ? playHooks().menu(*this) : "";
    if (result == "MAIN-MENU") {
        wynik = "MAIN-MENU";
        dFade = 1;
        if (playHooks().log) playHooks().log(-1);
    } else if (result == "RESTART") {
        wynik = "RESTART-LEVEL";
        dFade = 1;
    } else if (result == "MAPA") {
        wynik = "MAPA";
        dFade = 1;
        if (playHooks().log) playHooks().log(-2);
        prof().levelBack();
    }
    return 0;
}

// The choice is stored in the profile, so setLevel also frees later tutorial levels at once. The
// current board has to be freed here because setLevel has already run for it.
int TMainGame::goSkipTutorial() {
    prof().tutorialOn = 0;
    if (levelPtr) levelPtr->freeFromTutorial();
    if (playHooks().tutorialDropTip) playHooks().tutorialDropTip();
    if (auto skip = Gui ? Gui->getItem("skip") : nullptr) skip->setState(0, 0);
    return 0;
}

int TMainGame::finish() {
    if (playHooks().saveGameData) playHooks().saveGameData();
    allTresuresCollected();
    fx::clear(particlesList);
    if (playHooks().tutorialDropTip) playHooks().tutorialDropTip();
    // Nothing of this level may still be under way when the next one starts.
    clearLevelEffects();
    miecz.reset();
    specialTip.reset();
    fx::clear(captionsList);
    clearFlyingTiles();
    fx::clear(platesList);
    return 0;
}

int TMainGame::PauseMyGame() {
    prof().pausePowerUps();
    return 0;
}

int TMainGame::ResumeMyGame() {
    prof().ResumePowerUps();
    return 0;
}
