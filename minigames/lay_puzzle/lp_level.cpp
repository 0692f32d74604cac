/*
 * Plays the inlay board: blocks spawn on a timer, fall, slide along the shelf and rest until one
 * is dropped on the anvil or into the inlay. The level owns the loose blocks, while the shared
 * play view holds the held block, the hammer, the statistics and a weak pointer back to the level.
 * Blocks reach the level through that pointer, so it must be set before they are updated. Placing
 * a block hands its shape to the board cells and takes the block off the list; the win check then
 * looks at the cells, and the lose check at the blocks still on the shelf.
 */
#include "minigames/lay_puzzle/lp_level.h"

#include <algorithm>
#include <cmath>

#include "app/app_globals.h"
#include "app/frame.h"
#include "app/sound.h"
#include "effects/curve.h"
#include "effects/particles.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "gui/text/split.h"
#include "minigames/lay_puzzle/lp_level_file.h"
#include "platform/collision.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

constexpr float kFloorY = 700;
constexpr float kFirstSpot = 80;
constexpr float kShelfEnd = 900;

TLayPlayView& view() {
    static TLayPlayView v;
    return v;
}

// Rotation is not part of this reset, so the tile draws set it back to 0 themselves.
void neutral() {
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
}

}  // namespace

TLayPlayView& lpPlay() { return view(); }
void resetLPPlay() { view() = TLayPlayView{}; }

// ---- the hammer ---------------------------------------------------------------------------

void TLayHammer::update(float d) {
    // The fall is much faster than the rise: 0.08 against 0.0025 per unit of d. Both directions
    // clamp to the target, so mp reaches exactly 1, which kowadloOk() tests for.
    if (mp < dmp) {
        mp = std::min(mp + 0.0025f * d, dmp);
    } else if (mp > dmp) {
        mp -= 0.08f * d;
        if (mp <= dmp) {
            mp = dmp;
            // Once down, the hammer gets its upper target back and starts to rise at the next
            // update. Until it is fully up, kowadloOk() refuses another block.
            dmp = 1;
        }
    }
    // The rise turns evenly and the fall follows a sine. At mp 0.5 the angle is -30 going up but
    // about -42 coming down; both give -60 at mp 0 and 0 at mp 1.
    if (dmp == 1)
        mRot = -60 * (1 - mp);
    else
        mRot = -60 * fx::sinDeg(90 * (1 - mp));
    approach(mle, dmle, 0.05f * d);
    // Reaching one end sets the other as target, which keeps the ring pulsing.
    if (mle == dmle) dmle = dmle == 0 ? 1.0f : 0.0f;
}

// With the default hammer place the smash point is (840, 530). A block at (880, 560) is 50 px away
// and counts as on the anvil.
bool TLayHammer::inKowadlo(float x, float y) const {
    const float dx = x - smashX(), dy = y - smashY();
    return std::sqrt(dx * dx + dy * dy) < 64;
}

// ---- a board cell -------------------------------------------------------------------------

void TLayTile::draw(float alpha) {
    if (stan == 0) return;
    neutral();
    SetAlpha(alpha);
    SetRotation(float(rot));
    if (layEmptyTile) DrawImage(layEmptyTile, x, y);
    if (wskaznik && wskaznik->img) DrawImage(wskaznik->img, x, y);
    SetRotation(0);
}

void TLayTile::drawDebug() {
    neutral();
    SetRotation(float(rot));
    if (wskaznik && layFiledTile) DrawImage(layFiledTile, x, y);
    SetRotation(0);
}

// ---- a block ------------------------------------------------------------------------------

int TLayBlock::update() {
    if (state == lpstate::PUT) dClickP = dOverA = 0;
    approach(overA, dOverA, 0.1f * delta);
    approach(clickP, dClickP, 0.1f * delta);
    if (turnToward(dir, dDir, 5 * delta)) checkDir();
    if (loose()) {
        updateState();
        return over();
    }
    // A block on the anvil is as good as smashed: it can no longer be picked.
    if (state == lpstate::DESTROY) updateState();
    return 0;
}

