/*
 * Lets the player choose a level of one map stage, on a panel drawn over the map. prepare() builds
 * the grid from the profile's levels, then mainLoop() repeats update, draw, flip and button
 * handling until the panel has faded out or the closing fade is complete. Choosing a tile or
 * pressing play starts that fade with wynik at "PLAY"; going back leaves wynik empty. A tile's
 * index in listaLeveli gives its place, and the level before it helps decide whether it is open,
 * so hit testing and drawing must walk the list alike.
 */
#include "screens/stage/stage_screen.h"

#include <algorithm>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "app/profile/profile_manager.h"
#include "gui/core/gui.h"
#include "gui/data/txtfile.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/fontcache.h"
#include "gui/frame/mouse.h"
#include "gui/globals.h"
#include "gui/text/type_style.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/map/mapa.h"

TStageScreen stageScreen;

void resetStageScreen() {
    stageScreen.~TStageScreen();
    new (&stageScreen) TStageScreen();
}

TProfile* TStageScreen::profile() const { return profileManager.profile.get(); }

// Tiles fill a row before the next one starts: the remainder is the column, the quotient the row.
// Tile k = kColumns therefore sits at startX, one stepY down.
float TStageScreen::cellX(int k) const { return startX + float(k % kColumns) * stepX; }
float TStageScreen::cellY(int k) const { return startY + float(k / kColumns) * stepY; }

// x and y are the icon's centre, matching the middle handle set in setup(). A 101 by 60 icon at
// (300, 200) has its corner at (250, 170), since the halves are integer divisions.
bool TStageScreen::inIcon(const TImage& icon, float x, float y) {
    if (!icon) return false;
    const int w = ImageWidth(icon), h = ImageHeight(icon);
    const int left = int(x - float(w / 2));
    const int top = int(y - float(h / 2));
    return mouse.inRect(left, top, w, h) != 0;
}

float TStageScreen::overA(const TLevelData& level) const {
    auto it = glow.find(&level);
    return it == glow.end() ? 0.0f : it->second.overA;
}

// ---- setup ---------------------------------------------------------------------------------

int TStageScreen::setup() {
    txtLevel = readTxtData(loadTxtFile(bDir + "txt/#LANG#/stageScreen.txt"), 1);
    Gui = loadGui(bDir + "gfx/gui/stageScreen/stageScreen.gui");
    // typeSlot() returns an index into this order, so a new type needs its icon and its name at
    // the same position in both lists.
    const char* icons[4] = {"level_zerkon.png", "level_express.png", "level_ho.png", "level_inLay.png"};
    for (size_t i = 0; i < levelTypeImg.size(); ++i) {
        levelTypeImg[i] = LoadImage(bDir + "gfx/gui/stageScreen/" + icons[i]);
        if (levelTypeImg[i]) MidHandleImage(levelTypeImg[i]);
    }
    panel = LoadImage(bDir + "gfx/gui/stageScreen/panel.png");
    font1 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 16);
    font2 = myLoadImageFont(bDir + "gfx/fonts/berry.ttf", 24);
    loaded = true;
    return 0;
}

// ---- rules ---------------------------------------------------------------------------------

namespace {

// The game types with an icon, in the order of levelTypeImg; -1 for any other.
int typeSlot(const std::string& gameType) {
    static constexpr const char* kTypes[] = {"MAIN-GAME", "PUZZLE-EXPRESS", "HIDDEN-OBJECT", "LAY-PUZZLE"};
    for (int i = 0; i < 4; ++i)
        if (gameType == kTypes[i]) return i;
    return -1;
}

}  // namespace

bool TStageScreen::knownType(const std::string& gameType) { return typeSlot(gameType) >= 0; }

TImage TStageScreen::getProperImg(const std::string& gameType) const {
    const int slot = typeSlot(gameType);
    return slot < 0 ? nullptr : levelTypeImg[size_t(slot)];
}

