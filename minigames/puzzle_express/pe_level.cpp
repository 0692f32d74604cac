/*
 * Runs the block puzzle's board: blocks follow the mouse, turn and fade, and cells point to the
 * block that covers them. Picking up a block frees its cells through the level held in the shared
 * play view; checkPut then tests all its solid cells before putBlock claims one. Cells are found
 * by their centres on the screen, so setPosition has to run before a block can be placed. Movement
 * and fades are scaled by delta.
 */
#include "minigames/puzzle_express/pe_level.h"

#include <algorithm>
#include <cmath>

#include "app/app_globals.h"
#include "effects/curve.h"
#include "gui/frame/deltatime.h"
#include "gui/frame/mouse.h"
#include "minigames/puzzle_express/pe_level_file.h"
#include "platform/collision.h"

namespace {

// One instance, made on first use. A reset assigns over it, so references handed out by pePlay
// stay valid.
TPEPlayView& view() {
    static TPEPlayView v;
    return v;
}

}  // namespace

TPEPlayView& pePlay() { return view(); }
void resetPEPlay() { view() = TPEPlayView{}; }

// ---- TPETile

void TPETile::drawField(float alpha) {
    if (spot == 0 || !peEmptyTile) return;
    SetBlend(ALPHABLEND);
    SetAlpha(alpha);
    DrawImage(peEmptyTile, x, y);
}

void TPETile::drawDebug() {
    if (!wskaznik) return;
    const int w = peCellW(), h = peCellH();
    SetBlend(ALPHABLEND);
    SetColor(255, 0, 255);
    SetAlpha(0.5f);
    DrawRect(x - float(w / 2), y - float(h / 2), float(w), float(h));
    SetColor(255, 255, 255);
    SetAlpha(1);
}

// ---- TBlock

void TBlock::obliczKat() {
    if (bd) bd->obliczKat();
}

// Corrects each angle by one full turn at most per call: 365 becomes 5, -90 becomes 270, and
// exactly 360 stays.
void TBlock::checkDir() {
    if (dir < 0) dir += 360;
    if (dir > 360) dir -= 360;
    if (dDir < 0) dDir += 360;
    if (dDir > 360) dDir -= 360;
}

std::shared_ptr<TDim> TBlock::getDim(int r, int c) const {
    if (!bd) return createSimpleDim(int32_t(x), int32_t(y));
    return bd->getDim(r, c, x, y, dir);
}

void TBlock::click(int held) {
    if (held != 0) {
        dClickedA = 1;
        // The offset keeps the block from jumping to the cursor: grabbed at mouse x 130 with its
        // own x at 100, it stays 30 px behind, since update subtracts the offset again.
        adX = float(mouse.x) - x;
        ady = float(mouse.y) - y;
        pamx = x;
        pamY = y;
        // Frees the cells at pick-up, because checkPut refuses a cell that still points to any
        // block, this one included. If the level is gone, nothing is freed or counted.
        if (auto level = view().level.lock()) level->cleanTileFromBlock(this);
    } else {
        dClickedA = 0;
        adX = 0;
        ady = 0;
    }
}

int TBlock::over() {
    if (!bd || !mousePoint) return 0;
    // Clears what other blocks wrote; otherwise their shapes in layer 1 would count as a hit on
    // this one. The mouse point is then tested against that layer.
    ResetCollisions();
    bd->collide(x, y, int(dir));
    return CollideImage(mousePoint, float(mouse.x), float(mouse.y), 0, 1u, 0, 0).empty() ? 0 : 1;
}

int TBlock::update() {
    // Keeps the highlight on while the block is held, even if the cursor slips off it.
    if (dClickedA != 0) dOverA = dClickedA;
    approach(overA, dOverA, 0.1f * delta);
    approach(clickedA, dClickedA, 0.05f * delta);
    if (turnToward(dir, dDir, 5 * delta)) checkDir();
    // An expired pointer gives null, which never equals this, so no block follows the mouse then.
    if (view().clickedBlock.lock().get() == this) {
        x = float(mouse.x) - adX;
        y = float(mouse.y) - ady;
    }
    return over();
}

void TBlock::draw(float alpha) {
    if (!bd) return;
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    SetScale(1, 1);
    const int angle = int(dir);
    // The shadow grows with the lift along a sine: at clickedA 0.5 the factor is about 0.71,
    // giving a shift of 3.5 px and an alpha of 0.21 for a fully visible block.
    if (clickedA != 0) {
        const float s = fx::sinDeg(90 * clickedA);
        SetColor(0, 0, 0);
        SetAlpha(0.3f * s * alpha);
        bd->draw(x + 5 * s, y + 5 * s, angle);
        SetColor(255, 255, 255);
        SetAlpha(alpha);
    }
    // Blocks that are not on the board are drawn darker.
    const int shade = onPlace == 1 ? 255 : 200;
    SetColor(shade, shade, shade);
    bd->draw(x, y, angle);
    if (overA != 0) {
        SetBlend(LIGHTBLEND);
        SetAlpha(0.3f * fx::sinDeg(90 * overA) * alpha);
        SetScale(1, 1);
        SetColor(shade, shade, shade);
        bd->draw(x, y, angle);
    }
    SetColor(255, 255, 255);
}