// FREE3 has no step here: a resting block stays put until resetPositions() makes it FREE again.
void TLayBlock::updateState() {
    if (state == lpstate::FREE) updateFall();
    else if (state == lpstate::FREE2) updateMove();
    else if (state == lpstate::DESTROY) updateDestroy();
}

void TLayBlock::updateFall() {
    ay = 2;
    if (y >= kFloorY) {
        y = kFloorY;
        ay = 0;
        auto level = view().level.lock();
        // Asked for while this block is still FREE, because getFreeSpot() counts sliding and
        // resting blocks and would otherwise count this one too.
        dx = level ? level->getFreeSpot(this) : kFirstSpot;
        state = lpstate::FREE2;
    }
    // On landing ay is already 0, so this leaves the block exactly on the floor.
    y += ay * delta;
}

void TLayBlock::updateMove() {
    approach(x, dx, 5 * delta);
    if (x == dx) state = lpstate::FREE3;
}

void TLayBlock::updateDestroy() {
    // The block waits for the falling hammer. At one unit of delta per frame, four steps of 0.08
    // take mp from 1 to 0.68 and set off the smash.
    if (view().hammer.mp >= 0.7f) return;
    // Clearing click and leaving the level's list can each drop an owner, so this reference keeps
    // the block alive to the end of the method.
    const auto self = weak_from_this().lock();
    if (view().click.get() == this) view().click.reset();
    const float bx = x, by = y;
    if (auto level = view().level.lock()) level->removeBlock(this);  // may release this block
    createBoom(createRGB(255, 255, 255), int(bx), int(by + 10), 1.0f);
    for (int i = 0; i < 100; ++i) {
        const double a = Rand(0, 360) * fx::kDegToRad;
        // Distances are drawn evenly from 0 to 30, so the sparkles are denser near the middle of
        // the burst.
        const int d = Rand(0, 30);
        const float px = float(bx + std::cos(a) * d), py = float(by + std::sin(a) * d);
        createTresureParticle2(px, py);
        if (Rand(0, 1) != 0) createTresureParticle3(px + float(Rand(-5, 5)), py + float(Rand(-5, 5)));
    }
}

int TLayBlock::over() {
    if (!bd || !mousePoint) return 0;
    // Collisions are cleared first so that shapes entered for other blocks cannot answer the
    // pointer test for this one.
    ResetCollisions();
    bd->collide(x + pomX, y + pomY, dir);
    const bool hit = !CollideImage(mousePoint, float(mouse.x), float(mouse.y), 0, 1u, 0, 0).empty();
    // The developer's view of a hit (only with the switch: see the shapes' debug view).
    if (hit && cheats != 0 && KeyDown('D')) {
        DrawRect(float(mouse.x), float(mouse.y), 2, 2);
        myFlip(1, nullptr);
        Delay(100);
    }
    return hit ? 1 : 0;
}

// Brings both angles into the range from 0 up to but not including 360, so that equal directions
// compare equal: 360 becomes 0 and -60 becomes 300. It takes off or adds one turn, which is enough
// for steps of 60.
void TLayBlock::checkDir() {
    for (float* a : {&dir, &dDir}) {
        if (*a > 360) *a -= 360;
        if (*a < 0) *a += 360;
        if (*a == 360) *a = 0;
    }
}

void TLayBlock::moveDir() { moveDir2(1); }

void TLayBlock::moveDir2(float sign) {
    // A new turn is ignored while the last one is still running, so the target stays on a
    // 60-degree step from where the block stopped.
    if (dDir != dir) return;
    dDir += 60 * sign;
    checkDir();
}

void TLayBlock::pick(float, float) {
    pomX = pomY = 0;
    dClickP = 1;
    x = float(mouse.x);
    y = float(mouse.y);
    dx = 0;
    // This spares the block in view().click, so click must already hold this block; otherwise it
    // is set to FREE and falls with the others.
    if (auto level = view().level.lock()) level->resetPositions();
}