// Decides whether a tile is open. A record of its own is enough, won or not; failing that, the
// previous tile's record decides by its passed flag; with neither, only level number 1 opens. With
// level 1 passed and no other records, level 2 is open and level 3 is closed.
int TStageScreen::levelPlayableDraw(const TLevelData& level, const TLevelData* previous) const {
    const TProfile* p = profile();
    const int32_t stageId = stage ? stage->id : 0;
    if (p) {
        if (p->getProfLevelData2(level.numer, stageId)) return 1;
        if (previous)
            if (auto rec = p->getProfLevelData2(previous->numer, stageId)) return rec->passed != 0 ? 1 : 0;
    }
    return level.numer == 1 ? 1 : 0;
}

// Tells whether the level has been won, not whether it may be started; without a profile nothing
// counts as won.
int TStageScreen::levelPlayable(const TLevelData& level) const {
    const TProfile* p = profile();
    if (!p) return 0;
    auto rec = p->getProfLevelData2(level.numer, stage ? stage->id : 0);
    return rec && rec->passed != 0 ? 1 : 0;
}

// Once every level is won this falls back to the first, so the play button still has a level to
// start. Null means an empty list.
std::shared_ptr<TLevelData> TStageScreen::getFirstUnplayedLevel() const {
    for (const auto& l : listaLeveli)
        if (l && !levelPlayable(*l)) return l;
    return listaLeveli.empty() ? nullptr : listaLeveli.front();
}

// ---- choices -------------------------------------------------------------------------------

int TStageScreen::click(const std::shared_ptr<TLevelData>& level) {
    wybrany = level;
    goPlay();
    return 0;
}

int TStageScreen::goPlay() {
    dFade = 1;
    wynik = "PLAY";
    return 0;
}

int TStageScreen::goPlayNext() {
    auto next = getFirstUnplayedLevel();
    if (!next) return 0;  // an empty stage has nothing to start
    dFade = 1;
    wybrany = next;
    if (TProfile* p = profile()) {
        p->numerStageu = wybrany->stageN;
        p->numerLevelu = wybrany->numer;
    }
    wynik = "PLAY";
    return 0;
}

int TStageScreen::goBack() {
    // The state has to change as well: _updateState() writes dAlpha each frame, and under START it
    // would go back to 1.
    state = "HIDE";
    dAlpha = 0;
    wynik.clear();
    return 0;
}

// ---- per frame -----------------------------------------------------------------------------

int TStageScreen::_updateOver() {
    // Cleared before the early return, so a hidden panel keeps no hovered tile from an earlier
    // frame.
    overLevel = nullptr;
    if (alpha == 0) return 0;
    const TLevelData* previous = nullptr;
    int k = 0;
    for (const auto& l : listaLeveli) {
        const float x = cellX(k), y = cellY(k);
        Glow& g = glow[l.get()];
        if (levelPlayableDraw(*l, previous) && inIcon(getProperImg(l->gameType), x, y)) {
            overLevel = l;
            g.dOverA = 1;
        } else {
            g.dOverA = 0;
        }
        // Eased for hovered and other tiles alike, so one the cursor has left sinks toward 0 and
        // brightens from there if hovered again.
        easeToward(g.overA, g.dOverA, 0.05f, delta);
        previous = l.get();
        ++k;
    }
    if (overLevel && mouse.leftPressed) click(overLevel);
    return 0;
}

int TStageScreen::_updateState() {
    if (state == "START") dAlpha = 1;
    if (state == "HIDE") dAlpha = 0;
    return _updateBackground();
}

int TStageScreen::_updateBackground() { return mapa.updateFromOtherScreen(); }

int TStageScreen::update() {
    _updateSystem(0);
    _updateFade();
    _updateAlpha();
    _updateGui();
    _updateOver();
    _updateState();
    return 0;
}

int TStageScreen::_drawBack() {
    mapa.draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetRotation(0);
    return 0;
}

int TStageScreen::_drawPapirus() {
    SetAlpha(alpha);
    if (panel) DrawImage(panel, 0, 0);
    return 0;
}

