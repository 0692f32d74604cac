/*
 * Loads the inlay shapes and works out where each triangle of a block lies on the screen. Loading
 * fills layBlocksList and gives each shape its tables: cell centres first, then the angle and
 * distance of each centre from the pivot. Drawing, hit-testing and getTileDim all go through
 * centreOf, which adds the block's angle to the stored one, so turning a block needs no new
 * tables. The tables depend on the cell size at loading time and do not follow a later change of
 * layEmptyTile.
 */
#include "minigames/lay_puzzle/lp_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/app_globals.h"
#include "app/frame.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "minigames/puzzle_express/pe_read.h"
#include "platform/collision.h"
#include "platform/input.h"
#include "platform/system.h"

TImage layEmptyTile;
TImage layFiledTile;
std::vector<std::shared_ptr<TLayBlockData>> layBlocksList;

// Without the picture both sizes are 0. Shapes read at that moment would have their cells piled on
// one another, apart from the 8 px shift.
int layCellW() { return layEmptyTile ? ImageWidth(layEmptyTile) : 0; }
int layCellH() { return layEmptyTile ? ImageHeight(layEmptyTile) : 0; }

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// Tests for a finite value before clamping, because clamp returns a NaN unchanged. 5000 becomes
// 4096 and a NaN becomes 0.
float coord(float v) { return std::isfinite(v) ? std::clamp(v, -4096.0f, 4096.0f) : 0.0f; }

// The row is checked before it is indexed, and the column against that row's own length.
bool inGrid(const std::vector<std::vector<float>>& a, int r, int c) {
    return r >= 0 && c >= 0 && size_t(r) < a.size() && size_t(c) < a[size_t(r)].size();
}

// The developer's view of a hover test: each triangle's written copies, shown a tenth of a
// second. Only with the developer switch: a player holding D would stall every frame.
bool debugView() { return cheats != 0 && KeyDown('D'); }

}  // namespace

// The caller shares ownership, so a block goes on holding its shape after loadLayBlocksData clears
// the list.
std::shared_ptr<TLayBlockData> getLayBlockById(int id) {
    for (auto& b : layBlocksList)
        if (b->id == id) return b;
    return nullptr;
}

// With a cell of 40 by 35, cell [0, 1] is inverted and gets (20, -8) and a turn of 60, while [1,
// 1] is upright at (20, 35). Centres are cut to whole pixels, so a half cell of 17.5 becomes 17.
void TLayBlockData::countPomTab() {
    const int w = layCellW(), h = layCellH();
    std::vector<std::vector<std::shared_ptr<TDim>>> pom{size_t(rows)};
    std::vector<std::vector<float>> k(size_t(rows), std::vector<float>(size_t(cols), 0.0f));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const bool inverted = (r % 2) != (c % 2);
            const float px = float(c * w) * 0.5f;
            const float py = float(r * h) - (inverted ? 8.0f : 0.0f);
            k[size_t(r)][size_t(c)] = inverted ? 60.0f : 0.0f;
            pom[size_t(r)].push_back(createSimpleDim(int32_t(px), int32_t(py)));
        }
    // Both tables are built aside and then swapped in, so a repeated call replaces the old cells
    // instead of appending to them.
    pomTab = std::move(pom);
    kier = std::move(k);
}

void TLayBlockData::countRotAndOdl() {
    // Has to run first, since the loop below reads pomTab.
    countPomTab();
    std::vector<std::vector<float>> a(size_t(rows), std::vector<float>(size_t(cols), 0.0f));
    auto d = a;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The offset from the pivot is stored as a distance and an angle: (3, 4) gives 5 and
            // about 53 degrees. With y growing downwards, angles grow clockwise. A cell right on
            // the pivot gets 0 for both.
            const double dx = double(pomTab[size_t(r)][size_t(c)]->x) - centerBlockX;
            const double dy = double(pomTab[size_t(r)][size_t(c)]->y) - centerBlockY;
            d[size_t(r)][size_t(c)] = float(std::sqrt(dx * dx + dy * dy));
            a[size_t(r)][size_t(c)] = float(std::atan2(dy, dx) / kRad);
        }
    kat = std::move(a);
    odl = std::move(d);
}

// The cast cuts towards zero: 44.9 plus 60 gives 104. Outside the grid the block's own angle is
// returned.
int TLayBlockData::getSpecRot(int r, int c, float dir) const {
    return int(dir + (inGrid(kier, r, c) ? kier[size_t(r)][size_t(c)] : 0.0f));
}