// Tries the anvil first, then the inlay. The drag offset is added to the position for both tests
// and taken off again when neither accepts the block, so a failed drop leaves it where it was.
int TLayBlock::put() {
    auto& v = view();
    // putBlock() takes the block off the level's list, yet its fields are still written
    // afterwards, so it must be kept alive here.
    const auto self = weak_from_this().lock();
    checkDir();
    x += pomX;
    y += pomY;
    if (v.hammer.inKowadlo(x, y) && v.hammer.kowadloOk()) {
        state = lpstate::DESTROY;
        // Sends the hammer down; updateDestroy() watches it and finishes the smash.
        v.hammer.dmp = 0;
        x = v.hammer.smashX();
        y = v.hammer.smashY();
        ++v.statRozbite;
        globalSnd.playMySound("chest_hit_2");
        return 1;
    }
    auto level = v.level.lock();
    if (level && level->putBlock(this)) {
        pomX = pomY = 0;
        dClickP = 0;
        globalSnd.playMySound("tile_right");
        ++v.statWlozone;
        return 1;
    }
    x -= pomX;
    y -= pomY;
    ++v.statUpuszczone;
    // Still lifted, with its shadow, until a later drop places or smashes it.
    return 0;
}

void TLayBlock::draw(float alpha) {
    if (!bd) return;
    // The lift is eased by a sine and drives both the shadow's offset and its strength: fully
    // lifted, it lies 3 px off at half the block's alpha.
    const float s = fx::sinDeg(90 * clickP);
    const float px = x + pomX, py = y + pomY;
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    if (clickP != 0) {
        SetColor(0, 0, 0);
        SetAlpha(alpha * s * 0.5f);
        bd->draw(px + 3 * s, py + 3 * s, dir);
    }
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    bd->draw(px, py, dir);
    if (overA != 0) {
        SetBlend(LIGHTBLEND);
        SetAlpha(alpha * overA * 0.3f);
        bd->draw(px, py, dir);
        SetBlend(ALPHABLEND);
    }
}

// ---- the level ----------------------------------------------------------------------------

bool TLayLevel::saveTo(const std::string& path) const { return saveLayPuzzleLevel(*this, path) == 0; }

TLayTile* TLayLevel::at(int r, int c) const { return gridCell(tile, r, c); }

// Counts filled cells as well, so playable() does not turn false as the board fills up.
int TLayLevel::cellsToFill() const {
    int n = 0;
    for (auto& row : tile)
        for (auto& t : row)
            if (t->stan != 0) ++n;
    return n;
}

void TLayLevel::removeBlock(const TLayBlock* block) {
    std::erase_if(blocks, [block](const std::shared_ptr<TLayBlock>& b) { return b.get() == block; });
}

// Blocks already on the floor land again at their next update and ask for a new spot, which closes
// the gap left by the picked one. Setting dx to 0 also keeps them out of the lose check until
// then.
void TLayLevel::resetPositions() {
    for (auto& b : blocks) {
        if (b == view().click || b->state == lpstate::PUT) continue;
        b->dx = 0;
        b->state = lpstate::FREE;
    }
}

// Looks for the furthest target, not the furthest position, so a block still sliding already holds
// its place. With targets 80 and 140 and a last shape 60 wide, the answer is 200.
float TLayLevel::getFreeSpot(TLayBlock*) {
    float best = kFirstSpot;
    const TLayBlock* chosen = nullptr;
    for (auto& b : blocks) {
        if (b->state != lpstate::FREE2 && b->state != lpstate::FREE3) continue;
        if (b->dx >= best) {
            chosen = b.get();
            best = b->dx;
        }
    }
    if (!chosen) return kFirstSpot;
    return best + (chosen->bd ? chosen->bd->fullW : 60.0f);
}

