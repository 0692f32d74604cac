/*
 * Holds the block puzzle's tile kinds and shapes, works out where each cell of a turned shape
 * lies, and checks what is read from data files. setupPETiles must run before setupPEBlocks,
 * because each shape cell is resolved to a tile kind while the shapes are read. The shapes come
 * out of loading with zeroed angle and distance tables; obliczKat fills them from the size of
 * peEmptyTile, and draw, collide and getDim then all place cells through cellAt. The pe* helpers
 * at the end put faults into a list of problems, so that a file is reported once and loading goes
 * on with bounded values.
 */
#include "minigames/puzzle_express/pe_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/curve.h"
#include "gui/data/qcmfile.h"
#include "gui/globals.h"
#include "platform/collision.h"
#include "platform/files.h"
#include "gui/text/split.h"
#include "minigames/puzzle_express/pe_read.h"
#include "platform/strings.h"
#include "platform/system.h"

TImage peEmptyTile;
std::vector<std::shared_ptr<TPETileData>> peTilesList;
// Shapes share ownership of their tile kinds, so clearing peTilesList alone leaves the shapes here
// holding the old kinds until setupPEBlocks runs again.
std::vector<std::shared_ptr<TBlockData>> blocksList;

// 0 until the cell picture is loaded. Running obliczKat that early gives a zero pivot and zero
// distances, which puts every cell on the block's origin.
int peCellW() { return peEmptyTile ? ImageWidth(peEmptyTile) : 0; }
int peCellH() { return peEmptyTile ? ImageHeight(peEmptyTile) : 0; }

std::shared_ptr<TPETileData> getPeTileData(int id) {
    for (auto& t : peTilesList)
        if (t->id == id) return t;
    return nullptr;
}

std::shared_ptr<TBlockData> getBlockData(int id) {
    for (auto& b : blocksList)
        if (b->id == id) return b;
    return nullptr;
}

// The angles and the cells' places are worked out in single precision throughout, as the
// positions were tuned with: a cell may come out a hair below a whole pixel and truncate to
// the one before.
void TBlockData::obliczKat() {
    // Needs rows, cols and the cell picture to be set; run it again if any of them changes. With
    // 40-pixel cells and 2 columns, xo is (80 - 20) / 2 = 30.
    const int w = peCellW(), h = peCellH();
    xo = float(cols * w - w / 2) / 2.0f;
    yo = float(rows * h - h / 2) / 2.0f;
    katTab.assign(size_t(rows), std::vector<float>(size_t(cols), 0.0f));
    odlTab.assign(size_t(rows), std::vector<float>(size_t(cols), 0.0f));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The vector runs from the cell to the pivot, not the other way, and this is what
            // turns the layout half round. With xo = 30 and w = 40, columns 0 and 1 give dx 30 and
            // -10, so at angle 0 they land at x + 60 and x + 20.
            const float dx = xo - float(c * w);
            const float dy = yo - float(r * h);
            katTab[size_t(r)][size_t(c)] = std::atan2(dy, dx) / fx::kDegToRad;
            odlTab[size_t(r)][size_t(c)] = std::sqrt(dx * dx + dy * dy);
        }
}

void TBlockData::cellAt(int r, int c, float x, float y, float dir, float& px, float& py) const {
    float kat = 0, odl = 0;
    // A negative index becomes huge as size_t and fails the test too. A cell outside the tables
    // gets distance 0 and so lands on the pivot.
    if (size_t(r) < katTab.size() && size_t(c) < katTab[size_t(r)].size()) {
        kat = katTab[size_t(r)][size_t(c)];
        odl = odlTab[size_t(r)][size_t(c)];
    }
    // Turning the shape only adds dir to the stored angle; the distance from the pivot stays the
    // same, so the tables serve every angle.
    const float a = (kat + dir) * fx::kDegToRad;
    px = x + xo + std::cos(a) * odl;
    py = y + yo + std::sin(a) * odl;
}

std::shared_ptr<TDim> TBlockData::getDim(int r, int c, float x, float y, float dir) const {
    float px = 0, py = 0;
    cellAt(r, c, x, y, dir, px, py);
    return createSimpleDim(int32_t(px), int32_t(py));
}

void TBlockData::draw(float x, float y, int dir) const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            float px = 0, py = 0;
            cellAt(r, c, x, y, float(dir), px, py);
            SetRotation(float(dir));
            const auto& td = tab[size_t(r)][size_t(c)];
            // A kind whose picture failed to load is still a filled cell, only not drawn.
            if (td && td->img) DrawImage(td->img, px, py);
        }
}