void TLayBlockData::centreOf(int r, int c, float x, float y, float dir, float& cx, float& cy) const {
    if (!inGrid(kat, r, c)) {
        cx = x;
        cy = y;
        return;
    }
    // Turns the stored direction by the block's angle and steps out from (x, y), where the pivot
    // lies. A cell 20 px away at 0 degrees, in a block at (100, 100) turned by 90, lands at (100,
    // 120).
    const double a = (double(kat[size_t(r)][size_t(c)]) + dir) * kRad;
    const double o = odl[size_t(r)][size_t(c)];
    cx = float(double(x) + std::cos(a) * o);
    cy = float(double(y) + std::sin(a) * o);
}

std::shared_ptr<TDim> TLayBlockData::getTileDim(float x, float y, int r, int c, float dir) const {
    float cx = 0, cy = 0;
    centreOf(r, c, x, y, dir, cx, cy);
    return createSimpleDim(int32_t(cx), int32_t(cy));
}

void TLayBlockData::draw(float x, float y, float dir) const {
    // A shape whose picture failed to load stays in the list, so this case is reached in play.
    if (!img) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!solid(r, c)) continue;
            float cx = 0, cy = 0;
            centreOf(r, c, x, y, dir, cx, cy);
            SetRotation(dir + kier[size_t(r)][size_t(c)]);
            DrawImage(img, cx, cy);
        }
    // Rotation is shared drawing state; left as it was, it would turn whatever is drawn next.
    SetRotation(0);
}

void TLayBlockData::collide(float x, float y, float dir) const {
    // Unlike draw, this discards the caller's colour, alpha, blend and scale, and does so even
    // when there is no picture.
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    SetScale(1, 1);
    SetColor(255, 255, 255);
    if (!img) return;
    static constexpr float kOff[4][2] = {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!solid(r, c)) continue;
            float cx = 0, cy = 0;
            centreOf(r, c, x, y, dir, cx, cy);
            SetRotation(dir + kier[size_t(r)][size_t(c)]);
            // The copies widen the area that answers to the mouse beyond the drawn triangle. They
            // sit on whole pixels, while draw uses the exact centre.
            for (const auto& o : kOff)
                CollideImage(img, float(int(cx + o[0])), float(int(cy + o[1])), 0, 0, 1u, 0);
            // The wait is per triangle, so testing a shape of six holds the frame for at least 0.6
            // seconds.
            if (debugView() && layFiledTile) {
                for (const auto& o : kOff) DrawImage(layFiledTile, float(int(cx + o[0])), float(int(cy + o[1])));
                myFlip(1, nullptr);
                Delay(100);
            }
        }
    SetRotation(0);
}

void loadLayBlocksData() {
    const std::string file = "data/layPuzzle-blocks.dat";
    std::vector<std::string> problems;
    TQCMFile f;
    f.Load(bDir + file);
    layBlocksList.clear();
    const int count = peCount(f.getFloat("layBlocks::i"), kLayMaxShapes, "its count of shapes", problems);
    std::vector<std::string> missing;
    for (int k = 1; k <= count; ++k) {
        auto b = std::make_shared<TLayBlockData>();
        const std::string key = "layBlocks::block" + std::to_string(k);
        b->id = peWhole(f.getFloat(key + "::id"));
        b->rows = peCount(f.getFloat(key + "::dims", 0), kLayMaxShapeSide,
                          "the number of rows of shape " + std::to_string(b->id), problems);
        b->cols = peCount(f.getFloat(key + "::dims", 1), kLayMaxShapeSide,
                          "the number of columns of shape " + std::to_string(b->id), problems);
        b->centerBlockX = coord(f.getFloat(key + "::centerBlock", 0));
        b->centerBlockY = coord(f.getFloat(key + "::centerBlock", 1));
        const std::string url = f.getString(key + "::img");
        // An empty name is not tried at all, yet it is listed as missing like a picture that fails
        // to load. The shape is kept either way, so levels that use its id still find it.
        b->img = url.empty() ? nullptr : LoadImage(bDir + url);
        if (b->img)
            SetImageHandle(b->img, 16, 17);
        else
            missing.push_back("\"" + url + "\"");
        b->tab.assign(size_t(b->rows), std::vector<int>(size_t(b->cols), 0));
        for (int r = 0; r < b->rows; ++r)
            for (int c = 0; c < b->cols; ++c)
                b->tab[size_t(r)][size_t(c)] = peWhole(f.getFloat(key + "::tab" + std::to_string(r), c));
        // Needs the sizes and the pivot read above; the cell values in tab play no part in it.
        b->countRotAndOdl();
        layBlocksList.push_back(b);
    }
    if (!missing.empty())
        problems.push_back(countedItems(missing, "picture") +
                           " of its shapes cannot be loaded; blocks of those shapes are not drawn");
    peReport(file, problems);
}