void TLayLevel::setPosition(float p) {
    const int w = layCellW(), h = layCellH();
    // p slides the board in from below: at 1 it stands at sty, at 0.5 it is 350 px lower, at 0 it
    // is 700 px lower. Placement searches use the positions and rotations set here, so this must
    // run before a block is dropped.
    const float top = sty + 700 * (1 - p);
    for (auto& row : tile)
        for (auto& t : row) {
            float ox = 0, oy = 0;
            t->rot = 0;
            // Neighbouring triangles point opposite ways: a cell is turned by 60 when one of its
            // row and column is odd and the other even. Columns are half a cell width apart, since
            // such neighbours interlock.
            if ((t->r % 2) != (t->c % 2)) {
                t->rot = 60;
                ox = t->r % 2 == 0 ? 1.5f : 1.0f;
                oy = -8.5f;
            }
            t->x = stx + float(t->c * w) * 0.5f + ox;
            t->y = top + float(t->r * h) + oy;
        }
}

void TLayLevel::draw() {
    for (auto& row : tile)
        for (auto& t : row) t->draw(alpha);
}

void TLayLevel::drawDebug() {
    for (auto& row : tile)
        for (auto& t : row) t->drawDebug();
}

void TLayLevel::drawBlocks() {
    // Drawing from a copy keeps the loop valid, and its blocks alive, if the list changes
    // meanwhile.
    const auto list = blocks;
    for (auto& b : list) b->draw(alpha);
    neutral();
    if (cheats != 0 && KeyDown('D')) drawDebug();
}

void TLayLevel::createNewBlock() {
    auto& v = view();
    const int n = int(layBlocksList.size());
    if (n == 0) {
        // The flag lives in the play view, so the message appears once until resetLPPlay() makes a
        // fresh view.
        if (!v.noShapesReported) errorMsg("data/layPuzzle-blocks.dat: no block shapes; no block can fall");
        v.noShapesReported = true;
        return;
    }
    const int pick = Rand(1, n);
    auto shape = getLayBlockById(pick);
    // Shapes not numbered 1..n: take the one at that place in the file instead.
    if (!shape) shape = layBlocksList[size_t(pick - 1)];
    if (!shape) return;
    auto b = std::make_shared<TLayBlock>();
    b->bd = shape;
    b->x = 80;
    b->y = -60;
    b->state = lpstate::FREE;
    b->id = ++counter;
    blocks.push_back(b);
    ++v.statSpadniete;
}

void TLayLevel::_updateNextBlock() {
    const int now = Millisecs();
    if (now > blockTime) {
        // Counted from now, not from the missed time, so a long pause brings one block and not a
        // burst. With an interval of 5000, a block due at 10000 but made at 18000 puts the next
        // one after 23000.
        blockTime = now + nextBlock;
        createNewBlock();
    }
}

// Places without a cell are skipped, so a board with no cells at all returns 1 at once; playable()
// tells such a board apart.
int TLayLevel::_updateWin() {
    for (auto& row : tile)
        for (auto& t : row)
            if (t->stan != 0 && !t->wskaznik) return 0;
    return 1;
}

// Waiting for x to equal dx leaves out blocks still sliding. A held block is left out too, since
// pick() sets its dx to 0, so carrying it past the shelf end does not lose.
int TLayLevel::_updateLose() {
    for (auto& b : blocks)
        if (b->x == b->dx && b->x > kShelfEnd) return 1;
    return 0;
}

void TLayLevel::update() { approach(alpha, dAlpha, 0.01f * delta); }

// A triangle looks the same after 120 degrees, so a cell at 0 takes 0, 120, 240 and 360, and a
// cell at 60 takes 60, 180 and 300. The angles must match exactly.
int TLayLevel::zgodneKaty(int a, int t) const {
    if (a == t) return 1;
    if (t == 0) return a == 120 || a == 240 || a == 360 ? 1 : 0;
    return a == 60 || a == 180 || a == 300 ? 1 : 0;
}

