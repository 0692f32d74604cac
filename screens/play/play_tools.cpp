// Hints and power-ups: the four hint slots, the six power-up buttons with their charge,
// the sword and the medallion that act at once, and the eye, map and skull armed on the
// cursor until they are used on a cell or put back.
#include <algorithm>
#include <cmath>

#include "app/profile/profile.h"
#include "effects/emitter.h"
#include "effects/flying_bonus.h"
#include "effects/flying_hint.h"
#include "effects/living.h"
#include "effects/miecz.h"
#include "effects/particles.h"
#include "game/board/ease.h"
#include "game/board/level.h"
#include "game/board/links.h"
#include "game/board/tile.h"
#include "gui/core/gui.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/widgets/button.h"
#include "platform/system.h"
#include "screens/play/main_game.h"

namespace {

using TileList = std::vector<std::shared_ptr<TTile>>;

// The power-up each armed tool belongs to: hand 4 eye (2), 5 map (3), 6 skull (4).
int armedIndex(int hand) { return hand - 2; }

}  // namespace

// ---- tile lists -----------------------------------------------------------------------------

std::vector<std::shared_ptr<TTile>> TMainGame::getTilesList() {
    // Picks the picture tiles whose state is empty; a tile with another state is left out. The
    // result is a separate list, so callers may remove entries without touching the level.
    TileList out;
    if (!levelPtr) return out;
    for (const auto& t : levelPtr->tile)
        if (t && t->isPicture() && t->state.empty()) out.push_back(t);
    return out;
}

std::vector<std::shared_ptr<TTile>> TMainGame::getXList() {
    // The counterpart of getTilesList: tiles without a picture, again with an empty state. The
    // sword takes its targets from here.
    TileList out;
    if (!levelPtr) return out;
    for (const auto& t : levelPtr->tile)
        if (t && !t->isPicture() && t->state.empty()) out.push_back(t);
    return out;
}

std::shared_ptr<TTile> TMainGame::getRandomTileFromList(const std::vector<std::shared_ptr<TTile>>& list) {
    if (list.empty()) return nullptr;
    // Rand includes both ends, so 1 to size less one covers the indices from 0 to the last. An
    // empty list was turned away first, as it has no valid index.
    return list[size_t(Rand(1, int(list.size())) - 1)];
}

// Moves one random tile from the second list to the first. The removal is what keeps repeated
// draws from picking the same tile twice; an empty source changes nothing.
int TMainGame::addRandomTile(std::vector<std::shared_ptr<TTile>>& to, std::vector<std::shared_ptr<TTile>>& from) {
    if (from.empty()) return 0;
    const auto k = size_t(Rand(1, int(from.size())) - 1);
    to.push_back(from[k]);
    from.erase(from.begin() + std::ptrdiff_t(k));
    return 0;
}

std::vector<std::shared_ptr<TTile>> TMainGame::getRandomTilesList(int n) {
    TileList pool = getTilesList();
    // The result is shorter than n when the level has fewer suitable tiles.
    TileList out;
    while (int(out.size()) < n && !pool.empty()) addRandomTile(out, pool);
    return out;
}

// ---- hints ----------------------------------------------------------------------------------

int TMainGame::_prepareHints() {
    for (size_t i = 0; i < hintUsed.size(); ++i) {
        hintUsed[i] = (levelPtr && levelPtr->hintUsed[i] != 0) ? 1 : 0;
        // Each slot starts invisible with target 0. _updateHints then raises the target of unused
        // slots, so they fade in, while used ones stay at 0.
        hintT[i] = dhintT[i] = 0;
    }
    overHint = 0;
    return 0;
}

int TMainGame::canBeHint() { return (levelPtr && levelPtr->levelCompleted == 0) ? 1 : 0; }

