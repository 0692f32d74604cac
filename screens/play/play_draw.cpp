// The play screen's picture: background, board, held line, the panel with score, time,
// hints, chest and bag, and the effects over it.
#include <algorithm>
#include <cmath>

#include "app/app_globals.h"
#include "app/profile/profile.h"
#include "effects/captions.h"
#include "effects/flying_bonus.h"
#include "effects/flying_tile.h"
#include "effects/flying_tresure.h"
#include "effects/kamien.h"
#include "effects/living.h"
#include "effects/odpad.h"
#include "effects/particles.h"
#include "effects/plate.h"
#include "effects/pogoda.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "gui/core/gui.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/text/draw.h"
#include "gui/text/split.h"
#include "gui/text/type_style.h"
#include "gui/widgets/button.h"
#include "platform/system.h"
#include "screens/play/main_game.h"

namespace {

// Paints one frame of the play screen from back to front, reading the level, the state string, the
// selected hand and the profile's counters. The order of calls in draw is the layering, so moving
// a call changes what covers what. The steps share the global drawing state (colour, alpha, scale,
// rotation, blend and font); each sets what it depends on, and many end with white() for the next.
// The two small updates at the end move the background and the grid's opacity and are called from
// the frame's update, not from draw.
constexpr int kGoldR = 247, kGoldG = 222, kGoldB = 113;

// Resets colour and alpha only; scale, rotation and blend stay as the previous step left them.
void white(float a = 1) {
    SetColor(255, 255, 255);
    SetAlpha(a);
}

// Outlines and shadows of text: ink, never black.
void ink() { SetColor(typestyle::kInk.r, typestyle::kInk.g, typestyle::kInk.b); }

void gold(float a = 1) {
    SetColor(kGoldR, kGoldG, kGoldB);
    SetAlpha(a);
}

// Whether the cell's own drawing this frame is its cover, whole and opaque over the grid
// square: then the square under it need not be drawn (the cell draws as drawHiden does).
bool coverHidesGrid(const TTile& t, const TImage& grid) {
    // In these cases the cell does not show its plain cover, so the square beneath may be seen and
    // must be drawn.
    if (t._flyingTile || t.odkryty == 1 || t.broken == 1 || t.state == tilestate::ROZBITY || !t.tdHide)
        return false;
    // A cover that is scaled, turned or partly transparent lets the square show at its edges or
    // through it.
    if (t.scale != 1 || t.rotation != 0 || t.alpha < 1) return false;
    const TImage& cover = t.tdHide->hideImg[size_t(clampSizeClass(t.sizeClass()))];
    // A negative animTime counts as frame 0 and a fraction is cut off, so 3.7 tests frame 3.
    return ImageCovers(cover, t.animTime > 0 ? int(t.animTime) : 0, grid, 0);
}

// Top-left corner of a text centred on (x, y), halves truncated toward zero.
void centredCorner(const std::string& text, float x, float y, float& tx, float& ty) {
    // The size is measured in the current font, so callers must set the font first. A text 45 wide
    // is moved left by 22.
    tx = x - float(TextWidth(text) / 2);
    ty = y - float(TextHeight(text) / 2);
}

}  // namespace

// The treasures are drawn between the chest's back and front walls, which makes them drop into it.
// The fade lies over the game and the mouse over the fade, so the pointer stays visible on a dark
// screen.
int TMainGame::draw() {
    _drawBack();
    _drawPogoda();
    _drawFlyingTiles();
    _drawLevel();
    _drawLivings();
    _drawHoldedTiles();
    _drawPanel();
    _drawScore();
    _drawTime();
    _drawHints();
    _drawChestBack();
    _drawFlyingTresures();
    // These particles are moved here, right before they are drawn, and not in update, so they
    // advance once for each draw.
    _updateParticles(&particleSkarbu);
    _drawParticles(&particleSkarbu);
    _drawChestFront();
    SetBlend(ALPHABLEND);
    _drawGui();
    _drawWorek();
    _drawCover();
    _drawOdpady();
    _drawMiecz();
    _drawParticles();
    _drawLivings2();
    _drawPlates();
    _drawKamienie();
    _drawFlyingBonus();
    _drawCaptions();
    if (playHooks().tutorialDraw) playHooks().tutorialDraw(*this);
    _drawSpecialTip();
    _drawFade();
    _drawMouse();
    return 0;
}

