// The solved picture's copy on the win screen: built from the board's cells, it closes up
// into an edge-to-edge picture while the win screen flies it to the middle.
#include <algorithm>
#include <cmath>

#include "effects/curve.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "game/board/tiledata.h"
#include "gui/frame/deltatime.h"
#include "screens/win/win_screen.h"

namespace {

// The board's cell sizes per size class: the grid step when the picture has no image.
constexpr int kCellPx[kTileSizeClasses] = {50, 36, 30, 24, 20};

}  // namespace

// ---- one cell ------------------------------------------------------------------------------

int TTileCopy::setMe() {
    setted = 1;
    return 0;
}

// Holds only until the next update(), which works out both values again from per.
int TTileCopy::setReady() {
    kat = dRot;
    odl = dOdl;
    return 0;
}

// One turn is added or taken off at most, which is enough for angles from atan2, as they lie in
// -180..180: -90 becomes 270. Exactly 360 stays 360.
int TTileCopy::checkRot() {
    for (float* v : {&kat, &stRot, &dRot})
        if (*v > 360) *v -= 360;
    for (float* v : {&kat, &stRot, &dRot})
        if (*v < 0) *v += 360;
    return 0;
}

int TTileCopy::drawRot(float x, float y) {
    SetColor(255, 255, 255);
    DrawText("ROT: " + std::to_string(int(kat)), x, y);
    return 0;
}

// The swing depends on per alone and takes 50 frames at delta 1. With a start angle of 200 and a
// target of 210, per 0.5 gives 205. The min keeps the cell from running past its place.
int TTileCopy::update() {
    easeToward(a, da, 0.05f, delta);
    per = std::min(1.0f, per + 0.02f * delta);
    kat = stRot + (dRot - stRot) * per;
    odl = stOdl + (dOdl - stOdl) * per;
    return 0;
}

// ---- the whole copy ------------------------------------------------------------------------

TTileCopy* TCopyTab::at(int r, int c) const {
    // Callers get null for a place outside the grid, for an empty slot, and where rows and cols
    // ask for more than the vector holds.
    if (r < 0 || c < 0 || r >= rows || c >= cols) return nullptr;
    const size_t i = size_t(r) * size_t(cols) + size_t(c);
    return i < tile.size() ? tile[i].get() : nullptr;
}

int TCopyTab::update() {
    easeToward(gs, dgs, 0.01f, delta);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            TTileCopy* t = at(r, c);
            if (!t) continue;
            if (!t->dim) t->dim = createSimpleDim(0, 0);
            // The distance is multiplied by the same gs that draw() uses as image scale, so the
            // cells keep touching while the picture shrinks. The centre may move between calls;
            // the cells follow it.
            t->dim->x = xo + fx::cosDeg(t->kat) * t->odl * gs;
            t->dim->y = yo + fx::sinDeg(t->kat) * t->odl * gs;
            // Stepped after placing, so the first frame shows each cell at its start angle and
            // distance.
            t->update();
        }
    return 0;
}

int TCopyTab::draw() {
    // Without a screen the copy is drawn with its own opacity only.
    const float endA = screen ? screen->endAlpha : 1.0f;
    const float showA = screen ? screen->showA : 1.0f;
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            TTileCopy* t = at(r, c);
            if (!t) continue;
            SetScale(gs, gs);
            // The sine makes the fade uneven: half of alpha * a already gives about 0.71. endAlpha
            // takes the copy away on exit, showA while the statistics are open.
            SetAlpha(fx::sinDeg(90 * alpha * t->a) * endA * showA);
            SetRotation(rot);
            if (t->img && t->dim) DrawImage(t->img, t->dim->x, t->dim->y, t->frame);
        }
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}

// ---- built by the win screen ---------------------------------------------------------------

int TWinScreen::_prepareTab() {
    tab = std::make_shared<TCopyTab>();
    tab->screen = this;
    TLevel* l = level();
    // Negative counts become 0 here, since the cast to size_t below would turn them into a huge
    // size.
    tab->rows = l ? std::max(0, l->rows) : 0;
    tab->cols = l ? std::max(0, l->cols) : 0;
    tab->tile.assign(size_t(tab->rows) * size_t(tab->cols), nullptr);
    tab->gs = tab->dgs = tab->alpha = 1;
    tab->rot = 0;
    return 0;
}