// Works out which hint is under the cursor, uses it on a press and moves the slots toward their
// targets. Once the level is completed the targets are left alone, but the easing below goes on so
// that a fade under way can finish.
int TMainGame::_updateHints() {
    const bool usable = canBeHint() != 0;
    overHint = 0;
    const int w = hintAnim ? ImageWidth(hintAnim) : 0;
    const int h = hintAnim ? ImageHeight(hintAnim) : 0;
    for (size_t i = 0; i < 4 && usable; ++i) {
        const TDim& d = *animDim[i];
        // The slot's x and y are the centre of the picture, so half its size is taken off to get
        // the corner.
        const bool over = mouse.inRect(int(d.x - float(w / 2)), int(d.y - float(h / 2)), w, h);
        if (over && hintUsed[i] == 0) {
            // Counted from 1, so that 0 can mean that no hint is under the cursor.
            overHint = int(i) + 1;
            if (mouse.leftPressed) {
                useHint(int(i));
                // useHint has just marked the slot as used, so the branch below cannot raise this
                // target again and the slot fades out.
                dhintT[i] = 0;
            }
        } else if (hintUsed[i] == 0) {
            dhintT[i] = 1;
        }
    }
    for (size_t i = 0; i < 4; ++i) easeToward(hintT[i], dhintT[i], 0.05f * delta);
    return 0;
}

// Spends hint n on up to two tiles that are not yet uncovered. It is marked and counted as used
// even when no such tile is left.
int TMainGame::useHint(int n) {
    if (n < 0 || n > 3) return 0;
    servicesLink().playMySound("hint");
    TileList pictures, empties;
    if (levelPtr)
        for (const auto& t : levelPtr->tile) {
            if (!t || t->isUncovered()) continue;
            (t->isPicture() ? pictures : empties).push_back(t);
        }
    hintUsed[size_t(n)] = 1;
    if (levelPtr) levelPtr->hintUsed[size_t(n)] = 1;
    prof().hintsUsedOnLevel += 1;
    prof().hintsUsed += 1;
    TileList chosen;
    const int k = Rand(1, 2);
    // One or two pictures come first and empties fill the rest. If k is 1, one picture and one
    // empty are chosen; if k is 2, two pictures. When the empties run out, the last draw adds a
    // second picture, so fewer than two tiles are shown just when fewer than two remain covered.
    for (int i = 0; i < k && !pictures.empty(); ++i) addRandomTile(chosen, pictures);
    for (int i = 0; i < 2; ++i)
        if (chosen.size() < 2 && !empties.empty()) addRandomTile(chosen, empties);
    if (chosen.size() < 2 && !pictures.empty()) addRandomTile(chosen, pictures);
    const TDim& slot = *animDim[size_t(n)];
    for (const auto& t : chosen)
        createFlyingHint(t, int(slot.x), int(slot.y), *createSimpleDim(int(t->x()), int(t->y())));
    useHintsN += 1;
    return 0;
}

// A slot is free when it has faded to exactly 0 and no creature of id 4 has claimed it through
// numerHinta. The result is 0 when no slot is free, so it cannot be told from a free slot 0.
int TMainGame::getFreeHintDimNumber() {
    for (int i = 0; i < 4; ++i) {
        if (hintT[size_t(i)] != 0) continue;
        bool taken = false;
        if (levelPtr)
            for (const auto& l : levelPtr->livings)
                if (l && l->ld && l->ld->id == 4 && l->numerHinta == i) taken = true;
        if (!taken) return i;
    }
    return 0;
}

// Looks at the fading alone and does not consider slots claimed by creatures, unlike
// getFreeHintDimNumber. Falls back to the first slot.
TDim TMainGame::getFreeHintDim() {
    for (size_t i = 0; i < 4; ++i)
        if (hintT[i] == 0) return *animDim[i];
    return *animDim[0];
}

// ---- power-up buttons -------------------------------------------------------------------------

int TMainGame::isBonusAvailable(int i) {
    if (i < 0 || i >= int(prof().unlocked.size())) return 0;
    return prof().unlocked[size_t(i)];
}

int TMainGame::isBonusFlying(int i) { return ::isBonusFlying(i); }