int TStageScreen::_drawLevel(const TLevelData& level, const TLevelData* previous, float x, float y) {
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    const bool playable = levelPlayableDraw(level, previous) != 0;
    if (!playable) {
        // A closed tile's label and icon get half the panel's alpha: 0.4 while the panel is at
        // 0.8.
        SetAlpha(0.5f * alpha);
        SetScale(1, 1);
        SetBlend(ALPHABLEND);
    }
    // Body on parchment: the label in ink under the icon.
    const TRGB& ink = typestyle::kInkText;
    SetColor(ink.r, ink.g, ink.b);
    SetImageFont(font1);
    const std::string label = txtLevel + " - " + std::to_string(level.numer);
    DrawText(label, x - float(TextWidth(label) / 2), y + 30);
    SetColor(255, 255, 255);
    TImage icon = getProperImg(level.gameType);
    if (icon) DrawImage(icon, x, y);
    if (icon && playable && overLevel.get() == &level) {
        // The hovered icon is drawn a second time as light. With the panel at 1 and overA at 0.5,
        // this pass has alpha 0.15.
        SetBlend(LIGHTBLEND);
        SetAlpha(0.3f * alpha * overA(level));
        DrawImage(icon, x, y);
    }
    // Nothing else marks a cell: a won level looks as one not won yet.
    SetBlend(ALPHABLEND);
    return 0;
}

int TStageScreen::_drawLevels() {
    const TLevelData* previous = nullptr;
    int k = 0;
    for (const auto& l : listaLeveli) {
        _drawLevel(*l, previous, cellX(k), cellY(k));
        previous = l.get();
        ++k;
    }
    return 0;
}

int TStageScreen::_drawInfo() {
    if (!stage) return 0;
    SetColor(typestyle::kInkText.r, typestyle::kInkText.g, typestyle::kInkText.b);
    SetImageFont(font2);
    SetAlpha(alpha);
    DrawText(stage->title, float(512 - TextWidth(stage->title) / 2), 90);
    return 0;
}

int TStageScreen::draw() {
    _drawBack();
    _drawPapirus();
    _drawLevels();
    _drawInfo();
    // _drawInfo() leaves the ink colour set, so white is put back before the widgets.
    SetColor(255, 255, 255);
    _drawGui();
    _drawFade();
    _drawMouse();
    return 0;
}

// ---- the visit -----------------------------------------------------------------------------

int TStageScreen::prepare(TMapStage& s) {
    if (!loaded) setup();
    // Only the address is kept, so the stage must outlive the visit.
    stage = &s;
    alpha = dAlpha = fade = dFade = 0;
    state = "START";
    wynik.clear();
    overLevel = nullptr;
    // The map is keyed by level address; a stale entry could lend its glow to a new level at the
    // same address.
    glow.clear();
    listaLeveli.clear();
    if (TProfile* p = profile())
        // An entry of a game type without an icon can be neither shown nor clicked: leave
        // it out of the grid.
        for (const auto& l : p->getLeveleForStage(s.id))
            if (l && knownType(l->gameType)) listaLeveli.push_back(l);
    // The play button follows the first tile: an empty grid or a closed first level gives it state
    // 0.
    const bool canPlay = !listaLeveli.empty() && levelPlayableDraw(*listaLeveli.front(), nullptr) != 0;
    if (Gui)
        if (auto play = Gui->getItem("play")) play->setState(canPlay ? 1 : 0, canPlay ? 1 : 0);
    // Drops input left over from before the visit, so an old click or key press does not choose a
    // level or leave at once.
    FlushMouse();
    FlushKeys();
    mouse.clear();
    return 0;
}

int TStageScreen::_controlGUI() {
    // Buttons answer only on a fully shown panel.
    if (alpha != 1) return 0;
    const bool back = Gui && Gui->clickedItem("back");
    if (back || KeyHit(KEY_ESCAPE)) goBack();
    if (Gui && Gui->clickedItem("play")) goPlayNext();
    return 0;
}

std::string TStageScreen::mainLoop(TMapStage& s) {
    prepare(s);
    while (true) {
        Cls();
        update();
        draw();
        myFlip(1, this);
        _controlGUI();
        // Both values are 0 when a visit starts. The test must stay after update(), where START
        // has already raised dAlpha to 1, or the loop would end on its first pass.
        if (alpha == 0 && dAlpha == 0) break;
        if (fade == 1 && dFade == 1) break;
    }
    return wynik;
}