int TMainGame::_drawBack() {
    SetRotation(0);
    SetBlend(ALPHABLEND);
    if (levelPtr && levelPtr->background) {
        levelPtr->drawBack();
        return 0;
    }
    // A stage without its picture: a plain sea, so the board stays readable.
    SetColor(28, 74, 110);
    SetAlpha(1);
    SetScale(1, 1);
    DrawRect(0, 0, 1024, 768);
    white();
    // The level's own background drawing still runs over the plain fill, so it is not lost when
    // the picture is missing.
    if (levelPtr) levelPtr->drawBack();
    return 0;
}

int TMainGame::_drawFlyingTiles() {
    ::_drawFlyingTiles();
    white();
    return 0;
}

int TMainGame::_drawGrid() {
    if (!levelPtr) return 0;
    const int size = clampSizeClass(levelPtr->size);
    // Stage 7 uses black squares in place of white ones.
    if (prof().numerStageu == 7) SetColor(0, 0, 0);
    else SetColor(255, 255, 255);
    // gridA runs from 0 to 1 and the squares reach 0.4 at most: halfway through the fade they are
    // drawn at 0.2.
    SetAlpha(0.4f * gridA);
    SetScale(1, 1);
    SetRotation(0);
    const TImage& grid = gridImg[size_t(size)];
    for (int r = 0; r < levelPtr->rows; ++r)
        for (int c = 0; c < levelPtr->cols; ++c)
            if (TTile* t = levelPtr->at(r, c); t && !coverHidesGrid(*t, grid)) DrawImage(grid, t->x(), t->y(), 0);
    SetColor(255, 255, 255);
    return 0;
}

int TMainGame::_drawLevel() {
    if (!levelPtr) return 0;
    // In "WIN" the grid and tiles are left out while the clue numbers are still drawn.
    if (state != "WIN") {
        _drawGrid();
        white();
        levelPtr->drawTiles();
    }
    SetRotation(0);
    levelPtr->drawNumbers();
    // The highlight belongs to play alone, so it is missing during the fly-in and after a win or
    // loss.
    if (state == "NORMAL" && (overTile_ || clickedTile)) {
        switch (hand_) {
        case 4: levelPtr->drawOverOko(overTile_); break;
        case 5: levelPtr->drawOverMapa(overTile_); break;
        case 6: levelPtr->drawOverCzacha(overTile_); break;
        // The held cell goes first, so the highlight stays where the press began while the mouse
        // moves on.
        default: levelPtr->drawOver(clickedTile ? clickedTile : overTile_); break;
        }
    }
    levelPtr->drawDebug();
    return 0;
}

int TMainGame::_drawHoldedTiles() {
    if (!levelPtr) return 0;
    white();
    SetScale(1, 1);
    SetRotation(0);
    SetImageFont(numFont[size_t(clampSizeClass(levelPtr->size))]);
    const int n = int(tilesyHolded.size());
    // For a drag to the left or upwards the count runs against the list: four tiles dragged from
    // column 5 to column 2 get the labels 4, 3, 2, 1 in list order, otherwise 1, 2, 3, 4.
    bool reversed = false;
    if (n > 1 && lastHoldedTile && firstHoldedTile)
        reversed = firstHoldedTile->c > lastHoldedTile->c || firstHoldedTile->r > lastHoldedTile->r;
    // The right button works as the hook whatever hand is selected, so it gets the same red.
    const bool red = hand_ == 1 || mouse.rightHolded;
    for (int i = 0; i < n; ++i) {
        TTile* t = tilesyHolded[size_t(i)];
        if (!t) continue;
        SetAlpha(1);
        t->drawOver();
        // Without toDraw the tiles keep their highlight but get no number.
        if (!toDraw) continue;
        const std::string label = std::to_string(reversed ? n - i : i + 1);
        float tx = 0, ty = 0;
        centredCorner(label, t->x(), t->y(), tx, ty);
        // Numbers on the board: gold for the hand, the flag red lit up for the hook, on ink.
        ink();
        // The order matters: a faint shadow 2 pixels off, four solid copies around the digit as
        // its outline, then the coloured digit on top. ink() leaves alpha alone, so it is set by
        // hand.
        SetAlpha(0.5f);
        DrawText(label, tx + 2, ty + 2);
        SetAlpha(1);
        DrawText(label, tx - 1, ty - 1);
        DrawText(label, tx - 1, ty + 1);
        DrawText(label, tx + 1, ty - 1);
        DrawText(label, tx + 1, ty + 1);
        const TRGB& fill = red ? typestyle::kHookRed : typestyle::kGold;
        SetColor(fill.r, fill.g, fill.b);
        DrawText(label, tx, ty);
    }
    white();
    return 0;
}