// ---- TPELevel

bool TPELevel::saveTo(const std::string& path) const { return savePuzzleExpressLeveL(*this, path) == 0; }

TPETile* TPELevel::at(int r, int c) const { return gridCell(tile, r, c); }

int TPELevel::fieldCells() const {
    int n = 0;
    for (auto& row : tile)
        for (auto& t : row)
            if (t->spot != 0) ++n;
    return n;
}

// A board with no field cells counts as complete; playable is what tells such a level apart.
bool TPELevel::complete() const {
    for (auto& row : tile)
        for (auto& t : row)
            if (t->spot != 0 && !t->wskaznik) return false;
    return true;
}

void TPELevel::setPosition(float px, float py) {
    x = px;
    y = py;
    const int w = peCellW(), h = peCellH();
    // Cell positions are centres, so the span is one cell less than the full width. Five columns
    // of 40 span 160, which puts the first at px + 172 and the last at px + 332, around px + 252.
    const float left = px + 252 - float(cols * w - w) / 2.0f;
    const float top = py + 200 - float(rows * h - h) / 2.0f;
    for (auto& row : tile)
        for (auto& t : row) {
            t->x = left + float(t->c * w);
            t->y = top + float(t->r * h);
        }
}

std::shared_ptr<TDim> TPELevel::getRCFromXY(float px, float py) const {
    for (auto& row : tile)
        for (auto& t : row) {
            const float dx = px - t->x, dy = py - t->y;
            if (std::sqrt(dx * dx + dy * dy) < 20) return createDim(t->c, t->r, int32_t(dx), int32_t(dy));
        }
    return nullptr;
}

// Nothing is changed until all solid cells have passed, so a refused block leaves the board as it
// was.
int TPELevel::checkPut(const std::shared_ptr<TBlock>& block) {
    if (!block || !block->bd) return 0;
    const auto& bd = *block->bd;
    for (int r = 0; r < bd.rows; ++r)
        for (int c = 0; c < bd.cols; ++c) {
            if (!bd.solid(r, c)) continue;
            const auto d = block->getDim(r, c);
            const auto rc = getRCFromXY(float(d->x), float(d->y));
            // In the returned pair y is the row and x the column, hence the swapped order.
            const TPETile* t = rc ? at(rc->y, rc->x) : nullptr;
            if (!t || t->spot == 0 || t->wskaznik) return 0;
        }
    putBlock(block);
    return 1;
}

void TPELevel::putBlock(const std::shared_ptr<TBlock>& block) {
    const auto& bd = *block->bd;
    float ox = 0, oy = 0;
    for (int r = 0; r < bd.rows; ++r)
        for (int c = 0; c < bd.cols; ++c) {
            const auto d = block->getDim(r, c);
            const auto rc = getRCFromXY(float(d->x), float(d->y));
            if (!rc) continue;
            // The last cell found sets the shift, and an empty cell of the shape can set it too. A
            // centre 6 px right of its cell and 4 px above it moves the block by (-6, 4).
            ox = float(-rc->w);
            oy = float(-rc->h);
            if (bd.solid(r, c)) tile[size_t(rc->y)][size_t(rc->x)]->wskaznik = block;
        }
    // Moved after the loop, because getDim depends on the block's position and would give shifted
    // centres for the remaining cells.
    block->x += ox;
    block->y += oy;
    block->onPlace = 1;
}

// Cells are matched by pointer or by id, so blocks sharing an id are lifted off together. Each
// call with a block raises exactly one of the two pick counters.
void TPELevel::cleanTileFromBlock(TBlock* block) {
    if (!block) return;
    bool cleared = false;
    for (auto& row : tile)
        for (auto& t : row)
            if (t->wskaznik && (t->wskaznik.get() == block || t->wskaznik->id == block->id)) {
                t->wskaznik = nullptr;
                cleared = true;
            }
    if (cleared) {
        ++view().statWyjete;
        block->onPlace = 0;
    } else {
        ++view().statPicked;
    }
}

void TPELevel::update() { approach(alpha, dAlpha, 0.01f * delta); }

void TPELevel::_drawBack() {
    if (backGround) DrawImage(backGround, 0, 0);
}

void TPELevel::_drawField() {
    for (auto& row : tile)
        for (auto& t : row) t->drawField(alpha);
}

void TPELevel::_drawBlocks() {
    for (auto& b : blocks) b->draw(alpha);
}

void TPELevel::_drawDebug() {
    SetScale(1, 1);
    SetRotation(0);
    for (auto& row : tile)
        for (auto& t : row) t->drawDebug();
}