namespace {

// Packs a cell into a TDim: w is the column, h the row, and x1, y1 the shift that moves the asked
// point onto the cell. The shift is taken from the exact position, not from the whole pixels in x
// and y.
std::shared_ptr<TDim> cellRecord(const TLayTile& t, float px, float py) {
    auto d = createDim(0, 0, 0, 0);
    d->x = float(int(t.x));
    d->y = float(int(t.y));
    d->w = float(t.c);
    d->h = float(t.r);
    d->x1 = t.x - px;
    d->y1 = t.y - py;
    return d;
}

float distance(const TLayTile& t, float px, float py) {
    const double dx = double(t.x) - px, dy = double(t.y) - py;
    return float(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

std::shared_ptr<TDim> TLayLevel::getClosestDim(float px, float py, float rot) {
    const TLayTile* best = nullptr;
    float bestD = 2000;
    for (auto& row : tile)
        for (auto& t : row) {
            if (!zgodneKaty(int(rot), t->rot)) continue;
            const float d = distance(*t, px, py);
            if (d < bestD) {
                bestD = d;
                best = t.get();
            }
        }
    if (!best || bestD >= 20) return nullptr;
    auto rec = cellRecord(*best, px, py);
    view().punkty.push_back(rec);
    return rec;
}

std::shared_ptr<TDim> TLayLevel::getClosestDim2(float px, float py, float) {
    for (auto& row : tile)
        for (auto& t : row)
            if (distance(*t, px, py) < 8) return cellRecord(*t, px, py);
    return nullptr;
}

// Rounds an angle to a multiple of 60 with sector edges at 50, 110, 170 and so on. For example 100
// gives 60 and 120 gives 120, while angles below 50 or from 350 up give 0.
int TLayLevel::getKier(float a) const {
    if (a < 0 || a >= 350) return 0;
    if (a < 50) return 0;
    return 60 * (1 + int((a - 50) / 60));
}

// The first solid triangle finds the nearest fitting cell and fixes the shift for the whole block;
// the others must then meet cells with that shift. If the first lies at (403, 298) and its cell at
// (410, 290), the shift is (7, -8), and each later triangle is moved by it before its search. A
// triangle with no cell, or with a filled one, ends the attempt.
int TLayLevel::putBlock(TLayBlock* b) {
    if (!b || !b->bd) return 0;
    const auto& bd = *b->bd;
    std::vector<TPara> pairs;
    float ox = 0, oy = 0;
    bool first = true;
    for (int r = 0; r < bd.rows; ++r)
        for (int c = 0; c < bd.cols; ++c) {
            if (!bd.solid(r, c)) continue;
            const int a = bd.getSpecRot(r, c, b->dir);
            auto q = bd.getTileDim(b->x, b->y, r, c, b->dir);
            auto cell = getClosestDim(q->x + ox, q->y + oy, float(a));
            // Later triangles use the tighter 8 px search in place of the first result, because
            // the shift should already bring them onto their cells.
            if (!first) cell = getClosestDim2(q->x + ox, q->y + oy, float(a));
            if (!cell) return 0;
            TPara p;
            p.tileDim = q;
            p.closestDim = cell;
            pairs.push_back(p);
            const TLayTile* t = at(int(cell->h), int(cell->w));
            if (!t || t->wskaznik || t->stan == 0) return 0;
            if (first) {
                ox = cell->x1;
                oy = cell->y1;
                first = false;
            }
        }
    if (pairs.empty()) return 0;
    // Cells are written after every triangle has found its place, so a failed attempt leaves the
    // board and the block as they were. Each cell shares the shape, which therefore outlives the
    // block.
    for (auto& p : pairs) at(int(p.closestDim->h), int(p.closestDim->w))->wskaznik = b->bd;
    b->x += ox;
    b->y += oy;
    b->state = lpstate::PUT;
    removeBlock(b);  // may release the block: nothing of it is touched after this
    return 1;
}