int TMainGame::_drawSkipBack() {
    auto skip = Gui ? Gui->getItem("skip") : nullptr;
    if (!skip || !skip->_a || !skip->_v) return 0;
    // The dark backing appears only on levels 1 to 3 of stage 1.
    if (prof().numerStageu > 1 || prof().numerLevelu > 3) return 0;
    const TDim& d = *skip->dim;
    SetColor(0, 0, 0);
    SetAlpha(0.6f);
    SetScale(1, 1);
    SetRotation(0);
    // The widget's x and y are its centre. A 100 by 30 button at (500, 700) gets a box at (430,
    // 679) of 140 by 42, which is 20 wider on each side and 6 higher above and below.
    DrawRect(d.x - d.w / 2 - 20, d.y - d.h / 2 - 6, d.w + 40, d.h + 12);
    return 0;
}

int TMainGame::_drawPanel() {
    // The backing comes before the panel picture, so the panel covers it where they overlap.
    if (prof().tutorialOn && !noTutorial) _drawSkipBack();
    white();
    SetScale(1, 1);
    SetRotation(0);
    DrawImage(panel, 0, 0);
    // Columns come before rows, and without a level the line is empty and draws nothing.
    const std::string sizeLine = levelPtr ? txtDim + std::to_string(levelPtr->cols) + " " + txtX + " " +
                                                std::to_string(levelPtr->rows)
                                          : std::string();
    const std::string stageLine = std::to_string(prof().numerStageu) + " - " + std::to_string(prof().numerLevelu);
    float tx = 0, ty = 0;
    SetImageFont(dimFont);
    // The shadow is centred 2 pixels right of and below the gold text drawn later at (400, 20);
    // both passes must use the same font to line up.
    centredCorner(sizeLine, 402, 22, tx, ty);
    ink();
    SetAlpha(0.5f);
    DrawText(sizeLine, tx, ty);
    SetImageFont(levelFont);
    DrawText(stageLine, 882 - float(TextWidth(stageLine) / 2), 0);
    gold();
    SetImageFont(dimFont);
    centredCorner(sizeLine, 400, 20, tx, ty);
    DrawText(sizeLine, tx, ty);
    SetImageFont(levelFont);
    DrawText(stageLine, 880 - float(TextWidth(stageLine) / 2), 0);
    white();
    // Hand 0 marks the first tool and hand 1 the second; with any other value, such as an armed
    // power-up, both are shown at rest. The hover picture is drawn over either.
    DrawImage(rekaImg[hand_ == 0 ? 1 : 2], 840, 275);
    DrawImage(hakImg[hand_ == 1 ? 1 : 2], 943, 275);
    if (handOver) DrawImage(rekaImg[0], 840, 275);
    if (hakOver) DrawImage(hakImg[0], 943, 275);
    return 0;
}