void TBlockData::collide(float x, float y, int dir) const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto& td = tab[size_t(r)][size_t(c)];
            if (!td) continue;
            float px = 0, py = 0;
            cellAt(r, c, x, y, float(dir), px, py);
            SetRotation(float(dir));
            // Truncated to whole pixels as in getDim, so the collision cells match the positions
            // read from there, while draw keeps the fraction.
            if (td->img) CollideImage(td->img, float(int(px)), float(int(py)), 0, 0, 1u, 0);
        }
}

// From 80 toward 90 by 15, the sum 95 is set back to 90 and the result is true. From 75 the step
// lands exactly on 90 and the result is false, as it is on later calls at the target. The step
// must be positive for the angle to arrive.
bool turnToward(float& dir, float target, float step) {
    if (dir < target) {
        dir += step;
        if (dir > target) {
            dir = target;
            return true;
        }
    } else if (dir > target) {
        dir -= step;
        if (dir < target) {
            dir = target;
            return true;
        }
    }
    return false;
}

namespace {
// Why the shapes file gave no shapes at all, once told; "" while it is whole.
std::string gShapesLost;

// Why a data file gave nothing, in words that follow its name; "" when it gave something.
std::string fileLost(const std::string& path, const TQCMFile& f, const std::string& group, int count) {
    // The order matters: a missing file has no group either, so it has to be told apart before the
    // group is looked up.
    if (files::fileType(path) == files::FILETYPE_NONE) return "is missing";
    if (!f.groupAt(group)) return "is damaged and cannot be read";
    if (count == 0) return "gives no shapes";
    return "";
}
}  // namespace

bool peShapesLost() { return !gShapesLost.empty(); }

void setupPETiles() {
    const std::string file = "data/puzzleExpress-tiles.dat";
    std::vector<std::string> problems;
    TQCMFile f;
    f.Load(bDir + file);
    peTilesList.clear();
    const int count = peCount(f.getFloat("peTiles::i"), kPEMaxKinds, "its count of tile kinds", problems);
    std::vector<std::string> missing;
    for (int i = 1; i <= count; ++i) {
        auto t = std::make_shared<TPETileData>();
        const std::string key = "peTiles::petile" + std::to_string(i);
        const std::string url = f.getString(key + "::img");
        t->id = int(f.getFloat(key + "::id"));
        t->img = url.empty() ? nullptr : LoadImage(bDir + url);
        // The handle in the middle makes the positions from cellAt cell centres and lets each
        // picture turn in place.
        if (t->img)
            SetImageHandle(t->img, float(ImageWidth(t->img) / 2), float(ImageHeight(t->img) / 2));
        else
            missing.push_back("\"" + url + "\"");
        // Added even without a picture, so shapes naming this kind keep the cell solid instead of
        // getting a hole.
        peTilesList.push_back(t);
    }
    if (!missing.empty())
        problems.push_back(countedItems(missing, "picture") +
                           " of its tile kinds cannot be loaded; the cells of those kinds are not drawn");
    peReport(file, problems);
}

void setupPEBlocks() {
    const std::string file = "data/puzzleExpress-blocks.dat";
    std::vector<std::string> problems;
    TQCMFile f;
    f.Load(bDir + file);
    blocksList.clear();
    const int count = peCount(f.getFloat("blocks::i"), kPEMaxKinds, "its count of shapes", problems);
    int holes = 0;
    for (int i = 1; i <= count; ++i) {
        auto b = std::make_shared<TBlockData>();
        const std::string key = "blocks::block" + std::to_string(i);
        b->id = int(f.getFloat(key + "::id"));
        b->rows = peCount(f.getFloat(key + "::tabDim", 0), kPEMaxShapeSide,
                          "the number of rows of shape " + std::to_string(b->id), problems);
        b->cols = peCount(f.getFloat(key + "::tabDim", 1), kPEMaxShapeSide,
                          "the number of columns of shape " + std::to_string(b->id), problems);
        // Sized from the bounded counts, so the loops below and in draw and collide stay inside
        // the table.
        b->tab.assign(size_t(b->rows), std::vector<std::shared_ptr<TPETileData>>(size_t(b->cols)));
        b->katTab.assign(size_t(b->rows), std::vector<float>(size_t(b->cols), 0.0f));
        b->odlTab = b->katTab;
        for (int r = 0; r < b->rows; ++r)
            for (int c = 0; c < b->cols; ++c) {
                const int kind = int(f.getFloat(key + "::tab" + std::to_string(r), c));
                b->tab[size_t(r)][size_t(c)] = getPeTileData(kind);
                // Kind 0 is the ordinary way to write a hole and is not counted; only other ids
                // that find no kind are a fault.
                if (kind != 0 && !b->tab[size_t(r)][size_t(c)]) ++holes;
            }
        blocksList.push_back(b);
    }
    if (holes == 1)
        problems.push_back("1 cell of its shapes names a tile kind that data/puzzleExpress-tiles.dat does not hold; it "
                           "is left as a hole");
    else if (holes > 1)
        problems.push_back(std::to_string(holes) +
                           " cells of its shapes name tile kinds that data/puzzleExpress-tiles.dat does not hold; they "
                           "are left as holes");
    // Without shapes no block puzzle has a block: told here, once, and not again by each level.
    gShapesLost = fileLost(bDir + file, f, "blocks", int(blocksList.size()));
    if (!gShapesLost.empty())
        problems.push_back("it " + gShapesLost +
                           ", so the block puzzles have no blocks to lay; each can still be passed with its skip box");
    peReport(file, problems);
}