namespace {
// The charge of power-up i at `now`: 0 to 1, the bag always full, a time of 0 never charging.
float charge(const TProfile& p, const std::array<int32_t, 6>& maxCzas, size_t i) {
    if (i == 5) return 1;
    // The subtraction is done in double, so two distant int32 times cannot overflow. With a full
    // time of 60000 and 15000 ms gone, the charge is 0.25.
    const double e = std::fabs(double(Millisecs()) - double(p.czas[i]));
    const double T = maxCzas[i];
    if (T <= 0) return 0;
    return float(std::clamp(std::min(e, T) / T, 0.0, 1.0));
}
}  // namespace

int TMainGame::_preparePowerUpStan(int quiet) {
    (void)quiet;
    // Sets the charges without sparks or sound. A power-up that is already full then has an old
    // value of 1 in _updatePowerUpStan and is not announced as newly loaded.
    for (size_t i = 0; i < 6; ++i)
        if (auto b = bonusButton(int(i) + 1)) b->stan = charge(prof(), maxCzasPowerUpow, i);
    return 0;
}

int TMainGame::_updatePowerUpStan() {
    for (size_t i = 0; i < 6; ++i) {
        auto b = bonusButton(int(i) + 1);
        if (!b) continue;
        const float old = b->stan;
        b->stan = charge(prof(), maxCzasPowerUpow, i);
        // Fires in the one frame where the charge reaches 1 from below. The comparison with 1 is
        // exact because charge divides the full time by itself at the end. The bag, index 5, is
        // left out.
        if (i < 5 && isBonusAvailable(int(i)) && b->stan == 1 && old < 1) {
            for (int k = 0; k < 25; ++k) createHOPickParticle0(b->dim->x, b->dim->y);
            servicesLink().playMySound("bonus_loadup");
        }
    }
    return 0;
}

int TMainGame::_updateGUI() {
    if (!Gui) return 0;
    // Not the base step: it would set every widget's opacity to the screen's, and a
    // locked power-up must stay dimmed.
    Gui->update();
    if (hand_ >= 4 && hand_ <= 6) {
        // The armed tool travels with the cursor; its button is away meanwhile.
        if (auto b = bonusButton(armedIndex(hand_) + 1)) b->setState(0, 0);
        return 0;
    }
    for (int i = 0; i < 5; ++i) {
        auto b = bonusButton(i + 1);
        if (!b) continue;
        // A locked power-up, or one still flying back to its place, is dimmed to 0.3 and disabled.
        // Setting the opacity together with its target makes the change immediate.
        const bool on = isBonusAvailable(i) != 0 && isBonusFlying(i) == 0;
        b->setState(1, on ? 1 : 0);
        b->_alpha = b->_dAlpha = on ? 1.0f : 0.3f;
    }
    return 0;
}

// ---- using them -------------------------------------------------------------------------------

int TMainGame::useBonus(int n) {
    // Choosing another tool sends the armed one back first. The numbers are those of hand_: 2 and
    // 3 act at once, 4 to 6 are armed on the cursor, and others do nothing more.
    if (hand_ != 0 && hand_ != 1) resetBonus();
    if (n == 3) return useMedalion();
    if (n == 2) return useMiecz();
    if (n >= 4 && n <= 6) setHand(n);
    return 0;
}

int TMainGame::resetBonus() {
    if (hand_ >= 4 && hand_ <= 6) {
        // The tool's index comes from hand_, so the flying tool is created before setProperHand
        // picks a new hand.
        createFlyingBonus(armedIndex(hand_), mouse.x, mouse.y);
        setProperHand();
    }
    mouse.clear();
    return 0;
}

int TMainGame::useMiecz() {
    TileList pool = getXList();
    servicesLink().playMySound("bonus_sword");
    // Up to six empty cells are hit, fewer when fewer are left. The sword is created and the use
    // counted even with none.
    TileList chosen;
    while (chosen.size() < 6 && !pool.empty()) addRandomTile(chosen, pool);
    miecz = createMiecz(chosen);
    useMieczN += 1;
    prof().tempUseOfSword += 1;
    prof().usePowerUp(1);
    return 0;
}