int TWinScreen::_prepareTilesCopy() {
    _prepareTab();
    TLevel* l = level();
    if (!l || tab->tile.empty()) return 0;
    // Cell (0, 0) is taken as the top left corner, cut to whole pixels like the other positions.
    TTile* ref = l->at(0, 0);
    const float x0 = ref ? float(int(ref->x())) : 0.0f;
    const float y0 = ref ? float(int(ref->y())) : 0.0f;
    float minX = 2000, minY = 2000, maxX = 0, maxY = 0;
    for (int r = 0; r < tab->rows; ++r)
        for (int c = 0; c < tab->cols; ++c) {
            TTile* cell = l->at(r, c);
            auto t = std::make_shared<TTileCopy>();
            const int ix = cell ? int(cell->x()) : 0;
            const int iy = cell ? int(cell->y()) : 0;
            t->dim = createSimpleDim(ix, iy);
            if (cell) {
                t->img = cell->getImg();
                t->frame = cell->getFrame();
                t->td = cell->td;
            }
            t->a = 1;
            // A cell with no data or with id 0 starts visible, as a is 1, and fades out during the
            // swing.
            t->da = (t->td && t->td->id != 0) ? 1.0f : 0.0f;
            minX = std::min(minX, float(ix));
            minY = std::min(minY, float(iy));
            maxX = std::max(maxX, float(ix));
            maxY = std::max(maxY, float(iy));
            tab->tile[size_t(r) * size_t(tab->cols) + size_t(c)] = t;
        }
    // The span runs between cell positions, not outer edges: ten columns 24 apart give 216.
    tab->width = maxX - minX;
    tab->height = maxY - minY;
    tab->xo = x0 + tab->width / 2;
    tab->yo = y0 + tab->height / 2;
    // Comes last because it needs the centre, the start positions and the cell data set above.
    return _prepareDocelowy();
}

int TWinScreen::_prepareDocelowy() {
    if (!tab || tab->tile.empty()) return 0;
    TLevel* l = level();
    const int size = clampSizeClass(l ? l->size : 0);
    // The cell size is that of the first cell's picture at the level's size class; a cell
    // without one falls back to the board's cell size, so the grid never collapses.
    float w = float(kCellPx[size]), h = w;
    if (TTileCopy* first = tab->at(0, 0))
        if (first->td && first->td->gfx[size_t(size)]) {
            w = float(ImageWidth(first->td->gfx[size_t(size)]));
            h = float(ImageHeight(first->td->gfx[size_t(size)]));
        }
    // Centres the closed grid on the same point: 5 columns of 50 about 400 start at 300 and end at
    // 500.
    const float left = tab->xo - w * float(tab->cols - 1) / 2;
    const float top = tab->yo - h * float(tab->rows - 1) / 2;
    for (int r = 0; r < tab->rows; ++r)
        for (int c = 0; c < tab->cols; ++c) {
            TTileCopy* t = tab->at(r, c);
            if (!t) continue;
            t->dcx = left + float(c) * w;
            t->dcy = top + float(r) * h;
            const float dx = t->dim->x - tab->xo, dy = t->dim->y - tab->yo;
            const float ex = t->dcx - tab->xo, ey = t->dcy - tab->yo;
            // Positions become polar about the centre. A cell 50 straight above has dx 0 and dy
            // -50, so its angle is -90, turned into 270 by checkRot(), and its distance is 50. A
            // cell on the centre gets 0 for both.
            t->kat = t->stRot = std::atan2(dy, dx) / fx::kDegToRad;
            t->odl = t->stOdl = std::sqrt(dx * dx + dy * dy);
            t->dRot = std::atan2(ey, ex) / fx::kDegToRad;
            t->dOdl = std::sqrt(ex * ex + ey * ey);
            t->checkRot();
        }
    return 0;
}

// Shrinks the longer side to 280 and never enlarges: 560 x 300 gives 0.5. The division is reached
// only with a side above 280, so it cannot be by zero.
float TWinScreen::setProperScaleForTab() {
    if (!tab) return 1;
    if (tab->width <= 280 && tab->height <= 280) return 1;
    return 280 / std::max(tab->width, tab->height);
}