int TMainGame::_drawScore() {
    SetScale(1, 1);
    SetImageFont(scoreFont);
    const std::string s = getScoreString();
    float tx = 0, ty = 0;
    centredCorner(s, 888, 170, tx, ty);
    ink();
    SetAlpha(0.5f);
    DrawText(s, tx + 1, ty + 1);
    gold();
    DrawText(s, tx, ty);
    if (mnoznik > 1.0f) {
        SetImageFont(mnoznikFont);
        // Only the whole part is shown, so a multiplier of 2.75 reads "x2"; at exactly 1 nothing
        // is drawn.
        const std::string m = "x" + std::to_string(int(mnoznik));
        gold();
        DrawText(m, 880, 190 - float(TextHeight(m) / 2));
        white();
        DrawImage(gwiazda, 855, 190);
    }
    white();
    return 0;
}

int TMainGame::_drawTime() {
    SetScale(1, 1);
    gold();
    SetImageFont(timeFont);
    const std::string s = getTimeString(levelPtr ? levelPtr->czas : 0);
    // The two halves are placed apart around a fixed colon: the first ends at x 905 and the second
    // starts at 915, so changing digit widths don't make the clock jump. A first half 40 wide
    // starts at 865.
    auto parts = rozbijTekst(s, ":", "", "");
    const float top = 65 - float(TextHeight(s) / 2);
    DrawText(":", 910 - float(TextWidth(":") / 2), top);
    if (!parts.empty()) DrawText(parts[0], 905 - float(TextWidth(parts[0])), top);
    if (parts.size() > 1) DrawText(parts[1], 915, top);
    white();
    DrawImage(klepsydra, 830, 42);
    return 0;
}

int TMainGame::_drawHints() {
    white();
    SetScale(1, 1);
    for (int i = 0; i < 4; ++i) {
        const TDim& d = *animDim[size_t(i)];
        // overHint counts from 1, so 0 means that no hint is under the mouse.
        if (overHint == i + 1 && dhintT[size_t(i)] != 0) DrawImage(shellOver, d.x, d.y);
        else DrawImage(hintAnim, d.x, d.y, int(hintT[size_t(i)] * 7));
    }
    SetImageFont(hintFont);
    _drawGuiTxt(txtHints, 885, 610, kGoldR, kGoldG, kGoldB, 1);
    return 0;
}

// Centres the text on (x, y) in the current font, which the caller has to set beforehand.
int TMainGame::_drawGuiTxt(const std::string& text, float x, float y, int r, int g, int b, float a) {
    float tx = 0, ty = 0;
    centredCorner(text, x, y, tx, ty);
    drawShadowedText(text, tx, ty, TRGB{r, g, b}, a);
    return 0;
}

int TMainGame::_drawSpecArrow(float x1, float y1, float x2, float y2, float cx, float cy, const TRGB& colour) {
    SetColor(colour.r, colour.g, colour.b);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
    SetAlpha(1);
    SetRotation(0);
    // A quadratic Bezier curve: it starts at (x1, y1), ends at (x2, y2) and is pulled towards (cx,
    // cy) without reaching it. With both ends at y 0 and cy at 40, the middle of the curve lies at
    // y 20.
    auto at = [&](float t, float& x, float& y) {
        x = x1 + 2 * t * (cx - x1) + t * t * (x2 - 2 * cx + x1);
        y = y1 + 2 * t * (cy - y1) + t * t * (y2 - 2 * cy + y1);
    };
    float px = 0, py = 0;
    at(0, px, py);
    // Twenty straight pieces of 0.05 each approximate the curve, every one starting where the last
    // ended so that no gap shows.
    for (int i = 1; i <= 20; ++i) {
        float nx = 0, ny = 0;
        at(float(i) * 0.05f, nx, ny);
        DrawLine(px, py, nx, ny, true);
        px = nx;
        py = ny;
    }
    return 0;
}

int TMainGame::_drawChestBack() {
    // The prefix test covers "LOSE" and "LOSE-END": the chest has fallen apart and must not come
    // back during the fade.
    if (state.rfind("LOSE", 0) == 0) return 0;
    white();
    SetScale(1, 1);
    DrawImage(chest[0], 789, 346, int(getChestFrame()));
    return 0;
}