int peCount(float raw, int hi, const std::string& what, std::vector<std::string>& problems) {
    // Written as a negated test so that NaN, which fails every comparison, is caught here as well.
    if (!(raw >= 0)) {
        problems.push_back(what + " is " + (raw < 0 ? "below zero" : "not a number") + "; 0 is used");
        return 0;
    }
    if (raw > float(hi)) {
        // Converting a float too large for int64_t is undefined, so huge values and infinity are
        // described in words instead.
        const std::string said = raw < 1e12f ? std::to_string(int64_t(raw)) : std::string("far more");
        problems.push_back(what + ", " + said + ", is more than " + std::to_string(hi) + "; " + std::to_string(hi) +
                           " is used");
        return hi;
    }
    // A fraction is dropped without a note: 3.7 gives 3.
    return int(raw);
}

TImage pePicture(const std::string& url, const std::string& what, std::vector<std::string>& problems) {
    const bool inside = files::insideTree(url);
    // The name is checked before anything is loaded, so a path leading out of the tree is never
    // opened.
    TImage img = url.empty() || !inside ? nullptr : LoadImage(bDir + url);
    if (img) return img;
    if (url.empty()) problems.push_back(what + " is not named, so it is not shown");
    else
        problems.push_back(what + " \"" + url + "\" " +
                           (inside ? "cannot be loaded" : "lies outside the game's folders and is not loaded") +
                           ", so it is not shown");
    return img;
}

// Checks run from the outside in, and the first failure is returned. The later ones rely on the
// earlier: the grids are measured against rows and cols only once both are known to be present.
std::string peSavedBoardDamage(const TQCMFile& f, const std::string& group, int maxSide,
                               std::initializer_list<const char*> grids, int maxBlocks,
                               const std::function<bool(int k)>& blockWhole) {
    if (!f.groupAt(group)) return "it is cut short or is not a saved level at all";
    const std::string dims = group + "::dims";
    if (f.valueCount(dims) < 2) return "its size is not saved in it";
    const auto rows = f.getWhole(dims, 0, 1, maxSide);
    const auto cols = f.getWhole(dims, 1, 1, maxSide);
    if (!rows || !cols)
        return "its size, " + str::trim(f.getString(dims, 0)) + " x " + str::trim(f.getString(dims, 1)) +
               " cells, is not the size of any board, which is at most " + std::to_string(maxSide) + " cells a side";
    for (const char* grid : grids)
        if (!f.holdsGrid(group + "::" + grid, *rows, *cols))
            return "its size, " + std::to_string(*rows) + " x " + std::to_string(*cols) +
                   " cells, is not the size of the board saved in it";
    const auto blocks = f.getWhole(group + "::blocks::i", 0, 0, maxBlocks);
    // The extra item is the count "i" itself, stored beside the blocks: 3 blocks make 4 items.
    // When the count is absent, whole is false and the loop stops before reading it.
    bool whole = blocks && f.itemsIn(group + "::blocks") == *blocks + 1;
    for (int k = 1; whole && k <= *blocks; ++k) whole = blockWhole(k);
    if (!whole) return "its count of blocks does not match the blocks saved in it";
    return "";
}

// The number counts blocks while the list names shapes, so three blocks of one unknown shape give
// 3 and a single entry. It has no wording for zero; call it only when something was dropped.
std::string peDroppedBlocks(int dropped, const std::vector<std::string>& unknown, const std::string& shapesFile) {
    const bool one = dropped == 1;
    return std::to_string(dropped) + " of its blocks " + (one ? "is" : "are") + " of " + countedItems(unknown, "shape") +
           " that " + shapesFile + " does not hold, so " + (one ? "it is" : "they are") + " left out";
}

void peReport(const std::string& what, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    errorMsg(listedMessage(what + ":", problems));
}