int TMainGame::useMedalion() {
    servicesLink().playMySound("bonus_medalion");
    const TileList tiles = getRandomTilesList(6);
    float bx = 0, by = 0;
    // Index 1 counts from 0 and leads to the second button, where the bows start.
    bonusPosition(1, bx, by);
    int j = 0;
    // The number passed grows by 300 for each tile, from 0 to 1500 for six of them, so no two bows
    // get the same one.
    for (const auto& t : tiles) createBonusBow(bx, by, t->x(), t->y(), 300 * j++, t);
    useMedalionN += 1;
    prof().tempUseOfMedalion += 1;
    prof().usePowerUp(2);
    return 0;
}

namespace {
// One use of the eye, map or skull: its sound, the cells of its area revealed, its counters
// and the start of its recharge (power-up n, counted from 1).
template <class InArea>
void useArea(TMainGame& g, const char* sound, int32_t& count, int32_t& profileCount, int n, InArea inArea) {
    // The whole board is tested cell by cell, so an area reaching past the edge needs no clipping:
    // the map used on a corner reveals at most 4 cells instead of 9. Places without a tile are
    // skipped.
    servicesLink().playMySound(sound);
    if (TLevel* level = g.levelPtr.get())
        for (int r = 0; r < level->rows; ++r)
            for (int c = 0; c < level->cols; ++c)
                if (inArea(r, c))
                    if (TTile* t = level->at(r, c)) t->reveal();
    count += 1;
    profileCount += 1;
    g.prof().usePowerUp(n);
}
}  // namespace

int TMainGame::useOko(TTile& t) {
    // The eye reveals the whole column of the chosen cell.
    useArea(*this, "bonus_eye", useOkoN, prof().tempUseOfEye, 3, [&](int, int c) { return c == t.c; });
    return 0;
}

int TMainGame::useMapa(TTile& t) {
    useArea(*this, "bonus_map", useMapaN, prof().tempUseOfMap, 4,
            [&](int r, int c) { return std::abs(r - t.r) <= 1 && std::abs(c - t.c) <= 1; });
    return 0;
}

int TMainGame::useCzaha(TTile& t) {
    // The skull reveals the whole row of the chosen cell.
    useArea(*this, "bonus_skull", useCzaszkaN, prof().tempUseOfSkull, 5, [&](int r, int) { return r == t.r; });
    return 0;
}

// One frame with an armed tool. A right press sends it flying back, a left press on its own button
// puts it down, and a left press on a cell uses it. Putting it back costs nothing, since the
// counters and the recharge are touched just in useArea.
int TMainGame::_updateArmedBonus(int (TMainGame::*use)(TTile&)) {
    const int index = armedIndex(hand_);
    if (mouse.rightPressed) {
        createFlyingBonus(index, mouse.x, mouse.y);
        setProperHand();
        mouse.clear();
        return 0;
    }
    if (!mouse.leftPressed) return 0;
    if (!overTile_) {
        auto b = bonusButton(index + 1);
        if (b && b->dim) {
            // The button's box is enlarged to make it easier to hit. A left press elsewhere off
            // the cells leaves the tool armed.
            const auto box = biggerDim(*b->dim);
            if (mouse.inRect(int(box->x), int(box->y), int(box->w), int(box->h))) {
                setProperHand();
                mouse.clear();
            }
        }
        return 0;
    }
    (this->*use)(*overTile_);
    setProperHand();
    // The press is used up here, so it cannot also act on the cell with the hand that was just
    // restored.
    mouse.clear();
    return 0;
}

int TMainGame::_update_BONUS_oko() { return _updateArmedBonus(&TMainGame::useOko); }
int TMainGame::_update_BONUS_mapa() { return _updateArmedBonus(&TMainGame::useMapa); }
int TMainGame::_update_BONUS_czaszka() { return _updateArmedBonus(&TMainGame::useCzaha); }

int TMainGame::_updateMiecz() {
    if (!miecz) return 0;
    miecz->update();
    // The pointer is tested again because the sword's update may already have dropped it.
    if (miecz && miecz->_dead) miecz.reset();
    return 0;
}

int TMainGame::_drawMiecz() {
    if (miecz) miecz->draw();
    // Puts the drawing state back to neutral even when there is no sword, so what is drawn next
    // does not inherit its rotation, scale or colour.
    SetRotation(0);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}