int TMainGame::_drawChestFront() {
    if (state.rfind("LOSE", 0) == 0) return 0;
    // The treasure's glow before it is drawn in light blend: the wall must not be added.
    SetBlend(ALPHABLEND);
    white();
    SetScale(1, 1);
    SetRotation(0);
    // Position and frame must match those in _drawChestBack, or the two walls would come apart.
    DrawImage(chest[1], 789, 346, int(getChestFrame()));
    return 0;
}

int TMainGame::_drawFlyingTresures() {
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetAlpha(1);
    SetScale(1, 1);
    if (levelPtr)
        for (auto& t : levelPtr->flyingTresures)
            if (t && !t->_dead) t->draw();
    // Drawing a treasure can change the blend and the other settings, so they are set again for
    // the steps that follow.
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetAlpha(1);
    SetScale(1, 1);
    return 0;
}

int TMainGame::_drawWorek() {
    if (prof().unlocked[PU_BAG] == 0) return 0;
    auto bag = bonusButton(6);
    if (!bag) return 0;
    white();
    SetScale(1, 1);
    const int inBag = prof().kamienieWWorku;
    if (inBag > maxKamieni || !bag->_a) return 0;
    const float bx = bag->dim->x, by = getWorekY();
    DrawImage(worek, bx, by);
    // One dot stands for each free place in the bag: with room for 3 and 1 stone inside, two dots
    // are drawn at bx - 7 and bx + 1.
    for (int i = 1; i <= maxKamieni - inBag; ++i) DrawImage(worekPoint, bx - 15 + 8 * float(i), by + 15);
    return 0;
}

int TMainGame::_drawCover() {
    SetScale(1, 1);
    white();
    DrawImage(chestCover, 750, 317);
    return _drawMistakes();
}

int TMainGame::_drawMistakes() {
    SetAlpha(1);
    SetImageFont(mistFont);
    TProfile& p = prof();
    const int maxM = levelPtr ? levelPtr->maxMistakes : 0;
    int m = p.mistakes, n = maxM;
    // An unlocked bag adds its stones to the count and its capacity to the limit: 2 mistakes, 1
    // stone, a limit of 5 and a bag for 3 read "3/8".
    if (p.unlocked[PU_BAG] != 0) {
        m += p.kamienieWWorku;
        n += maxKamieni;
    }
    _drawGuiTxt(txtMist + std::to_string(m) + "/" + std::to_string(n), 890, 367, kGoldR, kGoldG, kGoldB, 1);
    return 0;
}

namespace {
// The creatures of the level that are (`started`) or are not yet in action.
void drawLivingsOf(TLevel* level, const std::string& state, bool started) {
    // Creatures stay hidden until the fly-in is over. The two callers split them by start: waiting
    // ones are drawn beneath the panel, and those in action later, above the panel and the chest.
    if (!level || state == "BEGIN" || state == "BEGIN-FLY") return;
    for (const auto& l : level->livings)
        if (l && !l->_dead && (l->start != 0) == started) l->draw();
    SetScale(1, 1);
    SetRotation(0);
    SetAlpha(1);
}
}  // namespace

int TMainGame::_drawLivings() {
    drawLivingsOf(levelPtr.get(), state, false);
    return 0;
}

int TMainGame::_drawLivings2() {
    drawLivingsOf(levelPtr.get(), state, true);
    return 0;
}

int TMainGame::_drawCaptions() {
    ::_drawCaptions(nullptr);
    white();
    return 0;
}

int TMainGame::_updateBack() {
    if (levelPtr) {
        levelPtr->updateBack();
        _updateBanki(levelPtr->banki);
    }
    return 0;
}

int TMainGame::_updateGridAlpha() {
    // Moves gridA by 0.05 per unit of delta, so a full fade takes 20 steps at delta 1. fmin and
    // fmax stop it exactly on the target; without them it could overshoot and swing back and
    // forth.
    if (gridA < dGridA) gridA = std::fmin(dGridA, gridA + 0.05f * delta);
    else if (gridA > dGridA) gridA = std::fmax(dGridA, gridA - 0.05f * delta);
    return 0;
}
